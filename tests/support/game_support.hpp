// What the games' tests set up alike: the sound a game plays when a question closes.
#pragma once

#include "games/question.hpp"
#include "platform/engine.hpp"
#include "platform/media/audio_source.hpp"

namespace antariksa {

// The object the games look up by name to play the sweep of a closing question.
inline AudioSource& add_flip_sound(Engine& engine) {
  AudioSource& flip = engine.create(kFlipSound).add<AudioSource>();
  flip.clip = "flip";
  return flip;
}

}  // namespace antariksa
