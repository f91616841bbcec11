#include <iostream>

#ifdef ANTARIKSA_SDL
#include "backends/sdl/sdl_display.hpp"
#endif
#include "cli/program.hpp"

int main(int argc, char** argv) {
#ifdef ANTARIKSA_SDL
  return antariksa::run_program({argv + 1, argv + argc}, std::cout, std::cerr,
                                &antariksa::SdlDisplay::open);
#else
  // A build without the SDL backend runs the course and playthroughs headless.
  return antariksa::run_program({argv + 1, argv + argc}, std::cout, std::cerr);
#endif
}
