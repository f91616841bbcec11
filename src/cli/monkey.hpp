// `antariksa monkey`: random taps, drags, pinches, typing and back presses over the whole course,
// moving between scenes as a child would, to find what no playthrough thought of.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "cli/playthrough.hpp"
#include "platform/host/picture.hpp"

namespace antariksa {

struct MonkeyOptions {
  int64_t frames = 10'000;
  int64_t draw_every = 0;  // draws every this many frames offscreen with `draw`; 0: never
  FrameDrawer draw;
  uint32_t seed = 0;
  float dt = 1.0f / 60;
};

// Plays on engines that `start` makes (a new one whenever the course quits, as a child
// reopens the app). It fails on any report on the diagnostics channel (an author mistake of
// the course), on a score ("skor") below 0 and on a frame that cannot be drawn (when asked to
// draw), and then prints the seed and the last inputs
// in script notation to `report`. Returns 0 when nothing went wrong, 2 when the course has no
// start-up scene it can open (a scene error), else 1.
int run_monkey(const ProgramStart& start, const MonkeyOptions& options, std::ostream& out,
               std::ostream& report);

}  // namespace antariksa
