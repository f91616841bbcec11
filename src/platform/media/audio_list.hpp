// The audio list: every sound the engine's audio sources play in one frame, built beside the
// draw list. A backend plays it, with the samples of the engine's audio library, and needs
// nothing else of the engine.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace antariksa {

class Component;
class Engine;

struct AudioEntry {
  const Component* source = nullptr;  // which source plays: compared, and named in messages
  std::string clip;
  float volume = 1.0f;  // 0 to 1
  bool loop = false;
  uint64_t generation = 0;  // goes up with every play: the clip starts afresh
};

struct AudioList {
  std::vector<AudioEntry> entries;  // in tree order
};

// Fills `out` with every enabled audio source that plays now. `out` keeps its memory from
// frame to frame.
void build_audio_list(Engine& engine, AudioList& out);

}  // namespace antariksa
