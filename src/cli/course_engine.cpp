/*
 * Assembles an engine in a fixed order: services, screen, the sink for reports, preferences,
 * component types, sounds and finally the scenes. The scenes are either registered whole, or only
 * the first one is, with the reading of the others put off. In the second case one shared object
 * holds the unread part, and both the engine's request for an unknown scene and the caller's
 * `read_rest` go through it, so the files are read once at most.
 */
#include "cli/course_engine.hpp"

#include <utility>

#include "app/components.hpp"
#include "app/sounds.hpp"

namespace antariksa {

namespace {

// The course's files after the first scene's, read once, whoever asks first.
class RestOfCourse {
 public:
  RestOfCourse(std::function<std::vector<SceneProblem>()> read, std::ostream* reports)
      : unread_(std::move(read)), reports_(reports) {}

  // Whether none of its files was refused.
  bool read() {
    if (unread_) {
      // The function is taken out of `unread_` before it runs, so a second call, even one made
      // during the reading, skips this block and gets the answer in `usable_`.
      const std::vector<SceneProblem> problems = std::exchange(unread_, nullptr)();
      if (reports_) {
        for (const SceneProblem& problem : problems) *reports_ << problem.text() << '\n';
      }
      usable_ = problems.empty();
    }
    return usable_;
  }

 private:
  std::function<std::vector<SceneProblem>()> unread_;
  std::ostream* reports_;
  bool usable_ = true;
};

}  // namespace

void PrefsPlace::open(Preferences& prefs) const {
  if (file) {
    prefs.open(*file);
  } else {
    prefs.open_in_memory(memory);
  }
}

void read_sound_files(AudioLibrary& library, std::shared_ptr<const FileSource> files,
                      std::string scenes) {
  // The closure owns its share of the source and its own copy of the folder name, because the
  // library calls it long after this function has returned.
  library.read_files_with([files = std::move(files), scenes = std::move(scenes)](
                              const std::string& name, size_t limit) {
    AudioLibrary::FileRead read;
    if (const std::optional<FileProblem> problem =
            files->read(name_in(scenes, name), limit, read.bytes)) {
      read.problem = problem->reason;
    }
    return read;
  });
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
    // The sink keeps a reference to the stream, so the stream behind `setup.reports` must live as
    // long as the engine reports anything.
    engine.diagnostics().set_sink([&err = *setup.reports](const std::string& line) {
      err << line << '\n';
    });
  }
  if (setup.prefs) setup.prefs->open(engine.prefs());
  register_components(engine.registry());
  register_sounds(engine.audio());
  if (!setup.course) return built;
  read_sound_files(engine.audio(), engine.services().files, setup.course->scenes);
  if (setup.first_scene.empty()) {
    built.problems = register_scene_folder(engine, *engine.services().files, setup.course->scenes);
    return built;
  }
  FirstScene first = register_first_scene(engine, engine.services().files, setup.course->scenes,
                                          setup.first_scene);
  built.problems = std::move(first.problems);
  // With nothing left to read, `read_rest` keeps its default, which answers true even when
  // `problems` holds entries.
  if (!first.rest) return built;
  auto rest = std::make_shared<RestOfCourse>(std::move(first.rest), setup.reports);
  engine.on_unknown_scene([rest] { rest->read(); });
  built.read_rest = [rest] { return rest->read(); };
  return built;
}

}  // namespace antariksa
