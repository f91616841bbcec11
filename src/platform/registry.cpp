/*
 * Finds component types, their fields and their operations, suggests a near name for one that is
 * not known, and converts between JSON and field values. The number, vector and colour codecs
 * assign only after the whole value has passed, and a misfit ends in a `FieldError`. Objects named
 * in a call are not looked up here: the reader gets the JSON with a callback that stores the
 * object.
 */
#include "platform/registry.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace antariksa {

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

const TypeInfo* Registry::find(std::string_view name) const {
  auto found = by_name_.find(name);
  return found == by_name_.end() ? nullptr : found->second.get();
}

// `by_name_` holds the smart pointers and this map plain ones, so a type dropped there must be
// dropped here too.
const TypeInfo* Registry::find(std::type_index type) const {
  auto found = by_type_.find(type);
  return found == by_type_.end() ? nullptr : found->second;
}

std::string Registry::nearest(std::string_view name) const {
  std::vector<std::string> names;
  for (const auto& entry : by_name_) names.push_back(entry.first);
  return nearest_name(name, names);
}

namespace {

// Counts the insertions, deletions and replacements that turn `a` into `b`, keeping one row of the
// table: "lin" to "line" is 1.
size_t edit_distance(std::string_view a, std::string_view b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    // The previous row's value at j - 1, saved because the row is overwritten in place.
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

// Accepts up to 3 edits, or half the name's length if that is more: 5 for a name of 10 letters. On
// a tie the earlier candidate stays; the result is empty when none is near enough.
std::string nearest_name(std::string_view name, const std::vector<std::string>& candidates) {
  std::string best;
  size_t best_distance = std::max<size_t>(3, name.size() / 2) + 1;
  for (const auto& candidate : candidates) {
    const size_t distance = edit_distance(name, candidate);
    if (distance < best_distance) {
      best = candidate;
      best_distance = distance;
    }
  }
  return best;
}

namespace detail {

std::string kind_name(FieldKind kind) {
  switch (kind) {
    case FieldKind::Bool: return "bool";
    case FieldKind::Int: return "int";
    case FieldKind::Float: return "float";
    case FieldKind::String: return "string";
    case FieldKind::Colour: return "colour";
    case FieldKind::Vec3: return "vector";
    case FieldKind::Enum: return "enum";
    case FieldKind::Object: return "object";
    case FieldKind::Component: return "component";
    case FieldKind::Call: return "call";
  }
  return "?";
}

// Always throws; the callers carry on below it as if the value had passed.
void wrong_type(const json& value, std::string_view wanted) {
  throw FieldError("expected " + std::string(wanted) + ", found " + value.dump());
}

void Codec<int32_t>::read(int32_t& out, const json& in, FieldReader&) {
  if (!in.is_number_integer()) wrong_type(in, "a whole number");
  const auto value = in.get<int64_t>();
  // The unsigned value is checked separately because one above the 64-bit signed range wraps:
  // 18446744073709551615 would arrive here as -1 and pass.
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max() ||
      (in.is_number_unsigned() && in.get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max()))) {
    wrong_type(in, "a 32-bit whole number");
  }
  out = static_cast<int32_t>(value);
}

void Codec<float>::read(float& out, const json& in, FieldReader&) {
  if (!in.is_number()) wrong_type(in, "a number");
  const double value = in.get<double>();
  // A number can be finite as a double and still too large for a float, such as 1e39.
  if (!std::isfinite(static_cast<float>(value))) wrong_type(in, "a 32-bit number");
  out = static_cast<float>(value);
}

namespace {

// Both bounds are inclusive. An item that is no number is reported with the whole list, one too
// large for a float by itself.
std::vector<float> numbers(const json& in, size_t min, size_t max, std::string_view wanted) {
  if (!in.is_array() || in.size() < min || in.size() > max) wrong_type(in, wanted);
  std::vector<float> out;
  FieldReader unused;
  for (const auto& item : in) {
    float value = 0;
    if (!item.is_number()) wrong_type(in, wanted);
    Codec<float>::read(value, item, unused);
    out.push_back(value);
  }
  return out;
}

}  // namespace

void Codec<Vec3>::read(Vec3& out, const json& in, FieldReader&) {
  const auto v = numbers(in, 2, 3, "[x, y] or [x, y, z]");
  out = {v[0], v[1], v.size() > 2 ? v[2] : 0.0f};
}

void Codec<Colour>::read(Colour& out, const json& in, FieldReader&) {
  const auto v = numbers(in, 3, 4, "[r, g, b] or [r, g, b, a] from 0 to 1");
  out = {v[0], v[1], v[2], v.size() > 3 ? v[3] : 1.0f};
}

// {"target": "Canvas/tombol", "component": "open_scene", "operation": "open_scene_baru",
//  "argument": "main"}; an object argument is written {"object": "path or id"}.
void Codec<Call>::read(Call& out, const json& in, FieldReader& reader) {
  if (!in.is_object()) wrong_type(in, "a call {\"target\", \"component\", \"operation\"}");
  for (const auto& [key, value] : in.items()) {
    if (key != "target" && key != "component" && key != "operation" && key != "argument") {
      throw FieldError("unknown key \"" + key + "\" in a call");
    }
  }
  for (const char* key : {"target", "component", "operation"}) {
    if (!in.contains(key) || !in[key].is_string()) {
      throw FieldError(std::string("a call needs \"") + key + "\" as a string");
    }
  }
  out = {};
  out.component = in["component"].get<std::string>();
  out.operation = in["operation"].get<std::string>();
  // The reader's place and target are changed for the nested values and put back at the end, so
  // the fields read next see their own.
  const std::string where = reader.where;
  const std::string target = reader.target;
  reader.target.clear();
  reader.where = where + "/target";
  // The callback holds `out` by reference, so the call must stay at its address until the reader
  // has run it.
  reader.defer(in["target"], [&out](Object* object) {
    out.target = object;
    return true;
  });
  if (in.contains("argument")) {
    const json& argument = in["argument"];
    reader.where = where + "/argument";
    if (argument.is_string()) {
      out.argument = argument.get<std::string>();
    } else if (argument.is_number_integer()) {
      int32_t value = 0;
      Codec<int32_t>::read(value, argument, reader);
      out.argument = value;
    } else if (argument.is_number()) {
      float value = 0;
      Codec<float>::read(value, argument, reader);
      out.argument = value;
    } else if (argument.is_object() && argument.size() == 1 && argument.contains("object")) {
      reader.where += "/object";
      // Makes the argument an object reference at once, empty until the callback fills it.
      out.argument = Ref<Object>();
      reader.defer(argument["object"], [&out](Object* object) {
        out.argument = Ref<Object>(object);
        return true;
      });
    } else {
      wrong_type(argument, "a string, a number or {\"object\": path}");
    }
  }
  reader.where = where;
  reader.target = target;
}

// Objects are written as their current paths, or null when there is none. A call without an
// argument gets no "argument" key, which `read` accepts.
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
          out["argument"] = static_cast<double>(argument);
        } else if constexpr (!std::is_same_v<A, std::monostate>) {
          out["argument"] = argument;
        }
      },
      value.argument);
  return out;
}

// The plain assignment still refers to the source's objects, so the target and an object argument
// are then passed through the map; text and number arguments stay as copied.
void Codec<Call>::copy(Call& to, const Call& from, const CopyMap& map) {
  to = from;
  to.target = remap(from.target, map);
  if (auto* object = std::get_if<Ref<Object>>(&from.argument)) to.argument = remap(*object, map);
}

}  // namespace detail

}  // namespace antariksa
