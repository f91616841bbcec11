/*
 * Adds the lesson component types to the registry passed in, giving a text name with each class.
 */
#include "lesson/register.hpp"

#include "lesson/carousel.hpp"
#include "lesson/hyperlink.hpp"
#include "lesson/pages.hpp"
#include "lesson/pinch_zoom.hpp"
#include "lesson/rotation.hpp"
#include "lesson/scrolling.hpp"
#include "lesson/sky.hpp"
#include "platform/declare/registry.hpp"

namespace antariksa {

// The names are plain strings beside the types, so renaming a class leaves its registered name as
// it was. A new lesson component needs its own line here as well as its header above.
void register_lesson(Registry& registry) {
  registry.add<materi>("materi");
  registry.add<swipe_control>("swipe_control");
  registry.add<nomor>("nomor");
  registry.add<navigasi_bintang>("navigasi_bintang");
  registry.add<rotatebaru>("rotatebaru");
  registry.add<rotate_obj>("rotate_obj");
  registry.add<zoom_pinch>("zoom_pinch");
  registry.add<zoom_pinch2>("zoom_pinch2");
  registry.add<posisi_bumi>("posisi_bumi");
  registry.add<line_star>("line_star");
  registry.add<scrollup>("scrollup");
  registry.add<setvaluescroll>("setvaluescroll");
  registry.add<openHyperlink>("openHyperlink");
}

}  // namespace antariksa
