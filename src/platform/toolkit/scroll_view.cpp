#include "platform/toolkit/scroll_view.hpp"

#include "platform/media/camera.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/data/registry.hpp"
#include "platform/toolkit/ui_rect.hpp"

namespace antariksa {

namespace {

float low(const Bounds& bounds, int axis) { return axis == 0 ? bounds.min.x : bounds.min.y; }

float length(const Bounds& bounds, int axis) {
  return axis == 0 ? bounds.max.x - bounds.min.x : bounds.max.y - bounds.min.y;
}

// How far the content can travel along the axis; 0 or less when it cannot scroll.
float range(const Bounds& view, const Bounds& content, int axis) {
  return length(content, axis) - length(view, axis);
}

// Both axes read the same way: 0 with the content's low edge on the view's low edge (left,
// bottom), 1 with its high edge on the view's high edge (right, top).
float position_of(const Bounds& view, const Bounds& content, int axis) {
  const float travel = range(view, content, axis);
  return travel > 0 ? clamp01((low(view, axis) - low(content, axis)) / travel) : 0.0f;
}

}  // namespace

void Scrollbar::describe(TypeBuilder<Scrollbar>& type) {
  type.field("value", &Scrollbar::value_)
      .field("on_value_changed", &Scrollbar::on_value_changed)
      .op("set_value", &Scrollbar::set_value);
}

void Scrollbar::set_value(float value) {
  follow(value);
  if (ScrollView* view = view_.get()) view->scrollbar_moved(*this);
}

void Scrollbar::follow(float value) {
  value = clamp01(value);
  if (value == value_) return;
  value_ = value;
  invoke(engine(), on_value_changed);
}

void ScrollView::describe(TypeBuilder<ScrollView>& type) {
  type.field("content", &ScrollView::content)
      .field("horizontal", &ScrollView::horizontal)
      .field("vertical", &ScrollView::vertical)
      .field("horizontal_scrollbar", &ScrollView::horizontal_scrollbar)
      .field("vertical_scrollbar", &ScrollView::vertical_scrollbar)
      .op("set_horizontal_position", &ScrollView::set_horizontal_position)
      .op("set_vertical_position", &ScrollView::set_vertical_position);
}

bool ScrollView::extent(Extent& out) const {
  const UiRect* view = object().get<UiRect>();
  const UiRect* inner = content ? content->get<UiRect>() : nullptr;
  if (!view || !inner) {
    engine().report("scroll view on \"" + object().path() +
                    "\" needs a rect on itself and a content object with a rect");
    return false;
  }
  out = {view->world_bounds(), inner->world_bounds()};
  return true;
}

Vec2 ScrollView::normalized_position() const {
  Extent e;
  if (!extent(e)) return {};
  return {position_of(e.view, e.content, 0), position_of(e.view, e.content, 1)};
}

void ScrollView::place(const Extent& e, int axis, float position) {
  const float travel = range(e.view, e.content, axis);
  if (travel <= 0) return;
  const float shift = low(e.view, axis) - position * travel - low(e.content, axis);
  Vec3 at = content->position();
  (axis == 0 ? at.x : at.y) += shift;
  content->set_position(at);
}

void ScrollView::set_position(int axis, float position) {
  position = clamp01(position);
  Extent e;
  if (!extent(e)) return;
  place(e, axis, position);
  show(axis, position);
}

void ScrollView::set_normalized_position(Vec2 position) {
  set_position(0, position.x);
  set_position(1, position.y);
}

void ScrollView::set_horizontal_position(float position) { set_position(0, position); }

void ScrollView::set_vertical_position(float position) { set_position(1, position); }

void ScrollView::show(int axis, float position) {
  if (Scrollbar* bar = (axis == 0 ? horizontal_scrollbar : vertical_scrollbar).get()) {
    bar->follow(position);
  }
}

void ScrollView::scrollbar_moved(const Scrollbar& bar) {
  for (int axis : {0, 1}) {
    const Scrollbar* own = (axis == 0 ? horizontal_scrollbar : vertical_scrollbar).get();
    Extent e;
    if (own == &bar && extent(e)) place(e, axis, bar.value());
  }
}

void ScrollView::start() {
  for (Scrollbar* bar : {horizontal_scrollbar.get(), vertical_scrollbar.get()}) {
    if (bar) bar->view_ = this;
  }
  Extent e;
  if (!extent(e)) return;
  for (int axis : {0, 1}) show(axis, position_of(e.view, e.content, axis));
}

bool ScrollView::pressed_inside() const {
  for (const Object* o = engine().pressed_element(); o; o = o->parent()) {
    if (o == &object()) return true;
  }
  return false;
}

void ScrollView::update() {
  const Input& input = engine().input();
  if (input.button_down()) {
    // The motion of the press frame came before the press.
    Extent e;
    dragging_ = pressed_inside() && extent(e);
    return;
  }
  if (!input.button_held()) dragging_ = false;
  if (!dragging_) return;
  const Camera* camera = engine().main_camera();
  drag(input.pointer_delta() * (camera ? camera->units_per_pixel() : 1.0f));
}

void ScrollView::drag(Vec2 motion) {
  const bool allowed[2] = {horizontal, vertical};
  const float moved[2] = {motion.x, motion.y};
  for (int axis : {0, 1}) {
    if (!allowed[axis] || moved[axis] == 0) continue;
    Extent e;
    if (!extent(e)) {
      dragging_ = false;
      return;
    }
    const float travel = range(e.view, e.content, axis);
    if (travel <= 0) continue;
    const float position =
        clamp01((low(e.view, axis) - low(e.content, axis) - moved[axis]) / travel);
    place(e, axis, position);
    show(axis, position);
  }
}

void ScrollView::on_disable() { dragging_ = false; }

}  // namespace antariksa
