// When the environment variable ANTARIKSA_FIRST_FRAME_FILE names a file, the moment a run's
// first frame is done (headless: stepped; in a window: presented on the screen) is written in
// it, in nanoseconds of the wall clock since 1970, so that bench/start-up can time a start to
// its first frame rather than to the program's exit.
#pragma once

namespace antariksa {

// Writes the moment the first time it is called in the process; later calls do nothing.
void mark_first_frame();

}  // namespace antariksa
