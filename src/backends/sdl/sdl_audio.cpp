/*
 * Plays the engine's sounds on one SDL device, with two threads at work. The frame's thread calls
 * update(), which turns the audio list into mixer entries that point at samples; SDL's audio
 * thread calls fill(), which mixes them into the device's buffer. The mixer is the state they
 * share, so the frame's side touches it only under the device lock.
 */
#include "backends/sdl/sdl_audio.hpp"

#include <SDL.h>

#include <span>

#include "backends/sdl/quiet_stderr.hpp"
#include "platform/declare/author_mistake.hpp"
#include "platform/engine.hpp"
#include "platform/media/audio_library.hpp"

namespace antariksa {

namespace {

constexpr int kWantedRate = 48000;
// About 20 ms at 48 kHz: a click follows the press without a noticeable delay.
constexpr uint16_t kBufferFrames = 1024;

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open(std::string& why) {
  const QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = SDL_GetError();
    return nullptr;
  }
  // From here on the destructor balances SDL_InitSubSystem(), also when the device does not open.
  std::unique_ptr<SdlAudio> audio(new SdlAudio());
  SDL_AudioSpec wanted{};
  wanted.freq = kWantedRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = kBufferFrames;
  wanted.callback = &SdlAudio::fill;
  wanted.userdata = audio.get();
  SDL_AudioSpec obtained{};
  // SDL converts the format and the channels; the sounds are made at the device's own rate.
  audio->device_ =
      SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (audio->device_ == 0) {
    why = SDL_GetError();
    return nullptr;
  }
  audio->rate_ = obtained.freq;
  // SDL opens a device paused; the callback starts only with this call.
  SDL_PauseAudioDevice(audio->device_, 0);
  return audio;
}

SdlAudio::~SdlAudio() {
  // Closing comes first because it ends the callback, which reads mixer_ until then.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::fill(void* self, uint8_t* stream, int bytes) {
  auto& audio = *static_cast<SdlAudio*>(self);
  // SDL counts the buffer in bytes: 4096 bytes are 1024 mono float samples.
  audio.mixer_.mix({reinterpret_cast<float*>(stream), static_cast<size_t>(bytes) / sizeof(float)});
}

size_t SdlAudio::sounding() {
  SDL_LockAudioDevice(device_);
  const size_t count = mixer_.sounding();
  SDL_UnlockAudioDevice(device_);
  return count;
}

void SdlAudio::update(Engine& engine) {
  build_audio_list(engine, list_);
  playing_.clear();
  for (const AudioEntry& entry : list_.entries) {
    SampleBuffer samples = engine.audio().samples(entry.clip, rate_);
    if (!samples || samples->empty()) {
      if (unknown_.insert(entry.clip).second) {
        report_mistake(*entry.source, "plays \"" + entry.clip +
                                          "\", a sound the program does not make (it makes " +
                                          engine.audio().sounding_names() + ")");
      }
      continue;
    }
    // The mixer gets a bare pointer; next_held_ keeps the buffer behind it alive.
    playing_.push_back({entry.source, entry.generation, samples.get(), entry.volume, entry.loop});
    next_held_.push_back(std::move(samples));
  }
  // Only the hand-over is locked, so the callback never waits for the lookups above.
  SDL_LockAudioDevice(device_);
  mixer_.set_playing(playing_);
  SDL_UnlockAudioDevice(device_);
  // What the mixer no longer plays is let go now; both lists keep their memory.
  std::swap(held_, next_held_);
  next_held_.clear();
}

}  // namespace antariksa
