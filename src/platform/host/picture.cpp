/*
 * Builds the engine's draw list and hands it to the backend's writer, passing the writer's answer
 * back unchanged.
 */
#include "platform/host/picture.hpp"

#include "platform/core/engine.hpp"
#include "platform/host/letterbox.hpp"
#include "platform/media/draw_list.hpp"

namespace antariksa {

std::string write_screenshot(Engine& engine, const std::string& path,
                             const PictureWriter& write_picture, const Letterbox* box) {
  if (!write_picture) return "this build has no SDL backend, so it cannot draw pictures";
  if (path.empty()) return "the picture needs a file name";
  DrawList list;
  build_draw_list(engine, list);
  // Done after the list is built; without a box the list keeps the sizes it was built with.
  if (box) place(list, *box);
  return write_picture(list, path);
}

}  // namespace antariksa
