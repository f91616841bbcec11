// Feeds arbitrary bytes as the sound file that a scene's audio source names (a WAV file when
// the first byte is 'w', else an Ogg Vorbis file): the scene is built, which reads and decodes
// the file, it plays for a few frames, and its samples are made at a device's rate, as a
// backend asks for them. Whatever a file holds must end as a sound or as one report, with
// bounded memory and time.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/components.hpp"
#include "platform/data/scene_file.hpp"
#include "platform/media/audio_library.hpp"
#include "platform/services/services.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string clip = data[0] == 'w' ? "suara/fuzz.wav" : "suara/fuzz.ogg";
  std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  antariksa::SceneProblem problem;
  const auto scene = std::make_shared<const antariksa::SceneDocument>(
      antariksa::parse_scene("fuzz.json",
                             R"({"scene": "fuzz", "objects": [{"name": "suara", "components": [
          {"type": "audio_source", "clip": ")" +
                                 clip + R"(", "play_on_awake": true}]}]})",
                             problem));
  antariksa::Engine engine{antariksa::sandbox_services};
  antariksa::register_components(engine.registry());
  engine.audio().read_files_with([&bytes](const std::string&, size_t) {
    return antariksa::AudioLibrary::FileRead{bytes, {}};
  });
  engine.register_scene("fuzz", [scene](antariksa::Engine& target) {
    return antariksa::build_scene(target, *scene);
  });
  if (!engine.open_scene("fuzz")) return 0;
  for (int frame = 0; frame < 3; ++frame) engine.step(1.0f / 60);
  engine.audio().samples(clip, 48000);
  return 0;
}
