// Feeds arbitrary bytes to the scene-file loader as one scene and, when it builds, opens it,
// runs a frame and draws what the camera shows offscreen at a small size: whatever geometry,
// text and clips a scene holds must reach the renderer without crashing it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "draw_scene.hpp"
#include "platform/data/scene_file.hpp"
#include "platform/services/services.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  antariksa::SceneProblem problem;
  const auto scene = std::make_shared<const antariksa::SceneDocument>(
      antariksa::parse_scene("fuzz.json", text, problem));
  if (!problem.reason.empty()) return 0;
  antariksa::Engine engine{antariksa::sandbox_services};
  antariksa::draw_scene_offscreen(engine, scene);
  return 0;
}
