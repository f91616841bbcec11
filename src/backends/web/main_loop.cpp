#include "backends/web/main_loop.hpp"

#include <SDL.h>
#include <emscripten.h>

#include <cstdint>
#include <string>
#include <utility>

#include "platform/engine.hpp"

// The page's side of a frame, in the page's own language.
EM_JS(void, keep_preferences_in_browser, (), {
  if (Module.antariksaKeepPreferences) Module.antariksaKeepPreferences();
});
EM_JS(void, end_course_on_page, (), {
  if (Module.antariksaEnded) Module.antariksaEnded();
});
EM_JS(void, show_scene_on_page, (const char* name), {
  document.body.dataset.scene = UTF8ToString(name);
});

namespace antariksa {

namespace {

struct BrowserFrames {
  Engine* engine = nullptr;
  std::function<bool()> frame;
  int64_t file_writes = 0;
  std::string scene;
};

BrowserFrames& browser_frames() {
  static BrowserFrames frames;
  return frames;
}

void run_frame(void* data) {
  BrowserFrames& frames = *static_cast<BrowserFrames*>(data);
  if (frames.engine->quit_requested() || !frames.frame()) {
    emscripten_cancel_main_loop();
    end_course_on_page();  // a page cannot close itself; it says how to play again
    return;
  }
  // The store has replaced its file whole; the page copies it in one transaction, so a page
  // closed meanwhile keeps the old file or the new one.
  const int64_t writes = frames.engine->prefs().file_writes();
  if (writes != frames.file_writes) {
    frames.file_writes = writes;
    keep_preferences_in_browser();
  }
  // The page names the running scene on its body, for whoever looks at the page from
  // outside (the browser test waits for scenes so).
  if (frames.engine->scene_name() != frames.scene) {
    frames.scene = frames.engine->scene_name();
    show_scene_on_page(frames.scene.c_str());
  }
}

// The browser's back button, which the page turns into the back key.
void press_back_key(uint8_t state) {
  SDL_Event event{};
  event.type = state == SDL_PRESSED ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = state;
  event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  event.key.keysym.sym = SDLK_AC_BACK;
  SDL_PushEvent(&event);
}

}  // namespace

void run_browser_frames(Engine& engine, std::function<bool()> frame) {
  BrowserFrames& frames = browser_frames();
  frames = {&engine, std::move(frame), engine.prefs().file_writes(), {}};
  // 0 frames per second: at the display's own rate, when the browser draws.
  emscripten_set_main_loop_arg(&run_frame, &frames, 0, 0);
}

}  // namespace antariksa

extern "C" EMSCRIPTEN_KEEPALIVE void antariksa_back_key() {
  antariksa::press_back_key(SDL_PRESSED);
  antariksa::press_back_key(SDL_RELEASED);
}
