/*
 * Stamps the wall clock into the file named by the environment, at most once per process.
 */
#include "platform/host/first_frame.hpp"

#include <chrono>
#include <cstdlib>
#include <fstream>

namespace antariksa {

void mark_first_frame() {
  static bool marked = false;
  if (marked) return;
  // Set before the environment is read, so later calls return early even without a file.
  marked = true;
  const char* file = std::getenv("ANTARIKSA_FIRST_FRAME_FILE");
  if (!file || !*file) return;
  const auto since_1970 = std::chrono::system_clock::now().time_since_epoch();
  std::ofstream(file) << std::chrono::duration_cast<std::chrono::nanoseconds>(since_1970).count()
                      << '\n';
}

}  // namespace antariksa
