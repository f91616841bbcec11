/*
 * Plays a spoken clip on a click, with both the early fetch and the playback going through
 * source(), so they work on the same audio source.
 */
#include "course/read_aloud.hpp"

#include "platform/core/object.hpp"
#include "platform/declare/registry.hpp"
#include "platform/media/audio_source.hpp"

namespace antariksa {

void dengarkan::describe(TypeBuilder<dengarkan>& type) {
  type.summary("a \"Dengarkan\" button: a click plays `clip`, the spoken `teks`")
      .field("clip", &dengarkan::clip)
      .sound()
      .field("teks", &dengarkan::teks)
      .op("putar", &dengarkan::putar)
      .prepare(&dengarkan::ready_source);
}

AudioSource& dengarkan::source() {
  auto* found = object().get<AudioSource>();
  AudioSource& source = found ? *found : object().add<AudioSource>();
  // Assigned on each call, so `clip` replaces whatever clip an existing source held.
  source.clip = clip;
  return source;
}

void dengarkan::ready_source() { source().fetch_clip(); }

void dengarkan::putar() { source().play(); }

void dengarkan::ui_click(const PointerEvent&) { putar(); }

}  // namespace antariksa
