#include "platform/data/file_text.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace antariksa {

std::optional<std::string> read_text_file(const std::filesystem::path& file, size_t limit,
                                          std::string& text) {
  text.clear();
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::system_category().message(errno);
  std::optional<std::string> problem;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count > 0) {
      text.append(buffer, static_cast<size_t>(count));
      if (text.size() > limit) {
        problem = "it is larger than " + size_text(limit);
        break;
      }
    } else if (count == 0) {
      break;
    } else if (errno != EINTR) {
      problem = std::system_category().message(errno);
      break;
    }
  }
  ::close(fd);
  if (problem) text.clear();
  return problem;
}

std::string size_text(size_t bytes) {
  constexpr size_t kMiB = size_t{1} << 20;
  if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace antariksa
