#include "platform/data/preferences.hpp"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "platform/data/json_text.hpp"
#include "platform/core/utf8.hpp"

namespace antariksa {

namespace {

namespace fs = std::filesystem;
// Keys in name order; an insertion-ordered object would look each key up by a scan, which
// makes opening and saving grow with the square of the keys.
using json = nlohmann::json;
using Values = std::map<std::string, Preferences::Value, std::less<>>;

std::string error_text(int error) { return std::system_category().message(error); }

const char* type_name(const Preferences::Value& value) {
  static constexpr const char* names[] = {"int", "float", "string"};
  return names[value.index()];
}

// Floats compare by their bits, so that writing -0.0 over 0.0 still counts as a change.
bool same(const Preferences::Value& a, const Preferences::Value& b) {
  if (const float* x = std::get_if<float>(&a)) {
    return std::bit_cast<uint32_t>(*x) == std::bit_cast<uint32_t>(std::get<float>(b));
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
  if (const std::optional<size_t> nul = nul_byte(text)) {
    throw std::runtime_error("it is not valid JSON (a NUL byte at offset " + std::to_string(*nul) +
                             ")");
  }
  const json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) throw std::runtime_error("it is not valid JSON");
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

// Returns 0 or the errno of the failure. Plain POSIX calls, so the reason can be reported.
int read_file(const fs::path& file, std::string& text) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  char buffer[4096];
  int error = 0;
  for (;;) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count > 0) {
      text.append(buffer, static_cast<size_t>(count));
    } else if (count == 0) {
      break;
    } else if (errno != EINTR) {
      error = errno;
      break;
    }
  }
  ::close(fd);
  return error;
}

int write_all(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t count = ::write(fd, text.data() + done, text.size() - done);
    if (count >= 0) {
      done += static_cast<size_t>(count);
    } else if (errno != EINTR) {
      return errno;
    }
  }
  return 0;
}

// Where saving writes: through a symbolic link to the file it names (so the link stays a
// link and its target is what changes), else the path itself.
fs::path write_target(const fs::path& file) {
  constexpr int kMostLinks = 40;  // as the system follows them; beyond, a loop
  fs::path target = file;
  for (int links = 0; links < kMostLinks; ++links) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(target, ec))) return target;
    const fs::path next = fs::read_symlink(target, ec);
    if (ec) return target;
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return file;
}

// The mode the new file gets: the old file's, so that saving never widens or narrows who may
// read the child's data; a first file gets the usual 0644 less the process's umask.
mode_t mode_for(const fs::path& file) {
  struct stat old {};
  if (::stat(file.c_str(), &old) == 0) return old.st_mode & 07777;
  static const mode_t kMask = [] {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
  }();
  return 0644 & ~kMask;
}

// Writes a sibling temporary file to disk and renames it over `file`, so a crash leaves
// either the old file or the new one, never a torn one. The temporary file has a fresh name
// and is created exclusively, so nothing planted in the folder (a link, a folder) is ever
// written through or stands in the way. Returns the reason on failure.
std::optional<std::string> replace_file(const fs::path& named, const std::string& text) {
  const fs::path file = write_target(named);
  const fs::path folder = file.parent_path();
  std::error_code ec;
  if (!folder.empty()) fs::create_directories(folder, ec);
  if (ec) return ec.message();

  const mode_t mode = mode_for(file);
  std::string temp = (fs::path(file) += ".tmp-XXXXXX").string();
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return error_text(errno);
  int error = ::fchmod(fd, mode) != 0 ? errno : 0;
  if (error == 0) error = write_all(fd, text);
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temp.c_str(), file.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return error_text(error);
  }
  // Makes the rename itself durable. The new file is complete either way, so a failure here
  // is not worth reporting.
  const int folder_fd =
      ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd >= 0) {
    ::fsync(folder_fd);
    ::close(folder_fd);
  }
  return std::nullopt;
}

// Temporary files that a save cut short (the program killed mid-write) left beside the file.
void remove_leftovers(const fs::path& file) {
  std::error_code ec;
  const std::string prefix = file.filename().string() + ".tmp-";
  for (fs::directory_iterator entry(file.parent_path().empty() ? "." : file.parent_path(), ec), end;
       !ec && entry != end; entry.increment(ec)) {
    const std::string name = entry->path().filename().string();
    std::error_code status;
    if (name.size() == prefix.size() + 6 && name.starts_with(prefix) &&
        entry->is_regular_file(status) && !entry->is_symlink(status)) {
      fs::remove(entry->path(), status);
    }
  }
}

}  // namespace

void Preferences::open(std::filesystem::path file) {
  file_ = std::move(file);
  values_.clear();
  ++changes_;
  dirty_ = false;
  reported_unwritable_ = false;
  remove_leftovers(write_target(file_));

  std::error_code ec;
  const fs::file_status status = fs::status(file_, ec);
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    // A folder or a device is nobody's preference file (a mistyped --prefs, say): moving it
    // aside or writing over it would lose what it is.
    diagnostics_.write("preferences: " + file_.string() + " is " +
                       (fs::is_directory(status) ? "a folder" : "not a regular file") +
                       ", not a preference file; preferences are kept in memory only");
    file_.clear();
    return;
  }
  std::string text;
  const int error = read_file(file_, text);
  // Nothing saved yet (first run): an empty store, and nothing to report.
  if (error == ENOENT || error == ENOTDIR) return;
  if (error != 0) {
    // Not corrupt, only out of reach (no permission, a failing drive): what it holds may be
    // fine, so it is neither moved nor written over.
    diagnostics_.write("preferences: cannot read " + file_.string() + " (" + error_text(error) +
                       "); preferences are kept in memory only and the file is left as it is");
    file_.clear();
    return;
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
  // No file is bound before open(), after an unreadable file could not be moved aside, or
  // when the path named a folder.
  if (!dirty_ || file_.empty()) return false;
  if (const std::optional<std::string> error = replace_file(file_, to_text(values_))) {
    // Saving is tried every frame; one report per failure is enough. The values stay in
    // memory and dirty, so a later save can still succeed.
    if (!reported_unwritable_) {
      diagnostics_.write("preferences: cannot write " + file_.string() + ": " + *error);
    }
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
