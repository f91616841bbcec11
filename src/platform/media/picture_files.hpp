// Pictures from the course's files: a scene names them by a path relative to the scenes folder
// ("gambar/bulan.png") where it names a painted picture otherwise. Here they are checked and
// known by their size; a backend that shows pictures decodes them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/media/texture.hpp"

namespace antariksa {

// Larger pictures are refused: a side of 4096 pixels is more than any screen the course is
// shown on, and a texture beyond it is more than some phones can hold.
inline constexpr int32_t kMaxPictureSide = 4096;
// A PNG of 4096 by 4096 pixels compresses to far less; the bound only stops a wrong file (a
// film, a disk image) from being read whole.
inline constexpr size_t kMaxPictureBytes = size_t{64} << 20;

// Whether a picture's name is a file's path rather than a painted picture's name: painted
// names hold neither "/" nor ".".
bool names_picture_file(std::string_view name);

// A picture file's size, or why it cannot be shown (a sentence naming the file).
struct PictureCheck {
  PictureFormat format = PictureFormat::Png;
  int32_t width = 0, height = 0;
  std::string problem;
};
// Checks, in this order: the path stays in the scenes folder, its extension names a format,
// the file can be read, its header is whole, and no side exceeds kMaxPictureSide.
PictureCheck check_picture_file(const PictureReader& read, std::string_view name);

// The picture files that components show, each checked once in a run (the course's files do
// not change under it, and a scene that loads again reads nothing) and shared by everyone who
// shows it; its texture is let go with the last component that shows it, so a backend lets go
// of the decoded pixels too.
class PictureFiles {
 public:
  explicit PictureFiles(PictureReader read) : read_(std::move(read)) {}

  struct Found {
    std::shared_ptr<const Texture> texture;  // null when the file cannot be shown
    std::string problem;
  };
  Found find(const std::string& name);
  // How many distinct pictures are shown now.
  size_t shown() const;

 private:
  struct Known {
    PictureCheck check;
    std::weak_ptr<const Texture> shown;
  };
  PictureReader read_;
  std::unordered_map<std::string, Known> known_;  // by name, one for each name ever asked for
};

}  // namespace antariksa
