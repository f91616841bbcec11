#include "platform/data/file_text.hpp"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace antariksa {

namespace {

namespace fs = std::filesystem;

std::string error_text(int error) { return std::system_category().message(error); }

FileProblem problem_of(int error) {
  const bool missing = error == ENOENT || error == ENOTDIR;
  return {missing ? FileProblem::Kind::Missing : FileProblem::Kind::Unreadable, error_text(error)};
}

// What stands at a name that is not a regular file, said so that nobody wonders why it was
// not read.
std::string not_a_file(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a folder, not a file";
  if (S_ISFIFO(mode)) return "it is a pipe, not a regular file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
  if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
  return "it is not a regular file";
}

std::optional<FileProblem> unfit(const struct stat& info, size_t limit) {
  if (!S_ISREG(info.st_mode)) {
    return FileProblem{FileProblem::Kind::NotAFile, not_a_file(info.st_mode)};
  }
  if (static_cast<uintmax_t>(info.st_size) > limit) {
    return FileProblem{FileProblem::Kind::TooLarge, "it is larger than " + size_text(limit)};
  }
  return std::nullopt;
}

int write_all(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t count = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (count >= 0) {
      done += static_cast<size_t>(count);
    } else if (errno != EINTR) {
      return errno;
    }
  }
  return 0;
}

// Where writing goes: through a symbolic link to the file it names (so the link stays a link
// and its target is what changes), else the path itself.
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

// The mode the new file gets: the old file's, so that writing never widens or narrows who may
// read it; a first file gets the usual 0644 less the process's umask.
mode_t mode_for(const struct stat* old) {
  if (old) return old->st_mode & 07777;
  static const mode_t kMask = [] {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
  }();
  return 0644 & ~kMask;
}

}  // namespace

std::optional<FileProblem> read_text_file(const fs::path& file, size_t limit, std::string& text) {
  text.clear();
  // Looked at before opening, since opening a device or a pipe can wait or do something.
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return problem_of(errno);
  if (auto problem = unfit(info, limit)) return problem;
  // Non-blocking, should a pipe have taken the file's place since; checked again once open.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return problem_of(errno);
  std::optional<FileProblem> problem;
  if (::fstat(fd, &info) != 0) {
    problem = problem_of(errno);
  } else {
    problem = unfit(info, limit);
  }
  // Room for the whole file at once, so that the text is not copied as it grows.
  if (!problem) text.reserve(static_cast<size_t>(info.st_size));
  char buffer[1 << 16];
  while (!problem) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count > 0) {
      text.append(buffer, static_cast<size_t>(count));
      // The file may grow while it is read.
      if (text.size() > limit) {
        problem = {FileProblem::Kind::TooLarge, "it is larger than " + size_text(limit)};
      }
    } else if (count == 0) {
      break;
    } else if (errno != EINTR) {
      problem = problem_of(errno);
    }
  }
  ::close(fd);
  if (problem) text.clear();
  return problem;
}

std::optional<std::string> write_file_whole(const fs::path& file, std::string_view bytes) {
  const fs::path target = write_target(file);
  const fs::path folder = target.parent_path();
  const std::string cannot = "cannot write " + file.string() + ": ";
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  // A rename would put a file in place of a folder, a device or a pipe, losing what it is.
  if (exists && !S_ISREG(old.st_mode)) return cannot + not_a_file(old.st_mode);

  std::string temp = (fs::path(target) += ".tmp-XXXXXX").string();
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    return "cannot write in the folder " + (folder.empty() ? "." : folder.string()) + ": " +
           error_text(errno);
  }
  int error = ::fchmod(fd, mode_for(exists ? &old : nullptr)) != 0 ? errno : 0;
  if (error == 0) error = write_all(fd, bytes);
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return cannot + error_text(error);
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

void remove_cut_short_writes(const fs::path& file) {
  const fs::path target = write_target(file);
  const std::string prefix = target.filename().string() + ".tmp-";
  std::error_code ec;
  for (fs::directory_iterator entry(target.parent_path().empty() ? "." : target.parent_path(), ec),
       end;
       !ec && entry != end; entry.increment(ec)) {
    const std::string name = entry->path().filename().string();
    std::error_code status;
    if (name.size() == prefix.size() + 6 && name.starts_with(prefix) &&
        entry->is_regular_file(status) && !entry->is_symlink(status)) {
      fs::remove(entry->path(), status);
    }
  }
}

std::string size_text(size_t bytes) {
  constexpr size_t kMiB = size_t{1} << 20;
  if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace antariksa
