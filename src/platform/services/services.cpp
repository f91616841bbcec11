#include "platform/services/services.hpp"

#include "platform/input/input.hpp"

namespace antariksa {

Services sandbox_services(Engine& engine) {
  Services services;
  services.prefs = std::make_unique<Preferences>(engine.diagnostics());
  services.audio = std::make_unique<AudioLibrary>();
  services.browser = std::make_unique<RecordingBrowser>();
  services.clock = std::make_unique<WallClock>();
  services.ads = sandbox_ads(engine);
  services.pictures = std::make_unique<PictureFiles>(nullptr);
  return services;
}

PictureReader course_file_reader(std::shared_ptr<const FileSource> files, std::string folder) {
  return [files = std::move(files), folder = std::move(folder)](
             std::string_view name, size_t limit, std::string& bytes) -> std::optional<std::string> {
    const std::string full = name_in(folder, name);
    const std::optional<FileProblem> problem = files->read(full, limit, bytes);
    if (!problem) return std::nullopt;
    return "cannot read " + files->shown(full) + ": " + problem->reason;
  };
}

std::unique_ptr<PictureFiles> picture_files(std::shared_ptr<const FileSource> files,
                                            std::string folder) {
  return std::make_unique<PictureFiles>(course_file_reader(std::move(files), std::move(folder)));
}

std::unique_ptr<SandboxAds> sandbox_ads(Engine& engine) {
  return std::make_unique<SandboxAds>(
      [&engine](std::function<void()> action) { engine.post(std::move(action)); },
      [&engine] { return engine.unscaled_time(); });
}

void add_service_hooks(Engine& engine) {
  engine.add_frame_hook(FramePoint::InputTaken, [&engine] {
    // A phone may stop an application in the background without a word: what is stored goes
    // to the file before anything else of the frame.
    if (engine.input().went_to_background()) engine.prefs().save();
  });
  engine.add_frame_hook(FramePoint::InputTaken, [&engine] {
    if (engine.input().went_to_background()) engine.ads().app_state_changed(AppState::Background);
    if (engine.input().came_to_foreground()) engine.ads().app_state_changed(AppState::Foreground);
  });
  engine.add_frame_hook(FramePoint::BeforeQueue,
                        [&engine] { engine.ads().frame(engine.unscaled_time()); });
  engine.add_frame_hook(FramePoint::End, [&engine] { engine.prefs().save(); });
}

}  // namespace antariksa
