#include "backends/web/new_tab.hpp"

#include <emscripten.h>

// SDL's own opener on the web leaves `window.opener` set in the new tab.
EM_JS(void, open_without_opener, (const char* url), {
  window.open(UTF8ToString(url), '_blank', 'noopener');
});

namespace antariksa {

void open_in_new_tab(const std::string& url) { open_without_opener(url.c_str()); }

}  // namespace antariksa
