// The preference store: the system's only durable state.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/log.hpp"

namespace antariksa {

class Preferences {
 public:
  using Value = std::variant<int32_t, float, std::string>;

  // Files larger than this are not read, and a store that would write a larger one keeps its
  // values in memory: a child's store holds a few dozen values.
  static constexpr size_t kMaxFileBytes = size_t{64} << 20;

  // Problems with the file (unreadable, corrupt, unwritable) go to `diagnostics`.
  explicit Preferences(Log& diagnostics) : diagnostics_(diagnostics) {}

  // Binds the store to `file` and reads it. A file that cannot be read is moved aside under
  // a new name before anything else happens, reported, and the store starts empty. If it
  // cannot even be moved aside, it is left alone and the store lives in memory only; so it
  // does when `file` is a folder, which is never moved.
  void open(std::filesystem::path file);
  // What a store without a file keeps between engines: each save leaves its values there.
  using Stored = std::map<std::string, Value, std::less<>>;
  // Binds the store to `memory` instead of a file: it starts from what `memory` holds, and
  // nothing ever reaches the disk.
  void open_in_memory(std::shared_ptr<Stored> memory);

  // A key never written, or written with another type, reads 0, 0.0 or "".
  int32_t get_int(std::string_view key) const;
  float get_float(std::string_view key) const;
  std::string get_string(std::string_view key) const;
  bool has(std::string_view key) const;

  void set_int(std::string_view key, int32_t value);
  void set_float(std::string_view key, float value);
  void set_string(std::string_view key, std::string value);
  void clear();

  const Stored& values() const { return values_; }
  // Grows whenever a value changes (a write of the same value does not count), so that a
  // reader can tell in one comparison that nothing it read has changed.
  uint64_t changes() const { return changes_; }

  // Replaces the file atomically (or, in memory, the values kept) if anything changed since
  // the last save. Returns whether a file was written.
  bool save();
  // How many times the file has been replaced.
  int64_t file_writes() const { return file_writes_; }

 private:
  void set(std::string_view key, Value value);
  void set_aside(const std::string& problem);

  Log& diagnostics_;
  Stored values_;
  std::filesystem::path file_;
  std::shared_ptr<Stored> memory_;
  bool dirty_ = false;
  uint64_t changes_ = 0;
  bool reported_unwritable_ = false;
  int64_t file_writes_ = 0;
};

}  // namespace antariksa
