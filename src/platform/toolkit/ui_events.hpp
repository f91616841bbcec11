// Author event lists run on the interface pointer events of an element.
#pragma once

#include "platform/declare/binding.hpp"
#include "platform/core/component.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;

class UiEvents : public Component {
 public:
  Bindings on_pointer_down;
  Bindings on_pointer_up;

  static void describe(TypeBuilder<UiEvents>& type);
  void ui_pointer_down(const PointerEvent& event) override;
  void ui_pointer_up(const PointerEvent& event) override;
};

}  // namespace antariksa
