// Box and circle hit areas: they take pointer presses and report overlaps.
#pragma once

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;

class HitArea : public Component {
 public:
  bool enabled = true;
  Vec3 offset;  // from the object's position, scaled by its world scale

  // Enabled and on an object that is active in hierarchy.
  bool live() const { return enabled && active(); }
  Vec2 centre() const;
  virtual Bounds bounds() const = 0;
  virtual bool contains(Vec2 world_point) const = 0;
  bool overlaps(const HitArea& other) const;
};

// Boxes stay aligned with the world axes; the object's rotation does not turn them.
class BoxArea : public HitArea {
 public:
  Vec3 size{1, 1, 0};

  static void describe(TypeBuilder<BoxArea>& type);
  Bounds bounds() const override;
  bool contains(Vec2 world_point) const override;
};

class CircleArea : public HitArea {
 public:
  float radius = 0.5f;

  static void describe(TypeBuilder<CircleArea>& type);
  // The radius grows with the larger of the x and y world scales.
  float world_radius() const;
  Bounds bounds() const override;
  bool contains(Vec2 world_point) const override;
};

}  // namespace antariksa
