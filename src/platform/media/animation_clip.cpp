/*
 * Poses an object from key frames. One search of the key times gives a segment, a key and the
 * share of the way to the next, and each property list is then mixed at that same segment and
 * written to the object's local transform or to its image and sprite. The lists therefore pair
 * with the times by position, which the lint in the type's description checks and apply itself
 * does not.
 */
#include "platform/media/animation_clip.hpp"

#include <algorithm>

#include "platform/core/object.hpp"
#include "platform/declare/registry.hpp"
#include "platform/media/animator.hpp"
#include "platform/media/sprite.hpp"
#include "platform/toolkit/image.hpp"

namespace antariksa {

namespace {

// Where `seconds` falls among the keys: the key before it and the share of the way to the
// next one.
struct Segment {
  size_t key = 0;
  float t = 0;
};

// Needs at least one time, in ascending order. The search finds the first key later than
// `seconds`: for times 0, 1, 3 and 2 seconds it stops at index 2 and gives key 1 with t = 0.5.
// Outside the keys t is 0.
Segment segment(const std::vector<float>& times, float seconds) {
  if (seconds <= times.front()) return {0, 0};
  const auto after = std::upper_bound(times.begin(), times.end(), seconds);
  if (after == times.end()) return {times.size() - 1, 0};
  const size_t key = static_cast<size_t>(after - times.begin()) - 1;
  const float span = times[key + 1] - times[key];
  return {key, span > 0 ? (seconds - times[key]) / span : 1.0f};
}

Vec3 mix(Vec3 a, Vec3 b, float t) { return lerp(a, b, t); }

Colour mix(Colour a, Colour b, float t) {
  return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

// False when the clip leaves this property alone.
template <class V>
bool sample(const std::vector<V>& keys, Segment at, V& out) {
  if (keys.empty()) return false;
  const size_t last = keys.size() - 1;
  // Both indices stop at the last key, so a list shorter than the times holds its final value:
  // with two colours, key 3 mixes the second with itself.
  out = mix(keys[std::min(at.key, last)], keys[std::min(at.key + 1, last)], at.t);
  return true;
}

}  // namespace

void AnimationClip::describe(TypeBuilder<AnimationClip>& type) {
  type.summary("Key frames of position, rotation, scale and colour for one animator state")
      .field("state", &AnimationClip::state)
      .field("times", &AnimationClip::times)
      .field("positions", &AnimationClip::positions)
      .field("rotations", &AnimationClip::rotations)
      .field("scales", &AnimationClip::scales)
      .field("colours", &AnimationClip::colours)
      .lint([](const AnimationClip& self, std::vector<LintNote>& notes) {
        const Animator* player = self.object().get<Animator>();
        if (!player) {
          notes.push_back({"", "its object has no animator to play it"});
        } else if (std::find(player->states.begin(), player->states.end(), self.state) ==
                   player->states.end()) {
          notes.push_back({"state", "\"" + self.state + "\" is no state of the animator"});
        }
        if (self.times.empty()) notes.push_back({"times", "a clip needs at least one key time"});
        if (!std::is_sorted(self.times.begin(), self.times.end())) {
          notes.push_back({"times", "key times must not go backwards"});
        }
        const auto keys = [&](const char* field, size_t count) {
          // An empty list passes, since sampling skips it.
          if (count != 0 && count != self.times.size()) {
            notes.push_back({field, "holds " + std::to_string(count) + " keys for " +
                                        std::to_string(self.times.size()) + " key times"});
          }
        };
        keys("positions", self.positions.size());
        keys("rotations", self.rotations.size());
        keys("scales", self.scales.size());
        keys("colours", self.colours.size());
      });
}

void AnimationClip::apply(float seconds) {
  // The search reads the first time, so an empty list must not reach it.
  if (times.empty()) return;
  const Segment at = segment(times, seconds);
  Vec3 value;
  if (sample(positions, at, value)) object().set_local_position(value);
  // Degrees are mixed before the quaternion is made: halfway from 0 to 360 is 180, although both
  // ends are the same orientation.
  if (sample(rotations, at, value)) object().set_local_rotation(Quat::euler(value));
  if (sample(scales, at, value)) object().set_local_scale(value);
  Colour colour;
  if (sample(colours, at, colour)) {
    if (Image* image = object().get<Image>()) image->colour = colour;
    if (Sprite* sprite = object().get<Sprite>()) sprite->colour = colour;
  }
}

}  // namespace antariksa
