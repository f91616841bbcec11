#include "platform/pointer_router.hpp"

#include <utility>

#include "platform/core/engine.hpp"
#include "platform/input/hit_area.hpp"
#include "platform/toolkit/ui_rect.hpp"

namespace antariksa {

namespace {

// The area's own depth: its object's, moved by its offset.
float depth_of(const HitArea& area) {
  return area.object().position().z + area.offset.z * area.object().world_scale().z;
}

// Nearest to the camera (smallest z), then last in tree order.
Object* area_under(const std::vector<HitArea*>& areas, Vec2 point) {
  HitArea* top = nullptr;
  float top_depth = 0;
  for (HitArea* area : areas) {
    if (!area->live() || !area->contains(point)) continue;
    const float depth = depth_of(*area);
    if (!top || depth <= top_depth) {
      top = area;
      top_depth = depth;
    }
  }
  return top ? &top->object() : nullptr;
}

// The last in tree order, which is drawn last.
Object* element_under(const std::vector<UiRect*>& elements, Vec2 point) {
  UiRect* top = nullptr;
  for (UiRect* element : elements) {
    if (element->active() && element->raycast && element->contains(point)) top = element;
  }
  return top ? &top->object() : nullptr;
}

}  // namespace

void PointerRouter::route(Engine& engine, const std::vector<HitArea*>& areas,
                          const std::vector<UiRect*>& elements) {
  const Input& input = engine.input();
  const Vec2 point = engine.screen_to_world(input.pointer());

  // Both targets are chosen before any hook runs, since hooks may change the tree.
  const Ref<Object> over_area(area_under(areas, point));
  const Ref<Object> over_element(element_under(elements, point));

  const PointerEvent primary{input.pointer(), kPrimaryButton};
  if (hovered_area_ != over_area) {
    if (Object* left = hovered_area_.get())
      left->send([&](Component& c) { c.pointer_exit(primary); });
    hovered_area_ = over_area;
    if (Object* entered = over_area.get())
      entered->send([&](Component& c) { c.pointer_enter(primary); });
  }
  route_areas(input, over_area);
  for (int button = 0; button < kPointerButtons; ++button) {
    route_elements(input, button, over_element);
  }
}

// Hit areas follow the primary button only.
void PointerRouter::route_areas(const Input& input, const Ref<Object>& over_area) {
  const PointerEvent event{input.pointer(), kPrimaryButton};
  if (input.button_down()) {
    pressed_area_ = over_area;
    if (Object* pressed = pressed_area_.get())
      pressed->send([&](Component& c) { c.pointer_down(event); });
  } else if (input.button_held()) {
    if (Object* pressed = pressed_area_.get())
      pressed->send([&](Component& c) { c.pointer_drag(event); });
  } else if (input.button_up()) {
    if (Object* pressed = pressed_area_.get())
      pressed->send([&](Component& c) { c.pointer_up(event); });
    pressed_area_ = {};
  }
}

void PointerRouter::route_elements(const Input& input, int button,
                                   const Ref<Object>& over_element) {
  const PointerEvent event{input.pointer(), button};
  Press& press = pressed_elements_[static_cast<size_t>(button)];
  if (input.button_down(button)) {
    press = {over_element, false};
    if (Object* pressed = press.element.get()) {
      pressed->send([&](Component& c) { c.ui_pointer_down(event); });
    }
  } else if (input.button_up(button)) {
    const Press released = std::exchange(press, {});
    if (Object* pressed = released.element.get()) {
      pressed->send([&](Component& c) { c.ui_pointer_up(event); });
      // Still over the element it was pressed on, that element still exists, and no drag
      // took the press over.
      if (!released.dragged && released.element && over_element == released.element) {
        pressed->send([&](Component& c) { c.ui_click(event); });
      }
    }
  }
}

}  // namespace antariksa
