/*
 * Holds the steps that the games use to reward, to sound and to close a question. Each works on
 * what the caller passes in and keeps no state here; the score itself lives in the preferences.
 */
#include "games/question.hpp"

#include <algorithm>
#include <string>

#include "keys/preference_keys.hpp"
#include "platform/declare/author_mistake.hpp"
#include "platform/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/media/audio_source.hpp"

namespace antariksa {

void raise_score(Preferences& prefs, int32_t points) {
  // Added in 64 bits first: 25 points on a score 10 below INT32_MAX would overflow in 32 bits, but
  // here the sum is cut to INT32_MAX.
  const int64_t raised = int64_t{prefs.get_int(kScore)} + points;
  prefs.set_int(kScore, static_cast<int32_t>(std::min<int64_t>(raised, INT32_MAX)));
}

void play_flip_sound(const Component& closer) {
  Object* flip = closer.engine().find(kFlipSound);
  if (!flip) return;
  if (auto* source = flip->get<AudioSource>()) {
    source->play();
  } else {
    report_mistake(closer, "\"sound flip\" has no audio source");
  }
}

void switch_off_question(const Component& closer, const Ref<Object>& question, const char* field) {
  if (question) {
    question->set_active(false);
  } else {
    report_mistake(closer, std::string(field) + " is empty; no question was closed");
  }
}

void play_if_set(const Ref<AudioSource>& sound) {
  if (sound) sound->play();
}

}  // namespace antariksa
