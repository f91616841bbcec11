// An interface image: a coloured picture drawn in its object's rectangle.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/media/painted.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;

// Why `slice` cannot be used (empty when it can): it is four pixel counts, none negative. One
// that cannot is drawn as no slice at all.
std::string slice_problem(const std::vector<float>& slice);

class Image : public Component {
 public:
  Colour colour;
  bool enabled = true;  // false: not drawn
  std::string picture;  // a painted picture's name or a picture file; empty: a plain rectangle
  // Pixels of the picture kept as they are at its edges (left, top, right, bottom) while the
  // middle stretches, so a panel's corners stay round at every size; empty: the whole picture
  // scaled, its proportions kept.
  std::vector<float> slice;
  // Corners rounded by `radius` and an outline `outline_width` wide drawn inside the edge, both
  // in the units of the rectangle's size; the radius stops at half the shorter side. Presses
  // still hit the whole rectangle.
  float radius = 0;
  float outline_width = 0;
  Colour outline_colour{0, 0, 0, 1};

  static void describe(TypeBuilder<Image>& type);
  // What `colour` and `outline_colour` are multiplied by when drawn: the button's
  // `disabled_colour` while a button on this object cannot be pressed, else white.
  Colour tint() const;
  // The picture, or null for the plain colour.
  const Texture* texture() const { return picture_.find(*this, picture); }

 private:
  PictureLookup picture_;
};

}  // namespace antariksa
