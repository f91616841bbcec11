// An interface image: a coloured picture drawn in its object's rectangle.
#pragma once

#include <string>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/media/painted.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;

class Image : public Component {
 public:
  Colour colour;
  bool enabled = true;  // false: not drawn
  std::string picture;  // picture name; empty draws a plain rectangle
  // Corners rounded by `radius` and an outline `outline_width` wide drawn inside the edge, both
  // in the units of the rectangle's size; the radius stops at half the shorter side. Presses
  // still hit the whole rectangle.
  float radius = 0;
  float outline_width = 0;
  Colour outline_colour{0, 0, 0, 1};

  static void describe(TypeBuilder<Image>& type);
  // The painted picture, or null for the plain colour.
  const Texture* texture() const { return picture_.find(*this, picture); }

 private:
  PictureLookup picture_;
};

}  // namespace antariksa
