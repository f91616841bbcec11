#include "platform/browser.hpp"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace antariksa {

void SystemBrowser::open(const std::string& url) {
  RecordingBrowser::open(url);
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) == 0) {
    // The opener hands the address over and exits; reap it so no zombie stays behind.
    waitpid(pid, nullptr, 0);
  }
}

}  // namespace antariksa
