#include "platform/toolkit/button.hpp"

#include "platform/data/registry.hpp"

namespace antariksa {

void Button::describe(TypeBuilder<Button>& type) {
  type.field("interactable", &Button::interactable).field("on_click", &Button::on_click);
}

void Button::ui_click(const PointerEvent&) {
  if (interactable) invoke(engine(), on_click);
}

}  // namespace antariksa
