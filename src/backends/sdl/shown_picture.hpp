// What a window shows: the draw list of the last picture it put on the screen, so that a frame
// whose list is the same need be neither drawn nor shown again. A window keeps its picture
// until something spoils it; a canvas keeps it while the page draws nothing new into it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/media/draw_list.hpp"

namespace antariksa {

class ShownPicture {
 public:
  // Whether `list` draws exactly the picture on the screen: the same size and bars, the same
  // background, the same triangles with their colours, clips and textures, each texture at the
  // version that was drawn.
  bool shows(const DrawList& list) const;
  // `list` is now on the screen.
  void keep(const DrawList& list);
  // The screen may hold something else now: the window was uncovered or resized, or the
  // renderer lost what it had drawn. The next frame is drawn whatever its list.
  void forget() { known_ = false; }

 private:
  struct Command {
    uint32_t texture_id = 0;  // 0: plain colour
    uint64_t texture_version = 0;
    bool clipped = false;
    ClipRect clip;
    uint32_t first_index = 0, index_count = 0;
    friend bool operator==(const Command&, const Command&) = default;
  };
  struct Frame {
    int32_t width = 0, height = 0, whole_width = 0, whole_height = 0, screen_left = 0,
            screen_top = 0;
    Rgba8 background;
    friend bool operator==(const Frame&, const Frame&) = default;
  };
  static Frame frame_of(const DrawList& list);
  static Command command_of(const DrawCommand& command);

  bool known_ = false;
  Frame frame_;
  std::vector<DrawVertex> vertices_;
  std::vector<int32_t> indices_;
  std::vector<Command> commands_;
};

}  // namespace antariksa
