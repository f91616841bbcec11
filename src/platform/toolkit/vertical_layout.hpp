// Stacks the active children of its object from top to bottom, each by the height of its
// rect, so that rows made at run time (credit lists, say) never overlap. The first child's
// top edge sits at the object's own position; x positions are left as they are.
#pragma once

#include "platform/core/component.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;

class VerticalLayout : public Component {
 public:
  float spacing = 0.1f;  // world units between two children, before any scaling of the object

  static void describe(TypeBuilder<VerticalLayout>& type);
  // Arranged every frame: children switched on or off close up at once.
  void update() override { arrange(); }
  void arrange();
};

}  // namespace antariksa
