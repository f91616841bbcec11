// The face through which a playthrough drives the engine: the program's own, headless, or a
// backend's window, which plays the script as window events.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/host/letterbox.hpp"
#include "platform/host/picture.hpp"

namespace antariksa {

class Engine;

// How a playthrough's input and frames reach the engine. This one hands them to the engine
// directly, headless; a window plays them on screen, as window events.
class ScriptDriver {
 public:
  // Without a writer, `shot` says that this build draws no pictures.
  explicit ScriptDriver(PictureWriter write_picture = {})
      : write_picture_(std::move(write_picture)) {}
  virtual ~ScriptDriver() = default;
  // Window pixels, origin bottom left; the window is the screen unless `set_window` made it
  // larger.
  virtual void set_pointer(Engine& engine, Vec2 position);
  virtual void set_button(Engine& engine, bool held, int button);
  virtual void set_touches(Engine& engine, const std::vector<Vec2>& positions);
  // The `screen` line: the engine's screen is that size, and so is the window, with no bars.
  virtual void set_screen(Engine& engine, Screen screen);
  // The `window` line: a window of that size, the engine's screen its view inside the bars,
  // as a person's window shows the course.
  virtual void set_window(Engine& engine, Screen window);
  // The window and its view as the last `screen` or `window` line left them.
  Letterbox letterbox(Engine& engine) const;
  // Runs one frame of `dt` seconds. False when it cannot: the window was closed.
  virtual bool frame(Engine& engine, float dt);

  // The `shot` line: the engine's frame at `path` through the writer the driver was given.
  // Empty when the picture was written, else one line saying why not.
  std::string shot(Engine& engine, const std::string& path) const;

 private:
  PictureWriter write_picture_;

 protected:
  // Set by a `window` line, cleared by a `screen` line: without one the view is the screen.
  std::optional<Letterbox> window_;
};

}  // namespace antariksa
