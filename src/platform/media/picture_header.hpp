// The size of a picture file read from its first bytes, with no decoder: what a run with no
// window needs to keep a picture's proportions, and what the linter checks before a window
// ever decodes the file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace antariksa {

enum class PictureFormat : uint8_t { Png, Jpeg, Svg };

// The format a file name says by its extension (".png", ".jpg", ".jpeg", ".svg", in any
// case), or none.
std::optional<PictureFormat> picture_format(std::string_view name);

// A picture's size in pixels (a drawing's size as its root element gives it), or why the
// bytes are not a whole picture of the format: a wrong signature, a header that ends early, a
// file cut short before its last chunk or marker, a size of nothing.
struct PictureHeader {
  double width = 0, height = 0;
  std::string problem;  // empty when the size is known
};
PictureHeader read_picture_header(PictureFormat format, std::string_view bytes);

}  // namespace antariksa
