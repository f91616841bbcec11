// Pictures of what the main camera shows, drawn offscreen and written as PNG files: the
// `shot` command and the playthrough line of the same name.
#pragma once

#include <string>

namespace antariksa {

class Engine;

// Draws the engine's frame at its screen size and writes it to `path`. Returns an empty
// string when the picture was written, else one line saying why not.
std::string write_screenshot(Engine& engine, const std::string& path);

}  // namespace antariksa
