#include "platform/toolkit/vertical_layout.hpp"

#include "platform/core/object.hpp"
#include "platform/declare/registry.hpp"
#include "platform/toolkit/ui_rect.hpp"

namespace antariksa {

void VerticalLayout::describe(TypeBuilder<VerticalLayout>& type) {
  type.summary("Stacks its active children from top to bottom by the heights of their rects")
      .field("spacing", &VerticalLayout::spacing);
}

void VerticalLayout::arrange() {
  float top = 0;
  for (const auto& child : object().children()) {
    if (!child->active_self()) continue;
    const UiRect* rect = child->get<UiRect>();
    // A child without a rect takes no height: a marker, or a line drawn over the one above.
    const float height = rect ? rect->size.y : 0.0f;
    Vec3 at = child->local_position();
    at.y = top - height / 2;
    child->set_local_position(at);
    top -= height + spacing;
  }
}

}  // namespace antariksa
