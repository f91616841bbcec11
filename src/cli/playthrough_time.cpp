// Playthrough commands that pass time: frames, waits, the time scale and the wall clock.
#include "cli/playthrough_commands.hpp"

#include <cmath>
#include <cstdint>
#include <string>

namespace antariksa {

// The count is unsigned, so the upper bound is the one limit to check here, and 0 frames is
// accepted. A Refusal is thrown while the line is being read, before there is any action to run.
ScriptAction read_frames(Words& words) {
  const auto count = words.whole<uint32_t>("the number of frames");
  if (count > kMostFrames) {
    throw Refusal{"the number of frames can be at most " + std::to_string(kMostFrames)};
  }
  return [count](ScriptRun& run) { run.frames(count); };
}

ScriptAction read_wait(Words& words) {
  const float seconds = words.real("the seconds");
  if (seconds < 0) throw Refusal{"the seconds cannot be negative"};
  if (seconds > kLongestWait) {
    throw Refusal{"the seconds can be at most " + number_text(kLongestWait)};
  }
  return [seconds](ScriptRun& run) { run.wait(seconds); };
}

ScriptAction read_timescale(Words& words) {
  const float scale = words.real("the time scale");
  // Zero passes this check; a scale below zero is refused.
  if (scale < 0) throw Refusal{"the time scale cannot be negative"};
  return [scale](ScriptRun& run) { run.engine().set_time_scale(scale); };
}

ScriptAction read_clock(Words& words) {
  const double hours = parse_double(words.word("the hours"), "the hours");
  if (std::fabs(hours) > kMostClockHours) {
    throw Refusal{"the hours can be at most " + std::to_string(static_cast<int64_t>(kMostClockHours)) +
                  " either way (a hundred years)"};
  }
  // The hours may be a fraction or negative, and the clock moves by whole seconds, rounded to the
  // nearest: 1.5 hours gives 5400, -0.5 gives -1800, and 0.0001 (0.36 seconds) gives 0.
  const auto seconds = static_cast<int64_t>(std::llround(hours * 3600));
  return [seconds](ScriptRun& run) { run.move_clock(seconds); };
}

}  // namespace antariksa
