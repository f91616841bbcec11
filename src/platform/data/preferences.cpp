#include "platform/data/preferences.hpp"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/core/float_bits.hpp"
#include "platform/data/file_text.hpp"
#include "platform/data/json_text.hpp"
#include "platform/core/utf8.hpp"

namespace antariksa {

namespace {

namespace fs = std::filesystem;
// Keys in name order; an insertion-ordered object would look each key up by a scan, which
// makes opening and saving grow with the square of the keys.
using json = nlohmann::json;
using Values = Preferences::Stored;

const char* type_name(const Preferences::Value& value) {
  static constexpr const char* names[] = {"int", "float", "string"};
  return names[value.index()];
}

// Floats compare by their bits, so that writing -0.0 over 0.0 still counts as a change.
bool same(const Preferences::Value& a, const Preferences::Value& b) {
  if (const float* x = std::get_if<float>(&a)) {
    return float_bits(*x) == float_bits(std::get<float>(b));
  }
  return a == b;
}

template <typename T>
T get_or_default(const Values& values, std::string_view key) {
  const auto it = values.find(key);
  if (it == values.end()) return T{};
  const T* value = std::get_if<T>(&it->second);
  return value ? *value : T{};
}

// JSON has no NaN or infinity, so those are written as strings. A NaN reads back as a quiet
// NaN: its sign and payload are not kept.
json float_to_json(float value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  // The float's exact double; the writer prints doubles with enough digits to read back
  // the same double, hence the same float.
  return static_cast<double>(value);
}

std::optional<float> float_from_json(const json& value) {
  if (value.is_number()) {
    const double number = value.get<double>();
    // Converting a double outside the float range is undefined, so such a file is refused.
    if (std::fabs(number) <= std::numeric_limits<float>::max()) return static_cast<float>(number);
  } else if (value == "nan") {
    return std::numeric_limits<float>::quiet_NaN();
  } else if (value == "inf") {
    return std::numeric_limits<float>::infinity();
  } else if (value == "-inf") {
    return -std::numeric_limits<float>::infinity();
  }
  return std::nullopt;
}

// JSON strings hold UTF-8 only, and keys and values are any bytes. Text that is not valid
// UTF-8 is written as the hexadecimal of its bytes in places of its own: a value as
// {"string_hex": "..."}, a key under "hex_keys" instead of "values". Files holding only valid
// UTF-8, which is all that older files hold, look and read exactly as before.
bool is_utf8(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    const size_t length = utf8_sequence_length(text, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

std::string to_hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(2 * bytes.size());
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0xF];
  }
  return hex;
}

std::optional<std::string> from_hex(std::string_view hex) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int high = digit(hex[i]), low = digit(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes += static_cast<char>(high * 16 + low);
  }
  return bytes;
}

std::string to_text(const Values& values) {
  json entries = json::object();
  json hex_keys = json::object();
  for (const auto& [key, value] : values) {
    json& entry = is_utf8(key) ? entries[key] : hex_keys[to_hex(key)];
    if (const int32_t* number = std::get_if<int32_t>(&value)) {
      entry["int"] = *number;
    } else if (const float* real = std::get_if<float>(&value)) {
      entry["float"] = float_to_json(*real);
    } else if (const std::string& text = std::get<std::string>(value); is_utf8(text)) {
      entry["string"] = text;
    } else {
      entry["string_hex"] = to_hex(text);
    }
  }
  // "version" first, as the file has always read; each part is a name-ordered object, nested
  // one level down.
  auto nested = [](const json& part) {
    std::string text;
    for (const char c : part.dump(2)) {
      text += c;
      if (c == '\n') text += "  ";
    }
    return text;
  };
  std::string text = "{\n  \"version\": 1,\n  \"values\": " + nested(entries);
  if (!hex_keys.empty()) text += ",\n  \"hex_keys\": " + nested(hex_keys);
  return text + "\n}\n";
}

Preferences::Value value_from_json(const std::string& key, const json& entry) {
  if (entry.is_object() && entry.size() == 1) {
    const std::string& type = entry.begin().key();
    const json& value = entry.begin().value();
    if (type == "int" && value.is_number_integer() &&
        (value.is_number_unsigned() ? std::in_range<int32_t>(value.get<uint64_t>())
                                    : std::in_range<int32_t>(value.get<int64_t>()))) {
      return static_cast<int32_t>(value.get<int64_t>());
    }
    if (type == "float") {
      if (const std::optional<float> real = float_from_json(value)) return *real;
    }
    if (type == "string" && value.is_string()) return value.get<std::string>();
    if (type == "string_hex" && value.is_string()) {
      if (std::optional<std::string> bytes = from_hex(value.get_ref<const std::string&>())) {
        return *std::move(bytes);
      }
    }
  }
  throw std::runtime_error("\"" + key + "\" does not hold one int, float or string");
}

// Throws std::runtime_error saying what is wrong with `text`.
// A key written twice is `duplicate`: the file stays usable, the last value counts.
Values values_from_text(const std::string& text, std::optional<std::string>& duplicate) {
  const json root = parse_json_text(text);
  if (root.is_discarded()) throw std::runtime_error(not_json(text));
  duplicate = first_duplicate_key(text);
  if (!root.is_object()) throw std::runtime_error("it is not a JSON object");
  const auto version = root.find("version");
  if (version == root.end() || !version->is_number_integer() || version->get<int64_t>() != 1) {
    throw std::runtime_error("its version is not 1");
  }
  const auto entries = root.find("values");
  if (entries == root.end() || !entries->is_object()) {
    throw std::runtime_error("it has no \"values\" object");
  }
  Values values;
  for (auto it = entries->begin(); it != entries->end(); ++it) {
    values.emplace(it.key(), value_from_json(it.key(), it.value()));
  }
  if (const auto hex_keys = root.find("hex_keys"); hex_keys != root.end()) {
    if (!hex_keys->is_object()) throw std::runtime_error("its \"hex_keys\" is not an object");
    for (auto it = hex_keys->begin(); it != hex_keys->end(); ++it) {
      const std::optional<std::string> key = from_hex(it.key());
      if (!key) throw std::runtime_error("\"" + it.key() + "\" in \"hex_keys\" is not hexadecimal");
      values.insert_or_assign(*key, value_from_json(it.key(), it.value()));
    }
  }
  return values;
}

}  // namespace

void Preferences::open(std::filesystem::path file) {
  file_ = std::move(file);
  memory_.reset();
  values_.clear();
  ++changes_;
  dirty_ = false;
  reported_unwritable_ = false;
  remove_cut_short_writes(file_);

  std::string text;
  if (const std::optional<FileProblem> problem = read_text_file(file_, kMaxFileBytes, text)) {
    switch (problem->kind) {
      case FileProblem::Kind::Missing:
        // Nothing saved yet (first run): an empty store, and nothing to report.
        return;
      case FileProblem::Kind::TooLarge:
        set_aside("cannot use " + file_.string() + ": " + problem->reason);
        return;
      case FileProblem::Kind::NotAFile:
      case FileProblem::Kind::Unreadable:
        // Not corrupt, only out of reach (a folder or a device named by mistake, no
        // permission, a failing drive): moving it aside or writing over it could lose what it
        // is or holds, so it is left alone.
        diagnostics_.write("preferences: cannot read " + file_.string() + " (" + problem->reason +
                           "); preferences are kept in memory only and it is left as it is");
        file_.clear();
        return;
    }
  }
  try {
    std::optional<std::string> duplicate;
    values_ = values_from_text(text, duplicate);
    if (duplicate) {
      diagnostics_.write("preferences: " + file_.string() + " holds the key at " + *duplicate +
                         " twice; the last value counts");
    }
  } catch (const std::runtime_error& e) {
    set_aside("cannot use " + file_.string() + ": " + e.what());
  }
}

void Preferences::open_in_memory(std::shared_ptr<Stored> memory) {
  file_.clear();
  memory_ = std::move(memory);
  values_ = *memory_;
  ++changes_;
  dirty_ = false;
  reported_unwritable_ = false;
}

// The unreadable file may still hold a child's progress, so it is kept under a name no other
// file has before the store starts empty.
void Preferences::set_aside(const std::string& problem) {
  fs::path aside;
  std::error_code ec;
  for (int n = 1;; ++n) {
    aside = fs::path(file_) += ".corrupt-" + std::to_string(n);
    // symlink_status, so that a dangling link is not taken for a free name. Only this program
    // writes in its data folder, so nothing takes the name between this check and the rename.
    if (!fs::exists(fs::symlink_status(aside, ec))) break;
  }
  fs::rename(file_, aside, ec);
  if (ec) {
    diagnostics_.write("preferences: " + problem + "; cannot move it aside to " + aside.string() +
                       " (" + ec.message() + "), so preferences are kept in memory only");
    // Saving would replace the file nobody could read: with no file bound, it never happens.
    file_.clear();
    return;
  }
  diagnostics_.write("preferences: " + problem + "; moved it to " + aside.string() +
                     " and started empty");
}

int32_t Preferences::get_int(std::string_view key) const {
  return get_or_default<int32_t>(values_, key);
}

float Preferences::get_float(std::string_view key) const {
  return get_or_default<float>(values_, key);
}

std::string Preferences::get_string(std::string_view key) const {
  return get_or_default<std::string>(values_, key);
}

bool Preferences::has(std::string_view key) const { return values_.contains(key); }

void Preferences::set_int(std::string_view key, int32_t value) { set(key, value); }

void Preferences::set_float(std::string_view key, float value) { set(key, value); }

void Preferences::set_string(std::string_view key, std::string value) {
  set(key, std::move(value));
}

void Preferences::set(std::string_view key, Value value) {
  const auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else if (it->second.index() != value.index()) {
    diagnostics_.write("preferences: \"" + std::string(key) + "\" was " + type_name(it->second) +
                       ", now written as " + type_name(value) + "; the new value replaces it");
    it->second = std::move(value);
  } else if (same(it->second, value)) {
    // Callers write the same value every frame; that must not cost a file write each time.
    return;
  } else {
    it->second = std::move(value);
  }
  dirty_ = true;
  ++changes_;
}

void Preferences::clear() {
  values_.clear();
  dirty_ = true;
  ++changes_;
}

bool Preferences::save() {
  if (!dirty_) return false;
  if (memory_) {
    *memory_ = values_;
    dirty_ = false;
    return false;  // no file was written
  }
  // No file is bound before open(), after an unreadable file could not be moved aside, or
  // when the path named a folder.
  if (file_.empty()) return false;
  const std::string text = to_text(values_);
  // A file that open() would refuse must not replace one that it reads.
  const std::optional<std::string> error =
      text.size() > kMaxFileBytes
          ? "cannot write " + file_.string() + ": it would be larger than " +
                size_text(kMaxFileBytes) + ", more than a store may hold"
          : write_file_whole(file_, text);
  if (error) {
    // Saving is tried every frame; one report per failure is enough. The values stay in
    // memory and dirty, so a later save can still succeed.
    if (!reported_unwritable_) diagnostics_.write("preferences: " + *error);
    reported_unwritable_ = true;
    return false;
  }
  dirty_ = false;
  // Once writing works again, a new failure is news worth a new report.
  reported_unwritable_ = false;
  ++file_writes_;
  return true;
}

}  // namespace antariksa
