#include "platform/pointer_router.hpp"

#include "platform/camera.hpp"
#include "platform/engine.hpp"
#include "platform/hit_area.hpp"
#include "platform/ui_rect.hpp"

namespace antariksa {

namespace {

// Nearest to the camera (smallest z), then last in tree order.
Object* area_under(const std::vector<HitArea*>& areas, Vec2 point) {
  HitArea* top = nullptr;
  for (HitArea* area : areas) {
    if (!area->contains(point)) continue;
    if (!top || area->object().position().z <= top->object().position().z) top = area;
  }
  return top ? &top->object() : nullptr;
}

// The last in tree order, which is drawn last.
Object* element_under(const std::vector<UiRect*>& elements, Vec2 point) {
  UiRect* top = nullptr;
  for (UiRect* element : elements) {
    if (element->raycast && element->contains(point)) top = element;
  }
  return top ? &top->object() : nullptr;
}

}  // namespace

void PointerRouter::route(Engine& engine, const std::vector<HitArea*>& areas,
                          const std::vector<UiRect*>& elements) {
  const Input& input = engine.input();
  const PointerEvent event{input.pointer(), 0};
  const Camera* camera = engine.main_camera();
  const Vec2 point = camera ? camera->screen_to_world(input.pointer()) : input.pointer();

  const Ref<Object> over_area(area_under(areas, point));
  const Ref<Object> over_element(element_under(elements, point));

  if (hovered_area_ != over_area) {
    if (Object* left = hovered_area_.get()) left->send([&](Component& c) { c.pointer_exit(event); });
    hovered_area_ = over_area;
    if (Object* entered = over_area.get()) entered->send([&](Component& c) { c.pointer_enter(event); });
  }

  if (input.button_down()) {
    pressed_area_ = over_area;
    pressed_element_ = over_element;
    if (Object* pressed = pressed_area_.get()) pressed->send([&](Component& c) { c.pointer_down(event); });
    if (Object* pressed = pressed_element_.get()) {
      pressed->send([&](Component& c) { c.ui_pointer_down(event); });
    }
    return;
  }
  if (input.button_held()) {
    if (Object* pressed = pressed_area_.get()) pressed->send([&](Component& c) { c.pointer_drag(event); });
    return;
  }
  if (input.button_up()) {
    if (Object* pressed = pressed_area_.get()) pressed->send([&](Component& c) { c.pointer_up(event); });
    pressed_area_ = {};
    if (Object* pressed = pressed_element_.get()) {
      pressed->send([&](Component& c) { c.ui_pointer_up(event); });
      // Still over the element it was pressed on, and that element still exists.
      if (pressed_element_ && over_element == pressed_element_) {
        pressed->send([&](Component& c) { c.ui_click(event); });
      }
    }
    pressed_element_ = {};
  }
}

}  // namespace antariksa
