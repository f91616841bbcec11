/*
 * Works out the user's data folder from environment variables, with the password database as
 * fallback, and the program's folder from the process's own link under /proc. It computes paths
 * and creates no folder.
 */
#include "platform/services/places.hpp"

#if defined(__linux__) && !defined(__ANDROID__)

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace antariksa {

namespace fs = std::filesystem;

namespace {

fs::path home_folder() {
  // An empty HOME counts as unset, so the password database answers instead.
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* user = ::getpwuid(::getuid())) return user->pw_dir;
  return {};
}

}  // namespace

fs::path preference_folder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules ask.
  const fs::path base = data && *data && fs::path(data).is_absolute()
                            ? fs::path(data)
                            : home_folder() / ".local" / "share";
  return base / "antariksa";
}

fs::path program_folder() {
  std::error_code ec;
  const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : executable.parent_path();
}

}  // namespace antariksa

#endif
