// The linter's checks of the sounds that scene files name: every field marked as a sound
// names a sound the program makes, or a sound file in the scene folder that plays.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/file_source.hpp"
#include "platform/data/scene_file.hpp"
#include "platform/media/audio_library.hpp"

namespace antariksa {

class SoundCheck {
 public:
  // `made` knows the sounds the program makes; files are read from the course's `files`.
  SoundCheck(const AudioLibrary& made, std::shared_ptr<const FileSource> files);

  // Adds a problem for each sound field of the component that names no sound it can play: a
  // sound the program does not make, a file that is missing, cannot be read or leads out of
  // the folder, has an ending other than .wav or .ogg, does not decode or lasts too long.
  void run(const BuiltComponent& built, const std::string& file,
           std::vector<SceneProblem>& problems);

 private:
  // Why the clip cannot play; empty when it can. Each file is decoded once per check.
  const std::string& problem(const std::string& clip);

  const AudioLibrary& made_;
  AudioLibrary files_;
  std::map<std::string, std::string> problems_;
  std::vector<std::shared_ptr<const SoundClip>> held_;
};

}  // namespace antariksa
