// What a backend hands the program: the window, pictures written as files, and frames drawn
// offscreen. The program sees a backend only through these, whether the backend is linked
// into it or loaded as a module when a window or a picture is first needed.
#pragma once

#include "platform/host/display.hpp"
#include "platform/host/picture.hpp"

namespace antariksa {

struct Backend {
  DisplayOpener open_display;
  PictureWriter write_picture;
  FrameDrawer draw_frame;
};

// The name under which a backend module exports `antariksa_backend`.
inline constexpr const char* kBackendEntry = "antariksa_backend";
using BackendEntry = void(Backend& backend);

}  // namespace antariksa

// A backend's one entry: it fills in its faces. Unmangled, so that a loader finds it by name.
extern "C" void antariksa_backend(antariksa::Backend& backend);
