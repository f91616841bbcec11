// The `antariksa` program: runs the course, plays playthrough scripts, checks scene files.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "platform/host/display.hpp"
#include "platform/host/picture.hpp"

namespace antariksa {

// `arguments` leaves out the program's own name. Returns the exit code: 0 when all went well,
// 1 when an expect of a playthrough failed, 2 on a usage, script or scene error. Without
// `open_display` the course and playthroughs run headless; without `write_picture` no
// pictures are written, and without `draw_frame` the monkey cannot draw its frames.
int run_program(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                const DisplayOpener& open_display = {}, const PictureWriter& write_picture = {},
                const FrameDrawer& draw_frame = {});

}  // namespace antariksa
