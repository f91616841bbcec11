#include "backends/sdl/sdl_browser.hpp"

#include <SDL.h>

namespace antariksa {

void SdlBrowser::open(const std::string& url) {
  RecordingBrowser::open(url);
  // A link that does not open is no fault of the child's; the course goes on either way.
  if (openable_address(url)) SDL_OpenURL(url.c_str());
}

}  // namespace antariksa
