// Every test lays text out in the font the program ships, as the program itself does, so that
// widths, line breaks and link hits in the tests are those a child sees.
#include <gtest/gtest.h>

#include <iostream>

#include "cli/program_files.hpp"

namespace {

class ProgramFont : public ::testing::Environment {
 public:
  void SetUp() override { antariksa::use_program_font(std::cerr); }
};

[[maybe_unused]] ::testing::Environment* const kProgramFont =
    ::testing::AddGlobalTestEnvironment(new ProgramFont);

}  // namespace
