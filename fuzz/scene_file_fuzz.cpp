// Feeds arbitrary bytes to the scene-file loader, which must refuse them or build them and
// never crash, leak or read out of bounds, and must read them as the general JSON parser does.
#include <cstddef>
#include <cstdint>
#include <string>

#include "../tests/platform/declare/json_document_compare.hpp"
#include "../tests/platform/data/scene_fixtures.hpp"
#include "app/components.hpp"
#include "platform/data/scene_file.hpp"
#include "platform/services/services.hpp"

namespace {

// Every component of the application, and test types that hold every kind of field.
antariksa::Engine& engine() {
  static antariksa::Engine engine{antariksa::sandbox_services};
  static const bool registered = [] {
    antariksa::register_components(engine.registry());
    antariksa::samples::register_samples(engine.registry());
    return true;
  }();
  (void)registered;
  return engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The scene document reader must take the texts the general parser takes, and no others.
  if (const std::string differs = antariksa::disagreement(text); !differs.empty()) {
    __builtin_trap();
  }
  antariksa::SceneProblem problem;
  const antariksa::SceneDocument scene = antariksa::parse_scene("fuzz.json", text, problem);
  if (!problem.reason.empty()) return 0;
  const antariksa::BuiltScene built = antariksa::check_scene(engine(), scene);
  for (const antariksa::SceneProblem& found : built.problems) (void)found.text();
  return 0;
}
