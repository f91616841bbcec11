#include "platform/toolkit/button.hpp"

#include "platform/declare/registry.hpp"

namespace antariksa {

void Button::describe(TypeBuilder<Button>& type) {
  type.summary(
          "runs the author's calls when clicked with the primary button, while interactable; "
          "while not, the image on its object is tinted by `disabled_colour`")
      .field("interactable", &Button::interactable)
      .field("on_click", &Button::on_click)
      .field("disabled_colour", &Button::disabled_colour);
}

// A click of the secondary button is no click of the button.
void Button::ui_click(const PointerEvent& event) {
  if (interactable && event.button == kPrimaryButton) invoke(engine(), on_click);
}

}  // namespace antariksa
