// Feeds arbitrary bytes to the playthrough parser, which must report bad lines and never
// crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "cli/playthrough.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<antariksa::ScriptProblem> problems;
  const antariksa::Script script = antariksa::parse_script(
      "fuzz.play", std::string_view(reinterpret_cast<const char*>(data), size), problems);
  for (const antariksa::ScriptProblem& problem : problems) (void)problem.text();
  (void)script;
  return 0;
}
