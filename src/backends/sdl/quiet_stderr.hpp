// Silences the standard error stream for a moment. While SDL looks for a display or a sound
// device, the system libraries it tries print their own complaints there (a sound library
// with no card, a display protocol with no server); the program says in one line of its own
// what it found, and SDL_GetError() still holds the reason.
#pragma once

#include <fcntl.h>
#include <unistd.h>

namespace antariksa {

class QuietStderr {
 public:
  QuietStderr() : saved_(::dup(2)) {
    const int sink = ::open("/dev/null", O_WRONLY);
    if (sink >= 0) {
      ::dup2(sink, 2);
      ::close(sink);
    }
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    ::dup2(saved_, 2);
    ::close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_;
};

}  // namespace antariksa
