// The one place a course's engine is built, for every command of the program and for the
// tests and benchmarks that run the course: the services, every component type, the sounds
// and the course's scenes.
#pragma once

#include <filesystem>
#include <functional>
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
  // The scene a start opens first. When it is named, only its file is read and checked before
  // the engine is handed over, and the rest of the course when the engine first asks for
  // another scene or `CourseEngine::read_rest` is called; when empty, the whole course now.
  std::string first_scene = {};
};

struct CourseEngine {
  std::unique_ptr<Engine> engine;
  std::vector<SceneProblem> problems;  // why scene files of the course were refused
  // Reads and checks the rest of the course now if it has not been read yet, printing the
  // problems of its files on the setup's `reports` (as the engine does when it needs the
  // rest); whether none of them was refused.
  std::function<bool()> read_rest = [] { return true; };
};

CourseEngine course_engine(const CourseSetup& setup);

// The sound files that audio sources name are read from the folder `scenes` of `files`.
void read_sound_files(AudioLibrary& library, std::shared_ptr<const FileSource> files,
                      std::string scenes);

}  // namespace antariksa
