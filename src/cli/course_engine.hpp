// The one place a course's engine is built, for every command of the program and for the
// tests and benchmarks that run the course: the services, every component type, the sounds
// and the course's scenes.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "cli/program_files.hpp"
#include "platform/data/scene_file.hpp"
#include "platform/engine.hpp"

namespace antariksa {

// Where a run keeps its preferences: the file named, or memory that every start of the
// program in the run shares. Memory rather than a temporary file, so that a run that is killed
// leaves nothing behind on disk, and runs side by side cannot take each other's leftovers.
struct PrefsPlace {
  std::optional<std::filesystem::path> file;
  std::shared_ptr<Preferences::Stored> memory = std::make_shared<Preferences::Stored>();

  void open(Preferences& prefs) const;
};

struct CourseSetup {
  const Course* course = nullptr;  // whose scenes are registered; none: no scenes
  // Where author mistakes are printed as they are reported, from the preference file on.
  std::ostream* reports = nullptr;
  const PrefsPlace* prefs = nullptr;  // none: a store of its own, in memory
  // What the sandbox ad network does; none: its defaults.
  std::optional<SandboxScript> ads = std::nullopt;
  std::optional<Screen> screen = std::nullopt;
};

struct CourseEngine {
  std::unique_ptr<Engine> engine;
  std::vector<SceneProblem> problems;  // why scene files of the course were refused
};

CourseEngine course_engine(const CourseSetup& setup);

// The sound files that audio sources name are read from the folder `scenes` of `files`.
void read_sound_files(AudioLibrary& library, std::shared_ptr<const FileSource> files,
                      std::string scenes);

}  // namespace antariksa
