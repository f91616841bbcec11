/*
 * Collects the audio sources that are playing at this moment into a list for a backend, in the
 * order the engine gives its live components, after dropping the previous entries.
 */
#include "platform/media/audio_list.hpp"

#include "platform/core/engine.hpp"
#include "platform/media/audio_source.hpp"

namespace antariksa {

void build_audio_list(Engine& engine, AudioList& out) {
  out.entries.clear();
  for (Component* component : engine.live_components()) {
    const auto* source = dynamic_cast<const AudioSource*>(component);
    if (!source || !source->is_playing()) continue;
    out.entries.push_back(
        {source, source->clip, source->volume, source->loop, source->generation()});
  }
}

}  // namespace antariksa
