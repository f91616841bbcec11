// Pictures of what the main camera shows, drawn offscreen and written as PNG files: the
// `shot` command and the playthrough line of the same name.
#pragma once

#include <memory>
#include <string>

namespace antariksa {

class Engine;

// Draws frames offscreen and keeps no picture, reusing one renderer (and the textures it
// uploaded) while the screen keeps its size: the monkey's check that what it reaches draws.
class FrameCheck {
 public:
  FrameCheck();
  ~FrameCheck();
  FrameCheck(const FrameCheck&) = delete;
  FrameCheck& operator=(const FrameCheck&) = delete;
  // An empty string when the engine's frame was drawn, else one line saying why not.
  std::string draw(Engine& engine);

 private:
  struct Renderer;
  std::unique_ptr<Renderer> renderer_;
};

// Draws the engine's frame at its screen size and writes it to `path`. Returns an empty
// string when the picture was written, else one line saying why not.
std::string write_screenshot(Engine& engine, const std::string& path);

}  // namespace antariksa
