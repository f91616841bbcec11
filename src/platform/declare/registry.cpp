/*
 * Looks up component types with their fields and operations, checks that a type's declaration does
 * not contradict itself, and converts JSON to field values with errors worded for the author. A
 * failed lookup gives null or an empty string, and the near-name search then supplies a suggestion
 * for the message. The codecs throw on a value that does not fit. A `Call` is read in stages: its
 * names at once, its object references through callbacks handed to the reader, and last a check of
 * the whole through `find_call_target`.
 */
#include "platform/declare/registry.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/declare/binding.hpp"

namespace antariksa {

// The pointer leads into `fields` itself, so it holds only while that vector is not changed.
const FieldInfo* TypeInfo::field(std::string_view field_name) const {
  for (const auto& f : fields) {
    if (f.name == field_name) return &f;
  }
  return nullptr;
}

const OperationInfo* TypeInfo::operation(std::string_view operation_name) const {
  for (const auto& op : operations) {
    if (op.name == operation_name) return &op;
  }
  return nullptr;
}

std::vector<std::string> TypeInfo::field_names() const {
  std::vector<std::string> names;
  for (const auto& f : fields) names.push_back(f.name);
  return names;
}

std::vector<std::string> TypeInfo::operation_names() const {
  std::vector<std::string> names;
  for (const auto& op : operations) names.push_back(op.name);
  return names;
}

const TypeInfo* Registry::find(std::string_view name) const {
  auto found = by_hashed_name_.find(name);
  return found == by_hashed_name_.end() ? nullptr : found->second;
}

const TypeInfo* Registry::find(std::type_index type) const {
  auto found = by_type_.find(type);
  return found == by_type_.end() ? nullptr : found->second;
}

// Fills in the target name of component fields that know only the C++ type. It needs the target
// types registered first: a field whose type is not found stays empty, and a later run can still
// fill it. Names already set are left alone.
void Registry::link_targets() {
  for (auto& [name, info] : by_name_) {
    for (auto& field : info->fields) {
      if (field.kind != FieldKind::Component || !field.target.empty()) continue;
      if (const TypeInfo* target = find(field.target_type)) field.target = target->name;
    }
  }
}

std::string Registry::nearest(std::string_view name) const {
  std::vector<std::string> names;
  for (const auto& entry : by_name_) names.push_back(entry.first);
  return nearest_name(name, names);
}

namespace {

// Edits between two names, a swap of neighbours counting as one: the usual slip of a typist.
// Three rows of the table are enough, so long names cost no more memory than their length.
size_t edit_distance(std::string_view a, std::string_view b) {
  // `previous` starts as the row for an empty `a`, where reaching j characters takes j insertions;
  // `before` is the row above it, needed only for swaps.
  std::vector<size_t> before(b.size() + 1), previous(b.size() + 1), row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) previous[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      row[j] = std::min(
          {previous[j] + 1, row[j - 1] + 1, previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      // Swapped neighbours cost one edit on top of the distance before both of them. For "form"
      // and "from", at i = 3 and j = 3, `before[1]` is 0, so the cell gets 1 where plain edits
      // would give 2. The test on i keeps `before` unread until it holds a real row.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        row[j] = std::min(row[j], before[j - 2] + 1);
      }
    }
    // The two swaps move each row up one place and leave the oldest to be overwritten. The row
    // just finished ends in `previous`, which is why the result is read from there.
    std::swap(before, previous);
    std::swap(previous, row);
  }
  return previous[b.size()];
}

}  // namespace

// Close means about one edit in three characters, and never a name rewritten altogether
// (a one-letter name has no near neighbours).
std::string nearest_name(std::string_view name, const std::vector<std::string>& candidates) {
  std::string best;
  size_t best_distance = std::numeric_limits<size_t>::max();
  for (const auto& candidate : candidates) {
    const size_t longer = std::max(name.size(), candidate.size());
    // Names of 2 to 5 characters may differ by one edit, 6 to 8 by two, 9 by three. "postion"
    // against "position" has a longer length of 8, so two edits are allowed and the one missing
    // letter passes.
    const size_t allowed = longer < 2 ? 0 : std::max<size_t>(1, longer / 3);
    // The difference in length is a lower bound of the distance.
    if (longer - std::min(name.size(), candidate.size()) > allowed) continue;
    const size_t distance = edit_distance(name, candidate);
    // The strict comparison keeps the earliest of equally near candidates, so their order decides
    // a tie.
    if (distance < best_distance && distance <= allowed) {
      best = candidate;
      best_distance = distance;
    }
  }
  return best;
}

// An empty suggestion adds nothing, so callers can append the result without testing whether a
// near name was found.
std::string did_you_mean(const std::string& suggestion) {
  return suggestion.empty() ? std::string() : "; did you mean " + in_quotes(suggestion) + "?";
}

std::string in_quotes(const std::string& text) { return "\"" + text + "\""; }

namespace detail {

namespace {

// A value as a message shows it: short, and without walking into lists and objects.
std::string shown(JsonView value) {
  constexpr size_t kLongest = 40;
  switch (value.type()) {
    case JsonType::List: return "a list of " + std::to_string(value.size());
    case JsonType::Object: return "an object";
    case JsonType::String: {
      const std::string_view text = value.string();
      if (text.size() <= kLongest) return value.scalar().dump();
      // Steps back while the first byte left out is a continuation byte, so no character is split.
      // If a two-byte character fills bytes 39 and 40, the cut moves from 40 to 39 and drops it
      // whole. `text[cut]` exists because the text is longer than 40 bytes.
      size_t cut = kLongest;
      while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;  // whole UTF-8
      return "\"" + std::string(text.substr(0, cut)) + "...\"";
    }
    default:
      return value.scalar().dump();
  }
}

bool is_list_field(const TypeInfo& type, const std::string& name) {
  const FieldInfo* field = type.field(name);
  return field && field->list;
}

}  // namespace

// Never returns: the readers below go on after calling it as if the value had the right type.
void wrong_type(JsonView value, std::string_view wanted) {
  throw FieldError("expected " + std::string(wanted) + ", found " + shown(value));
}

// Null means no reference: the result is false and `text` is left untouched. Anything else that is
// not a string throws.
bool reference_text(JsonView in, std::string_view& text) {
  if (in.is_null()) return false;
  if (!in.is_string()) wrong_type(in, "an object path or \"#id\"");
  text = in.string();
  return true;
}

// Throws `std::logic_error` at the first contradiction, as the fault lies in the component's
// declaration; `FieldError` is for values in a file.
void validate(const TypeInfo& type) {
  auto refuse = [&type](const std::string& why) {
    throw std::logic_error("component type " + in_quotes(type.name) + ": " + why);
  };
  for (const auto& field : type.fields) {
    // Scene files write the component's type under this key.
    if (field.name == "type") refuse(in_quotes("type") + " cannot be a field name");
    if (field.scene_name && field.kind != FieldKind::String) {
      refuse(in_quotes(field.name) + " names a scene but holds no string");
    }
    // Only the declarations are compared here, that both fields are lists; the lengths of their
    // values are not.
    if (!field.parallel_to.empty() && (!field.list || !is_list_field(type, field.parallel_to))) {
      refuse(in_quotes(field.name) + " and " + in_quotes(field.parallel_to) +
             " must both be list fields");
    }
    if (!field.index_into.empty() &&
        (field.kind != FieldKind::Int || !is_list_field(type, field.index_into))) {
      refuse(in_quotes(field.name) + " must hold whole numbers and " + in_quotes(field.index_into) +
             " a list");
    }
  }
  for (const auto& operation : type.operations) {
    if (!operation.index_into.empty() &&
        (operation.argument != ArgumentKind::Int || !is_list_field(type, operation.index_into))) {
      refuse(in_quotes(operation.name) + " must take a whole number and " +
             in_quotes(operation.index_into) + " be a list");
    }
  }
}

void Codec<int32_t>::read(int32_t& out, JsonView in, FieldReader&) {
  if (!in.is_number_integer()) wrong_type(in, "a whole number");
  // Unsigned values are compared as unsigned, because `integer()` would turn 18446744073709551615
  // into -1, which seems to fit. A number written 2.0 is typed as a float and was refused above.
  const bool fits = in.is_number_unsigned()
                        ? in.whole() <= uint64_t(std::numeric_limits<int32_t>::max())
                        : in.integer() >= std::numeric_limits<int32_t>::min() &&
                              in.integer() <= std::numeric_limits<int32_t>::max();
  if (!fits) wrong_type(in, "a 32-bit whole number");
  out = static_cast<int32_t>(in.integer());
}

void Codec<float>::read(float& out, JsonView in, FieldReader&) {
  if (!in.is_number()) wrong_type(in, "a number");
  const double value = in.number();
  // The range is tested on the double, since converting one beyond the float range is undefined in
  // C++. Within the range, a value such as 0.1 is rounded to a float.
  if (std::abs(value) > double(std::numeric_limits<float>::max()))
    wrong_type(in, "a 32-bit number");
  out = static_cast<float>(value);
}

namespace {

// Two to four numbers (a vector or a colour), each a 32-bit float.
struct Numbers {
  std::array<float, 4> value{};
  size_t count = 0;
};

// `max` must not exceed 4, the room in `value`. A wrong count or a non-number is reported with the
// whole list, a number too large for a float by itself. Places not given stay zero, and `count`
// tells them from zeros the author wrote.
Numbers numbers(JsonView in, size_t min, size_t max, std::string_view wanted, FieldReader& reader) {
  if (!in.is_array() || in.size() < min || in.size() > max) wrong_type(in, wanted);
  Numbers out;
  for (size_t i = 0; i < in.size(); ++i) {
    const JsonView item = in[i];
    if (!item.is_number()) wrong_type(in, wanted);
    Codec<float>::read(out.value[out.count++], item, reader);
  }
  return out;
}

}  // namespace

void Codec<Vec3>::read(Vec3& out, JsonView in, FieldReader& reader) {
  const auto [v, count] = numbers(in, 2, 3, "[x, y] or [x, y, z]", reader);
  // A missing z is 0: [3, 4] gives (3, 4, 0).
  out = {v[0], v[1], count > 2 ? v[2] : 0.0f};
}

void Codec<Colour>::read(Colour& out, JsonView in, FieldReader& reader) {
  const auto [v, count] = numbers(in, 3, 4, "[r, g, b] or [r, g, b, a] from 0 to 1", reader);
  // A missing alpha is 1, so three numbers give an opaque colour.
  out = {v[0], v[1], v[2], count > 3 ? v[3] : 1.0f};
}

// {"target": "Canvas/tombol", "component": "open_scene", "operation": "open_scene_baru",
//  "argument": "main"}; an object argument is written {"object": "path or #id"}.
void Codec<Call>::read(Call& out, JsonView in, FieldReader& reader) {
  if (!in.is_object()) wrong_type(in, "a call {\"target\", \"component\", \"operation\"}");
  static const std::vector<std::string> keys{"target", "component", "operation", "argument"};
  // Unknown keys are looked for first, so a misspelt "operaton" is named with its likely
  // correction rather than reported as a missing "operation".
  for (size_t i = 0; i < in.size(); ++i) {
    const std::string_view key = in.member(i).key;
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
      throw FieldError("unknown key " + in_quotes(std::string(key)) + " in a call" +
                       did_you_mean(nearest_name(key, keys)));
    }
  }
  // `JsonView` has no default constructor, so `in` only fills the places until `find` replaces
  // them. The order must match the first three entries of `keys`.
  std::array<JsonView, 3> given{in, in, in};  // target, component, operation
  for (size_t i = 0; i < given.size(); ++i) {
    if (!in.find(keys[i], given[i]) || !given[i].is_string()) {
      throw FieldError("a call needs " + in_quotes(keys[i]) + " as a string");
    }
  }
  out = {};
  out.component = given[1].string();
  out.operation = given[2].string();
  // Both the target and an object argument are plain objects, whatever the field refers to.
  const std::string_view target = reader.target;
  reader.target = {};
  size_t outer = reader.enter("target");
  // The callback holds `out` by reference, so the `Call` must stay at its address until the
  // callback has run. A list of calls that moved its elements before then would leave it dangling.
  reader.defer(given[0].string(), [&out](Object* object) {
    out.target = object;
    return true;
  });
  reader.leave(outer);
  if (JsonView argument = in; in.find("argument", argument)) {
    outer = reader.enter("argument");
    JsonView object = argument;
    if (argument.is_string()) {
      out.argument = std::string(argument.string());
    } else if (argument.is_number_integer()) {
      // Whole numbers are tested before numbers in general, since `is_number` accepts both. Thus 5
      // is kept as an `int32_t` and 5.0 as a float, the distinction the argument check later
      // relies on.
      int32_t value = 0;
      Codec<int32_t>::read(value, argument, reader);
      out.argument = value;
    } else if (argument.is_number()) {
      float value = 0;
      Codec<float>::read(value, argument, reader);
      out.argument = value;
    } else if (argument.is_object() && argument.size() == 1 && argument.find("object", object)) {
      // The mark returned here is not kept: `leave(outer)` below goes back to the one taken on
      // entering "argument".
      reader.enter("object");
      // Set before the reference is resolved, so that {"object": null} still counts as an object
      // argument and not as none.
      out.argument = Ref<Object>();
      if (std::string_view text; reference_text(object, text)) {
        reader.defer(text, [&out](Object* found) {
          out.argument = Ref<Object>(found);
          return true;
        });
      }
    } else {
      wrong_type(argument, "a string, a number or {\"object\": path}");
    }
    reader.leave(outer);
  }
  // The caller's value is put back once both references are handed over. The check holds `out` by
  // reference too, and needs its target and argument resolved before it runs.
  reader.target = target;
  // An unresolved target is reported by the loader already.
  reader.check([&out] { return out.target ? find_call_target(out).problem : std::string(); });
}

json Codec<Call>::write(const Call& value) {
  json out = {{"target", value.target ? json(value.target->path()) : json(nullptr)},
              {"component", value.component},
              {"operation", value.operation}};
  std::visit(
      [&out](const auto& argument) {
        using A = std::decay_t<decltype(argument)>;
        if constexpr (std::is_same_v<A, Ref<Object>>) {
          out["argument"] = {{"object", argument ? json(argument->path()) : json(nullptr)}};
        } else if constexpr (std::is_same_v<A, float>) {
          // No argument writes no key, which `read` takes back as no argument; an object reference
          // that is empty is written as {"object": null}, which it also accepts.
          out["argument"] = static_cast<double>(argument);
        } else if constexpr (!std::is_same_v<A, std::monostate>) {
          out["argument"] = argument;
        }
      },
      value.argument);
  return out;
}

// The plain copy brings over names, strings and numbers, but its references are still those of
// `from`. The target and an object argument are therefore each passed through the map.
void Codec<Call>::copy(Call& to, const Call& from, const CopyMap& map) {
  to = from;
  to.target = remap(from.target, map);
  if (auto* object = std::get_if<Ref<Object>>(&from.argument)) to.argument = remap(*object, map);
}

}  // namespace detail

}  // namespace antariksa
