// Routes this frame's pointer to hit areas and, independently, to interface elements.
#pragma once

#include <vector>

#include "platform/handle.hpp"
#include "platform/object.hpp"

namespace antariksa {

class Engine;
class HitArea;
class UiRect;

class PointerRouter {
 public:
  // `areas` and `elements` are the live ones in tree order.
  void route(Engine& engine, const std::vector<HitArea*>& areas,
             const std::vector<UiRect*>& elements);

 private:
  Ref<Object> pressed_area_;  // got pointer_down, gets pointer_drag and pointer_up
  Ref<Object> hovered_area_;  // got pointer_enter
  Ref<Object> pressed_element_;
};

}  // namespace antariksa
