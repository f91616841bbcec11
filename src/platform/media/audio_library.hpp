// The sound clips by the names that audio sources give: the sounds the program makes, and the
// sound files of the course. The engine needs their lengths headless; a backend plays their
// samples. A made clip the library lacks lasts `unknown_length` and has no samples.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/media/sound_file.hpp"

namespace antariksa {

using SampleBuffer = std::shared_ptr<const std::vector<float>>;

// A sound decoded from a file of the course, shared by every source that names the file and
// released with the last of them.
class SoundClip {
 public:
  explicit SoundClip(DecodedSound sound);
  float seconds() const { return seconds_; }
  // The samples at `rate`, made from the file's own rate the first time they are asked for at
  // another; one copy is kept, at the rate last asked for, since a device has one rate.
  SampleBuffer samples(int rate) const;

 private:
  float seconds_;
  mutable int rate_;
  mutable SampleBuffer samples_;
};

class AudioLibrary {
 public:
  // Mono samples between -1 and 1, at `rate` per second.
  using Samples = std::function<std::vector<float>(int rate)>;

  // A file of the course by its name in the scenes folder: its bytes, read with at most
  // `limit` of them, or why it could not be read.
  struct FileRead {
    std::string bytes;
    std::string problem;  // empty when read
  };
  using FileReader = std::function<FileRead(const std::string& name, size_t limit)>;

  void set_length(std::string clip, float seconds) {
    clip_entry(std::move(clip)).seconds = seconds;
  }
  void add_clip(std::string clip, float seconds, Samples samples) {
    Clip& entry = clip_entry(std::move(clip));
    entry.seconds = seconds;
    entry.samples = std::move(samples);
  }
  // Clips the library does not make last `unknown_length` seconds; a file's length is its
  // clip's own (`file_clip`).
  float length(const std::string& clip) const {
    auto found = clips_.find(clip);
    return found == clips_.end() ? unknown_length : found->second.seconds;
  }
  bool makes(const std::string& clip) const { return clips_.contains(clip); }
  // The clip's samples at `rate`: a made clip's, or a file's that some source holds; none for
  // a clip that has none. A made clip is made once per rate and kept.
  SampleBuffer samples(const std::string& clip, int rate);
  // The clips that have samples, joined by ", " in the order they were added, for messages.
  std::string sounding_names() const;
  float unknown_length = 1.0f;

  // Where sound files are read from; without a reader no file is found.
  void read_files_with(FileReader reader) { reader_ = std::move(reader); }
  // The sound of the file `name`: read and decoded the first time, then shared with every
  // holder until the last lets it go. Null, with `problem` saying why in words that follow the
  // file's name, when it cannot be read or decoded.
  std::shared_ptr<const SoundClip> file_clip(const std::string& name, std::string& problem);
  // How many files have been decoded, for tests and benchmarks to see that sharing works.
  size_t decodes() const { return decodes_; }

 private:
  struct Clip {
    float seconds = 0;
    Samples samples;
    SampleBuffer made;  // at `made_rate`
    int made_rate = 0;
  };
  Clip& clip_entry(std::string clip) {
    auto [at, added] = clips_.try_emplace(clip);
    if (added) order_.push_back(std::move(clip));
    return at->second;
  }

  std::unordered_map<std::string, Clip> clips_;
  std::vector<std::string> order_;
  FileReader reader_;
  std::unordered_map<std::string, std::weak_ptr<const SoundClip>> files_;
  size_t decodes_ = 0;
};

}  // namespace antariksa
