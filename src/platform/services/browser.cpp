#include "platform/services/browser.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace antariksa {

void SystemBrowser::open(const std::string& url) {
  RecordingBrowser::open(url);
  // An address starting with '-' would reach the opener as an option.
  if (url.empty() || url.front() == '-') return;
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) == 0) {
    // Some openers stay until the browser closes: reap it aside, so that the frame never
    // waits for it and no zombie stays behind.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  }
}

}  // namespace antariksa
