#include <cstdio>
#include <iostream>

#ifdef __EMSCRIPTEN__
#include <sys/stat.h>
#endif

#ifdef ANTARIKSA_SDL
#include "backends/sdl/offscreen.hpp"
#include "backends/sdl/sdl_display.hpp"
#endif
#include "cli/program.hpp"

int main(int argc, char** argv) {
#ifdef __EMSCRIPTEN__
  // The web's C library starts with a umask of 0777, which would make every file the program
  // writes (its pictures, the preference file the page keeps) unreadable, also to itself.
  ::umask(022);
#endif
#ifdef ANTARIKSA_SDL
  const int code = antariksa::run_program({argv + 1, argv + argc}, std::cout, std::cerr,
                                          &antariksa::SdlDisplay::open, &antariksa::write_png,
                                          antariksa::offscreen_frame_drawer());
#else
  // A build without the SDL backend runs the course and playthroughs headless, and draws no
  // pictures.
  const int code = antariksa::run_program({argv + 1, argv + argc}, std::cout, std::cerr);
#endif
  std::cout.flush();
  // Output that never arrived (a full disk, a closed pipe) is a failure, as for any tool.
  if (!std::cout || std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::cerr << "antariksa: cannot write the output\n";
    return 2;
  }
  return code;
}
