// What the learning games share: the score they change, the flip sound that marks the closing
// of a question, and where the pointer is in the world.
#pragma once

#include <cstdint>

#include "platform/core/math.hpp"

namespace antariksa {

class Component;
class Engine;
class Object;
class AudioSource;
class Preferences;
template <class T>
class Ref;

inline constexpr const char* kFlipSound = "sound flip";
// Every question closes this many seconds of scaled time after it is solved or failed.
inline constexpr float kCloseDelay = 1.3f;

// Adds a reward to the score; a score at the top of the 32-bit range stays there rather than
// turning negative.
void raise_score(Preferences& prefs, int32_t points);
// Plays the sound of the active object named "sound flip"; a scene without one stays silent.
void play_flip_sound(const Component& closer);
// Switches off the question panel that `field` of `closer` refers to; an empty field is
// reported instead.
void switch_off_question(const Component& closer, const Ref<Object>& question, const char* field);
// Plays an optional sound; an empty reference plays nothing.
void play_if_set(const Ref<AudioSource>& sound);

}  // namespace antariksa
