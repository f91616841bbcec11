/*
 * Keeps one voice per playing sound and adds the voices into one block of samples. set_playing
 * rebuilds the voices from the current list, carrying over the position of those that go on, and
 * mix moves them forward. Samples are borrowed by pointer, so they must outlive the voices that
 * use them.
 */
#include "backends/sdl/audio_mixer.hpp"

#include <algorithm>

namespace antariksa {

void AudioMixer::set_playing(std::span<const PlayingSound> playing) {
  std::vector<Voice> voices;
  voices.reserve(playing.size());
  for (const PlayingSound& sound : playing) {
    const auto same = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& voice) {
      return voice.sound.source == sound.source && voice.sound.generation == sound.generation &&
             voice.sound.samples == sound.samples;
    });
    const float volume = std::clamp(sound.volume, 0.0f, 1.0f);
    // A new voice takes its full volume as already heard, so its attack is not faded in; a
    // continuing one keeps the volume mix last reached.
    Voice voice = same == voices_.end() ? Voice{sound, 0, volume, false} : *same;
    voice.sound = sound;
    voice.sound.volume = volume;
    voices.push_back(voice);
  }
  voices_ = std::move(voices);
}

void AudioMixer::mix(std::span<float> out) {
  std::fill(out.begin(), out.end(), 0.0f);
  for (Voice& voice : voices_) {
    const std::vector<float>& samples = *voice.sound.samples;
    const float from = voice.heard_volume;
    const float to = voice.sound.volume;
    voice.heard_volume = to;
    if (voice.ended || samples.empty()) continue;
    const float step = out.empty() ? 0 : (to - from) / static_cast<float>(out.size());
    for (size_t i = 0; i < out.size(); ++i) {
      if (voice.position == samples.size()) {
        if (!voice.sound.loop) break;
        voice.position = 0;
      }
      // Counting from i + 1 lands the last sample exactly on the new volume: 0 to 1 over four
      // samples gives 0.25, 0.5, 0.75, 1.
      out[i] += samples[voice.position++] * (from + step * static_cast<float>(i + 1));
    }
    voice.ended = !voice.sound.loop && voice.position == samples.size();
  }
  for (float& sample : out) sample = std::clamp(sample, -1.0f, 1.0f);
}

size_t AudioMixer::sounding() const {
  return static_cast<size_t>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& voice) {
    return !voice.ended && voice.sound.samples && !voice.sound.samples->empty();
  }));
}

}  // namespace antariksa
