/*
 * Tracks whether a sound is playing by the clock alone: play notes the start time, and is_playing
 * compares the time since then with the clip's length, so no update is needed to end a sound. A
 * file's length comes from the decoded clip this source holds, which fetch_clip must have obtained
 * first.
 */
#include "platform/media/audio_source.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/declare/author_mistake.hpp"
#include "platform/declare/registry.hpp"
#include "platform/media/audio_library.hpp"

namespace antariksa {

void AudioSource::describe(TypeBuilder<AudioSource>& type) {
  type.summary("plays a sound clip at a volume, once or looping")
      .field("clip", &AudioSource::clip)
      .sound()
      .field("volume", &AudioSource::volume)
      .field("loop", &AudioSource::loop)
      .field("play_on_awake", &AudioSource::play_on_awake)
      .op("play", &AudioSource::play)
      .op("stop", &AudioSource::stop)
      .prepare(&AudioSource::fetch_clip);
}

void AudioSource::fetch_clip() {
  if (clip == file_name_) return;
  // Noted before the attempt, so that a file that fails is not read and reported again at each
  // play.
  file_name_ = clip;
  file_.reset();
  if (clip.empty() || !names_sound_file(clip)) return;
  std::string problem;
  file_ = engine().audio().file_clip(clip, problem);
  if (!file_) report_mistake(*this, "its clip \"" + clip + "\" " + problem + "; it stays silent");
}

std::optional<float> AudioSource::clip_length() const {
  if (!names_sound_file(clip)) return engine().audio().length(clip);
  // After `clip` changes, the held file is still the old one until the next fetch, and its length
  // must not be used.
  if (file_ && file_name_ == clip) return file_->seconds();
  return std::nullopt;
}

void AudioSource::play() {
  // Awake runs before the component counts as enabled, so ask the object.
  if (!object().active_in_hierarchy()) {
    engine().report("audio source on inactive \"" + object().path() + "\" was not played");
    return;
  }
  fetch_clip();
  playing_ = true;
  started_at_ = engine().unscaled_time();
  ++generation_;
}

void AudioSource::stop() { playing_ = false; }

double AudioSource::playing_for() const { return engine().unscaled_time() - started_at_; }

bool AudioSource::is_playing() const {
  if (!playing_ || clip.empty()) return false;
  const std::optional<float> length = clip_length();
  // A 2 s clip that does not loop stops counting as playing at 2.0 s, though `playing_` stays set.
  return length && (loop || playing_for() < *length);
}

void AudioSource::awake() {
  if (play_on_awake) play();
}

void AudioSource::on_disable() { stop(); }

}  // namespace antariksa
