// Routes this frame's pointer to hit areas and, independently, to interface elements.
//
// Hit areas: the topmost live area under the pointer (nearest to the camera, i.e. the
// smallest world z, then the last in tree order) is the one pointed at. Its object hears
// pointer_enter when it becomes the one pointed at and pointer_exit when it stops, held or
// not. A press goes to the one pointed at in the press frame: pointer_down then,
// pointer_drag in every later frame while the button is held (wherever the pointer is) and
// pointer_up in the release frame.
// Hit areas follow the primary button only.
// Interface elements, for each button on its own: the last in tree order under the pointer
// that takes raycasts gets ui_pointer_down; the same element gets ui_pointer_up at the
// release, then ui_click if it is still the element under the pointer and no drag took the
// press over (a scroll view dragged from a button inside it). Every event says which button.
// Each hook goes to every enabled component of the object, in order. A destroyed object
// hears nothing further; a deactivated one hears nothing while it is off.
#pragma once

#include <array>
#include <vector>

#include "platform/core/handle.hpp"
#include "platform/core/object.hpp"
#include "platform/input/input.hpp"

namespace antariksa {

class Engine;
class HitArea;
class UiRect;

class PointerRouter {
 public:
  // `areas` and `elements` are the live ones in tree order.
  void route(Engine& engine, const std::vector<HitArea*>& areas,
             const std::vector<UiRect*>& elements);
  // The interface element that took the press of the button being held, if it still exists.
  Object* pressed_element(int button = kPrimaryButton) const {
    return pressed_elements_[static_cast<size_t>(button)].element.get();
  }
  // The press of the button being held became a drag: its release makes no click.
  void press_dragged(int button = kPrimaryButton) {
    pressed_elements_[static_cast<size_t>(button)].dragged = true;
  }

 private:
  struct Press {
    Ref<Object> element;
    bool dragged = false;
  };
  void route_areas(const Input& input, const Ref<Object>& over_area);
  void route_elements(const Input& input, int button, const Ref<Object>& over_element);

  Ref<Object> pressed_area_;  // got pointer_down, gets pointer_drag and pointer_up
  Ref<Object> hovered_area_;  // got pointer_enter
  std::array<Press, kPointerButtons> pressed_elements_;
};

}  // namespace antariksa
