// Where the program shows the course. The program itself knows no window system: the
// `antariksa` executable hands it one (backends/sdl), tests hand it none or one of their own,
// so that the program and its tests build and run without a display.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

namespace antariksa {

class Browser;
class Engine;
class ScriptDriver;

struct DisplayOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  // A playthrough's window keeps its size, since the script counts in its pixels.
  bool resizable = true;
};

class Display {
 public:
  virtual ~Display() = default;
  // Runs the course until it quits, the window is closed, or `seconds` of frames have run
  // (0: no limit). The window's view (letterbox.hpp) is the engine's screen in every frame; each
  // frame lasts as long as it really took, and frames are paced at the engine's target frame rate.
  // Returns whether the run is over. In a web page it returns at once, false: the browser calls
  // the frames from then on, for as long as the page is open, and the engine and the display
  // must stay for them.
  virtual bool run(Engine& engine, double seconds) = 0;
  // Plays a playthrough's frames in the window, its pointer and touches as window events.
  virtual ScriptDriver& script_driver() = 0;
  // The platform's own opener, so that a child's links in the course really open.
  virtual std::unique_ptr<Browser> browser() = 0;
};

// Null, with `why` set, when no window can be opened. Lesser troubles (no sound) are written
// to `err` in one line each, and the display works without them.
using DisplayOpener = std::function<std::unique_ptr<Display>(const DisplayOptions& options,
                                                             std::ostream& err, std::string& why)>;

}  // namespace antariksa
