// A picture drawn in the world at its object's position.
#pragma once

#include <string>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/media/painted.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;

class Sprite : public Component {
 public:
  std::string picture;
  Colour colour;
  bool enabled = true;  // false: not drawn
  Vec3 size{1, 1, 0};   // world units around the object's position, times its world scale

  static void describe(TypeBuilder<Sprite>& type);
  // The painted picture, or null for the plain colour.
  const Texture* texture() const { return picture_.find(*this, picture); }

 private:
  PictureLookup picture_;
};

}  // namespace antariksa
