// Feeds arbitrary bytes as a picture file that a scene's image, sprite and mesh name, and draws
// the scene offscreen: the header reader, the checks and the decoders must meet any file
// without crashing, hanging or holding memory without bound. The first byte picks the format
// the file's name says.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/components.hpp"
#include "backends/sdl/offscreen.hpp"
#include "platform/data/scene_file.hpp"
#include "platform/media/draw_list.hpp"
#include "platform/services/services.hpp"

namespace {

// One file, held in memory, in a source of its own.
class OneFile final : public antariksa::FileSource {
 public:
  OneFile(std::string name, std::string bytes) : name_(std::move(name)), bytes_(std::move(bytes)) {}
  antariksa::FileListing list(std::string_view, std::string_view) const override { return {}; }
  std::optional<antariksa::FileProblem> read(std::string_view name, size_t limit,
                                             std::string& text) const override {
    text.clear();
    if (name != name_) return antariksa::FileProblem{antariksa::FileProblem::Kind::Missing, "none"};
    if (bytes_.size() > limit) return antariksa::FileProblem{antariksa::FileProblem::Kind::TooLarge, "large"};
    text = bytes_;
    return std::nullopt;
  }
  std::string shown(std::string_view name) const override { return std::string(name); }

 private:
  std::string name_, bytes_;
};

constexpr const char* kScene = R"({"scene": "f", "objects": [
  {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "camera"}]},
  {"name": "sprite", "components": [{"type": "sprite", "picture": "gambar/f.EXT"}]},
  {"name": "mesh", "position": [3, 0, 0], "components": [{"type": "mesh", "texture": "gambar/f.EXT"}]},
  {"name": "Canvas", "children": [{"name": "panel", "components": [
    {"type": "rect", "size": [4, 3, 0]},
    {"type": "image", "picture": "gambar/f.EXT", "slice": [3, 3, 3, 3]}]}]}]})";

}  // namespace

// SDL keeps what it allocates for its first error and its first log line for the life of the
// program; made here, before any input, it is not taken for an input's leak. The one line a
// file that does not decode logs is of no use a million times over, so the log goes nowhere.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SDL_LogSetOutputFunction([](void*, int, SDL_LogPriority, const char*) {}, nullptr);
  SDL_SetError("%s", "");
  SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "%s", "");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const char* const kExtensions[] = {"png", "jpg", "svg"};
  const std::string extension = kExtensions[data[0] % 3];
  std::string scene_text = kScene;
  for (size_t at; (at = scene_text.find("EXT")) != std::string::npos;) {
    scene_text.replace(at, 3, extension);
  }
  antariksa::SceneProblem problem;
  const auto scene = std::make_shared<const antariksa::SceneDocument>(
      antariksa::parse_scene("f.json", scene_text, problem));
  const auto files = std::make_shared<const OneFile>(
      "gambar/f." + extension, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  antariksa::Engine engine{[&files](antariksa::Engine& target) {
    antariksa::Services services = antariksa::sandbox_services(target);
    services.files = files;
    services.pictures = antariksa::picture_files(files, "");
    return services;
  }};
  antariksa::register_components(engine.registry());
  engine.screen() = {64, 48};
  engine.register_scene(scene->name, [scene](antariksa::Engine& target) {
    return antariksa::build_scene(target, *scene);
  });
  if (!engine.open_scene(scene->name)) return 0;
  engine.step(1.0f / 60);
  antariksa::DrawList list;
  antariksa::build_draw_list(engine, list);
  antariksa::OffscreenRenderer renderer(list.width, list.height);
  if (renderer.ready()) renderer.draw(list);
  return 0;
}
