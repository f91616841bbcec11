// An interface button: a click on it runs the author's bindings while it is interactable. While
// it is not, the image on its object is drawn tinted by `disabled_colour`, so that a child sees
// that pressing it does nothing now (white, the default, leaves the image as it is).
#pragma once

#include "platform/declare/binding.hpp"
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;

class Button : public Component {
 public:
  bool interactable = true;
  Bindings on_click;
  Colour disabled_colour;

  static void describe(TypeBuilder<Button>& type);
  void ui_click(const PointerEvent& event) override;
};

}  // namespace antariksa
