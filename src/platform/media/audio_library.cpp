/*
 * Serves samples from two tables: clips the program makes, and sound files held by weak pointer.
 * file_clip must have loaded a file before samples can find it, and the shared pointer its caller
 * holds is what keeps it there. Each sound keeps its samples at one rate and makes them again when
 * another is asked for.
 */
#include "platform/media/audio_library.hpp"

#include <algorithm>

namespace antariksa {

SoundClip::SoundClip(DecodedSound sound)
    : seconds_(static_cast<float>(sound.seconds)),
      rate_(sound.rate),
      samples_(std::make_shared<const std::vector<float>>(std::move(sound.samples))) {}

SampleBuffer SoundClip::samples(int rate) const {
  if (rate != rate_) {
    // Buffers given out earlier stay valid, since the new one only replaces this clip's pointer.
    samples_ = std::make_shared<const std::vector<float>>(resampled(*samples_, rate_, rate));
    rate_ = rate;
  }
  return samples_;
}

SampleBuffer AudioLibrary::samples(const std::string& clip, int rate) {
  if (auto found = files_.find(clip); found != files_.end()) {
    const std::shared_ptr<const SoundClip> file = found->second.lock();
    // A name in the file table is settled here: once its last holder is gone it yields null,
    // without a look at the made clips.
    return file ? file->samples(rate) : nullptr;
  }
  auto found = clips_.find(clip);
  if (found == clips_.end() || !found->second.samples) return nullptr;
  Clip& made = found->second;
  if (!made.made || made.made_rate != rate) {
    made.made = std::make_shared<const std::vector<float>>(made.samples(rate));
    made.made_rate = rate;
  }
  return made.made;
}

std::string AudioLibrary::sounding_names() const {
  std::string names;
  for (const std::string& name : order_) {
    // A clip given only a length has no samples and is left out.
    if (clips_.at(name).samples) names += (names.empty() ? "" : ", ") + name;
  }
  return names;
}

std::shared_ptr<const SoundClip> AudioLibrary::file_clip(const std::string& name,
                                                         std::string& problem) {
  problem.clear();
  if (auto held = files_.find(name); held != files_.end()) {
    // An expired entry falls through, and the file is read again.
    if (std::shared_ptr<const SoundClip> clip = held->second.lock()) return clip;
  }
  const std::optional<SoundFormat> format = sound_format(name);
  if (!format) {
    problem = "is not a sound file this program plays: its name ends in neither .wav nor .ogg";
    return nullptr;
  }
  if (!reader_) {
    problem = "cannot be read: this run reads no files";
    return nullptr;
  }
  FileRead read = reader_(name, kMaxSoundFileBytes);
  if (!read.problem.empty()) {
    problem = "cannot be read: " + read.problem;
    return nullptr;
  }
  // Counts attempts, so a file that fails to decode is counted too.
  ++decodes_;
  DecodedSound sound = decode_sound(*format, read.bytes);
  if (!sound.problem.empty()) {
    problem = "cannot be played: " + sound.problem;
    return nullptr;
  }
  // Files no source holds any more are forgotten, so that the table stays as small as the
  // sounds in use.
  std::erase_if(files_, [](const auto& entry) { return entry.second.expired(); });
  auto clip = std::make_shared<const SoundClip>(std::move(sound));
  files_[name] = clip;
  return clip;
}

}  // namespace antariksa
