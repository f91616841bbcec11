#include <iostream>

#include "backends/sdl/sdl_display.hpp"
#include "cli/program.hpp"

int main(int argc, char** argv) {
  return antariksa::run_program({argv + 1, argv + argc}, std::cout, std::cerr,
                                &antariksa::SdlDisplay::open);
}
