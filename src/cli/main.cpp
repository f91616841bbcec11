#include <cstdio>
#include <iostream>

#include "cli/program.hpp"

int main(int argc, char** argv) {
  const int code = antariksa::run_program({argv + 1, argv + argc}, std::cout, std::cerr);
  std::cout.flush();
  // Output that never arrived (a full disk, a closed pipe) is a failure, as for any tool.
  if (!std::cout || std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::cerr << "antariksa: cannot write the output\n";
    return 2;
  }
  return code;
}
