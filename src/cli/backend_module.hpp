// The SDL backend as a module of its own, loaded the first time the program needs a window or
// a picture, so that a headless run maps none of the window system's libraries. The module is
// beside the program in its build folder, and in lib/antariksa beside an installed program's
// folder.
#pragma once

#include "platform/host/backend.hpp"

namespace antariksa {

// The backend's faces, each loading the module the first time it is called. Where the module
// cannot be loaded, each says so as it says any other trouble: the opener in `why`, the
// drawers in their line.
Backend backend_module();

}  // namespace antariksa
