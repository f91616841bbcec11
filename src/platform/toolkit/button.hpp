// An interface button: a click on it runs the author's bindings while it is interactable.
#pragma once

#include "platform/declare/binding.hpp"
#include "platform/core/component.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;

class Button : public Component {
 public:
  bool interactable = true;
  Bindings on_click;

  static void describe(TypeBuilder<Button>& type);
  void ui_click(const PointerEvent& event) override;
};

}  // namespace antariksa
