// Pictures of what the main camera shows, drawn offscreen and written as PNG files: the
// `shot` command and the playthrough line of the same name. The drawing is the backend's,
// handed to the program as a `PictureWriter`, as the window is handed over as a display.
#pragma once

#include <functional>
#include <string>

namespace antariksa {

class Engine;
struct DrawList;
struct Letterbox;

// Draws the list offscreen at its size and writes it to `path`. Returns an empty string when
// the picture was written, else one line saying why not.
using PictureWriter = std::function<std::string(const DrawList& list, const std::string& path)>;

// Draws the list offscreen and keeps no picture: the check that a frame can be drawn. Returns
// an empty string when it was drawn, else one line saying why not.
using FrameDrawer = std::function<std::string(const DrawList& list)>;

// Draws the engine's frame at its screen size and writes it to `path` through the backend's
// writer, in the window of `box` when one is given (the screen its view). Returns an empty
// string when the picture was written, else one line saying why not.
std::string write_screenshot(Engine& engine, const std::string& path,
                             const PictureWriter& write_picture, const Letterbox* box = nullptr);

}  // namespace antariksa
