/*
 * Lets an author attach calls to an interface element: both lists are registered as fields, and
 * each pointer event runs its own list without passing on the event's details.
 */
#include "platform/toolkit/ui_events.hpp"

#include "platform/declare/registry.hpp"

namespace antariksa {

void UiEvents::describe(TypeBuilder<UiEvents>& type) {
  type.summary("runs the author's calls on an interface element's pointer-down and pointer-up")
      .field("on_pointer_down", &UiEvents::on_pointer_down)
      .field("on_pointer_up", &UiEvents::on_pointer_up);
}

void UiEvents::ui_pointer_down(const PointerEvent&) { invoke(engine(), on_pointer_down); }

void UiEvents::ui_pointer_up(const PointerEvent&) { invoke(engine(), on_pointer_up); }

}  // namespace antariksa
