// Feeds arbitrary bytes to the scene-folder reader as up to four files (split at lines holding
// only "---"), registers the folder and opens every scene it took, which must never crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "app/components.hpp"
#include "platform/engine.hpp"
#include "platform/data/scene_file.hpp"
#include "platform/services/services.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path& folder() {
  static const fs::path path =
      fs::temp_directory_path() / ("antariksa-fuzz-scenes-" + std::to_string(::getpid()));
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fs::remove_all(folder());
  fs::create_directories(folder());
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  for (char name = 'a'; name <= 'd' && !rest.empty(); ++name) {
    const size_t cut = rest.find("\n---\n");
    const std::string_view text = rest.substr(0, cut);
    std::ofstream(folder() / (std::string(1, name) + ".json"), std::ios::binary)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 5);
  }
  antariksa::Engine engine{antariksa::sandbox_services};
  antariksa::register_components(engine.registry());
  for (const antariksa::SceneProblem& problem :
       antariksa::register_scene_folder(engine, folder())) {
    (void)problem.text();
  }
  // Each scene the folder holds, opened and run for a few frames.
  for (const antariksa::SceneDocument& scene : antariksa::read_scene_folder(folder()).scenes) {
    if (!engine.has_scene(scene.name)) continue;
    engine.open_scene(scene.name);
    for (int frame = 0; frame < 3; ++frame) engine.step(1.0f / 60);
  }
  return 0;
}
