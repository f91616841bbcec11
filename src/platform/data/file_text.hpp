// Reading and writing a whole file that a user named. Reading takes regular files only, with a
// bound, so that a folder, a device or a pipe gives a clear reason instead of an exception, a
// read without end or a wait for a writer that never comes. Writing replaces the file whole or
// not at all, so that a full disk never leaves half a file under the name.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace antariksa {

// Why a file could not be read, in words that follow "cannot read FILE: ".
struct FileProblem {
  enum class Kind {
    Missing,     // nothing at that name (or a link to nothing)
    NotAFile,    // a folder, a device, a pipe or a socket, which is never opened
    TooLarge,    // larger than the bound
    Unreadable,  // the system's reason: no permission, a link loop, a failing drive
  };
  Kind kind;
  std::string reason;  // "it is a pipe, not a regular file", "Permission denied"
};

// Reads at most `limit` bytes of the regular file `file` into `text` (left empty on a problem).
std::optional<FileProblem> read_text_file(const std::filesystem::path& file, size_t limit,
                                          std::string& text);

// Replaces `file` with `bytes` through a fresh temporary file beside it that is written,
// flushed to disk and renamed over the name, so a crash or a full disk leaves the old file or
// the new one, never a torn one. A link is written through (the link stays) and an existing
// file keeps its mode. No folder is made. Returns why not, as one sentence beginning "cannot
// write".
std::optional<std::string> write_file_whole(const std::filesystem::path& file,
                                            std::string_view bytes);

// Removes the temporary files that writes of `file` cut short (the program killed mid-write)
// left beside it.
void remove_cut_short_writes(const std::filesystem::path& file);

// "4 MiB", "512 bytes": a limit as messages show it.
std::string size_text(size_t bytes);

}  // namespace antariksa
