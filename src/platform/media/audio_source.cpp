#include "platform/media/audio_source.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/media/audio_library.hpp"
#include "platform/declare/registry.hpp"

namespace antariksa {

void AudioSource::describe(TypeBuilder<AudioSource>& type) {
  type.summary("plays a sound clip at a volume, once or looping")
      .field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .field("loop", &AudioSource::loop)
      .field("play_on_awake", &AudioSource::play_on_awake)
      .op("play", &AudioSource::play)
      .op("stop", &AudioSource::stop);
}

void AudioSource::play() {
  // Awake runs before the component counts as enabled, so ask the object.
  if (!object().active_in_hierarchy()) {
    engine().report("audio source on inactive \"" + object().path() + "\" was not played");
    return;
  }
  playing_ = true;
  started_at_ = engine().unscaled_time();
  ++generation_;
}

void AudioSource::stop() { playing_ = false; }

double AudioSource::playing_for() const { return engine().unscaled_time() - started_at_; }

bool AudioSource::is_playing() const {
  if (!playing_ || clip.empty()) return false;
  return loop || playing_for() < engine().audio().length(clip);
}

void AudioSource::awake() {
  if (play_on_awake) play();
}

void AudioSource::on_disable() { stop(); }

}  // namespace antariksa
