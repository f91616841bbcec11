// Reading a whole text file that a user named, with a bound, so that a folder, a device or an
// endless stream gives a clear reason instead of an exception or a read without end.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace antariksa {

// Reads at most `limit` bytes of `file` into `text`. Returns why it cannot: the system's
// reason ("Is a directory", "Permission denied") or that the file is larger than the limit.
std::optional<std::string> read_text_file(const std::filesystem::path& file, size_t limit,
                                          std::string& text);

// "4 MiB", "512 bytes": a limit as messages show it.
std::string size_text(size_t bytes);

}  // namespace antariksa
