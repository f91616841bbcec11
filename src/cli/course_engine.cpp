#include "cli/course_engine.hpp"

#include "app/components.hpp"
#include "app/sounds.hpp"

namespace antariksa {

void PrefsPlace::open(Preferences& prefs) const {
  if (file) {
    prefs.open(*file);
  } else {
    prefs.open_in_memory(memory);
  }
}

CourseEngine course_engine(const CourseSetup& setup) {
  CourseEngine built;
  built.engine = std::make_unique<Engine>([&setup](Engine& engine) {
    Services services = sandbox_services(engine);
    if (setup.ads) {
      std::unique_ptr<SandboxAds> ads = sandbox_ads(engine);
      ads->apply(*setup.ads);
      services.ads = std::move(ads);
    }
    if (setup.course) {
      services.files = std::make_shared<FolderSource>(setup.course->files);
      services.pictures = picture_files(services.files, setup.course->scenes);
    }
    return services;
  });
  Engine& engine = *built.engine;
  if (setup.screen) engine.screen() = *setup.screen;
  if (setup.reports) {
    engine.diagnostics().set_sink([&err = *setup.reports](const std::string& line) {
      err << line << '\n';
    });
  }
  if (setup.prefs) setup.prefs->open(engine.prefs());
  register_components(engine.registry());
  register_sounds(engine.audio());
  if (setup.course) {
    built.problems = register_scene_folder(engine, *engine.services().files, setup.course->scenes);
  }
  return built;
}

}  // namespace antariksa
