#include "backends/sdl/sdl_browser.hpp"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include "backends/web/new_tab.hpp"
#endif

namespace antariksa {

void SdlBrowser::open(const std::string& url) {
  RecordingBrowser::open(url);
  // A link that does not open is no fault of the child's; the course goes on either way.
  if (!openable_address(url)) return;
#ifdef __EMSCRIPTEN__
  open_in_new_tab(url);
#else
  SDL_OpenURL(url.c_str());
#endif
}

}  // namespace antariksa
