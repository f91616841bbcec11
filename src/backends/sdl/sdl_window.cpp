#include "backends/sdl/sdl_window.hpp"

#include <SDL.h>

#include <string_view>

#include "backends/sdl/quiet_stderr.hpp"
#include "platform/engine.hpp"
#include "platform/host/first_frame.hpp"

namespace antariksa {

namespace {

// Without a display SDL falls back to drivers that show nothing; they count as a display only
// when asked for by name (SDL_VIDEODRIVER), as the tests do.
bool shows_nothing(std::string_view driver) { return driver == "offscreen" || driver == "dummy"; }

// The render driver that took the least CPU per frame on the menu and on crowded scenes
// (bench/window-frame). SDL_RENDER_DRIVER in the environment picks another: SDL lets it win
// over a hint set here.
constexpr const char* kRenderDriver = "opengl";

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const DisplayOptions& options, std::string& why) {
  // On X11, GL through EGL: GLX makes a context of its own first, only to ask the driver what
  // it can do, which with a software GL costs as much as the window's real context.
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  {
    const QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      why = SDL_GetError();
      return nullptr;
    }
  }
  if (shows_nothing(SDL_GetCurrentVideoDriver()) && !SDL_getenv("SDL_VIDEODRIVER")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    why = "there is no display to show it on";
    return nullptr;
  }
  // A child's first tap on a window that is not in front already counts.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // The course's pictures are drawn back to front, flat: no depth buffer, which SDL would ask
  // for unless told (on a page the renderer takes the context web/index.html made, likewise).
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, kRenderDriver);
  // SDL gathers draw calls into batches by itself only for a driver it picked unasked.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  std::unique_ptr<SdlWindow> window(new SdlWindow());
  uint32_t flags = SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // A window made for GL from the start, which a GL renderer would otherwise make again (on a
  // page, with WebGL, resizing the canvas and its context's drawing buffer four times more).
  if (const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
      driver && std::string_view(driver).starts_with("opengl")) {
    flags |= SDL_WINDOW_OPENGL;
  }
  window->window_ = SDL_CreateWindow("Antariksa", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height, flags);
  if (window->window_) window->renderer_ = SDL_CreateRenderer(window->window_, -1, 0);
  if (!window->renderer_) {
    why = SDL_GetError();
    return nullptr;
  }
  window->drawer_ = std::make_unique<SdlDrawer>(window->renderer_);
  return window;
}

SdlWindow::~SdlWindow() {
  drawer_.reset();  // its textures belong to the renderer
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

uint32_t SdlWindow::id() const { return SDL_GetWindowID(window_); }

WindowSize SdlWindow::size() const {
  WindowSize size;
  SDL_GetWindowSize(window_, &size.width, &size.height);
  return size;
}

WindowSize SdlWindow::pixels() const {
  WindowSize size;
  SDL_GetRendererOutputSize(renderer_, &size.width, &size.height);
  return size;
}

void SdlWindow::resize(int pixel_width, int pixel_height) {
  const WindowSize units = size();
  const WindowSize now = pixels();
  const auto scaled = [](int length, int unit, int pixel) {
    return pixel > 0 ? static_cast<int>(static_cast<int64_t>(length) * unit / pixel) : length;
  };
  SDL_SetWindowSize(window_, scaled(pixel_width, units.width, now.width),
                    scaled(pixel_height, units.height, now.height));
}

bool SdlWindow::show_frame(Engine& engine, const Letterbox& box) {
  build_draw_list(engine, list_);
  place(list_, box);
  if (shown_.shows(list_)) return true;
  const bool drawn = drawer_->draw(list_);
  present();
  if (drawn) {
    shown_.keep(list_);
  } else {
    shown_.forget();
  }
  return drawn;
}

bool SdlWindow::draw(Engine& engine, const Letterbox& box) {
  build_draw_list(engine, list_);
  place(list_, box);
  return drawer_->draw(list_);
}

std::vector<uint32_t> SdlWindow::read_pixels() const {
  const WindowSize size = pixels();
  std::vector<uint32_t> picture(static_cast<size_t>(size.width) * static_cast<size_t>(size.height));
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888, picture.data(),
                           size.width * 4) != 0) {
    picture.clear();
  }
  for (uint32_t& pixel : picture) pixel &= 0xFFFFFFu;
  return picture;
}

void SdlWindow::present() {
  SDL_RenderPresent(renderer_);
  mark_first_frame();
}

void SdlWindow::show() {
  present();
  shown_.forget();  // whatever was drawn, not a frame of `show_frame`
}

}  // namespace antariksa
