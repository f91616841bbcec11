#include <cstdio>
#include <iostream>

#ifdef __EMSCRIPTEN__
#include <sys/stat.h>
#endif

#include "cli/program.hpp"
#include "platform/host/backend.hpp"
#ifdef ANTARIKSA_SDL_MODULE
#include "cli/backend_module.hpp"
#endif

namespace {

// The window and the pictures: from the backend module, from the backend linked in, or, in a
// build without the SDL backend, none (the course and playthroughs run headless).
antariksa::Backend program_backend() {
#if defined(ANTARIKSA_SDL_MODULE)
  return antariksa::backend_module();
#else
  antariksa::Backend backend;
#if defined(ANTARIKSA_SDL)
  antariksa_backend(backend);
#endif
  return backend;
#endif
}

}  // namespace

int main(int argc, char** argv) {
#ifdef __EMSCRIPTEN__
  // The web's C library starts with a umask of 0777, which would make every file the program
  // writes (its pictures, the preference file the page keeps) unreadable, also to itself.
  ::umask(022);
#endif
  const antariksa::Backend backend = program_backend();
  const int code =
      antariksa::run_program({argv + 1, argv + argc}, std::cout, std::cerr, backend.open_display,
                             backend.write_picture, backend.draw_frame);
  std::cout.flush();
  // Output that never arrived (a full disk, a closed pipe) is a failure, as for any tool.
  if (!std::cout || std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::cerr << "antariksa: cannot write the output\n";
    return 2;
  }
  return code;
}
