// A keyframed clip: what one state of the animator on the same object does to that object.
// At each key time the object has the key's values; between keys every value runs linearly.
// A property whose list is empty is left alone.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;

class AnimationClip : public Component {
 public:
  std::string state;            // the animator state that plays this clip
  std::vector<float> times;     // seconds from the state's start, ascending
  std::vector<Vec3> positions;  // local
  std::vector<Vec3> rotations;  // local Euler degrees, so that 0 to 360 is a whole turn
  std::vector<Vec3> scales;     // local
  std::vector<Colour> colours;  // of the object's image or sprite

  static void describe(TypeBuilder<AnimationClip>& type);
  // Puts the object where the clip has it `seconds` after the state began; before the first
  // key it holds the first, after the last the last.
  void apply(float seconds);
};

}  // namespace antariksa
