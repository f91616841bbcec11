// The page's side of the course: a page may not run a loop of its own, so the browser calls
// each frame when it is about to draw; and the preference file, which lives in the page's
// memory, is copied to the browser's storage after every frame that wrote it.
#pragma once

#include <functional>

namespace antariksa {

class Engine;

// Runs `frame` once per display refresh until it returns false or the course quits. Returns
// at once; the page keeps the caller's frame, and everything it refers to, for good, as the
// course runs for as long as the page is open.
void run_browser_frames(Engine& engine, std::function<bool()> frame);

}  // namespace antariksa
