/*
 * Plugs the SDL window, the PNG writer and the offscreen drawer into the host's backend table.
 */
#include "backends/sdl/offscreen.hpp"
#include "backends/sdl/sdl_display.hpp"
#include "platform/host/backend.hpp"

extern "C" void antariksa_backend(antariksa::Backend& backend) {
  backend.open_display = &antariksa::SdlDisplay::open;
  backend.write_picture = &antariksa::write_png;
  backend.draw_frame = antariksa::offscreen_frame_drawer();
}
