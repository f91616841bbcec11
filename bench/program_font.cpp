// The benchmarks lay text out and rasterise it in the font the program ships.
#include <iostream>

#include "cli/program_files.hpp"

namespace {

[[maybe_unused]] const bool kProgramFont = (antariksa::use_program_font(std::cerr), true);

}  // namespace
