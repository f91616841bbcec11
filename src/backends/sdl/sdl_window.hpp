// The program's window and the renderer that draws into it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backends/sdl/sdl_draw.hpp"
#include "backends/sdl/shown_picture.hpp"
#include "platform/host/display.hpp"
#include "platform/host/letterbox.hpp"
#include "platform/media/draw_list.hpp"

struct SDL_Window;
struct SDL_Renderer;

namespace antariksa {

class Engine;

struct WindowSize {
  int width = 0, height = 0;
};

class SdlWindow {
 public:
  // Null, with `why` set, when SDL has no display to show a window on or cannot make one.
  static std::unique_ptr<SdlWindow> open(const DisplayOptions& options, std::string& why);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  uint32_t id() const;
  // In SDL's units, which mouse events count in.
  WindowSize size() const;
  // The drawing area in pixels: the engine's screen. Larger than `size` on screens of high
  // density.
  WindowSize pixels() const;
  // To this many pixels, in SDL's units.
  void resize(int pixel_width, int pixel_height);

  // Draws what the engine's main camera sees into the view of `box` and shows it, unless the
  // window shows that very picture already: a still screen then costs neither the drawing
  // nor the showing. False when the renderer refused something (SDL_GetError() says what);
  // the picture is then partly drawn, and drawn again in the next frame.
  bool show_frame(Engine& engine, const Letterbox& box);
  // The window's picture may have been spoilt (uncovered, resized, the renderer reset): the
  // next frame is drawn.
  void forget_shown() { shown_.forget(); }

  // Draws as `show_frame` does, always, and does not show the picture yet.
  bool draw(Engine& engine, const Letterbox& box);
  // The picture drawn and not yet shown, as 0xRRGGBB, row by row from the top.
  std::vector<uint32_t> read_pixels() const;
  void show();

 private:
  SdlWindow() = default;
  void present();  // and marks the run's first frame shown

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlDrawer> drawer_;
  DrawList list_;  // kept from frame to frame, with its memory
  ShownPicture shown_;
};

}  // namespace antariksa
