#include "platform/toolkit/scroll_view.hpp"

#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/declare/registry.hpp"
#include "platform/input/input.hpp"
#include "platform/media/camera.hpp"
#include "platform/toolkit/ui_rect.hpp"

namespace antariksa {

namespace {

// The drag's speed follows the pointer's, each frame's motion weighing in with a half-life
// of this many seconds: the last tenth of a second counts, what came before hardly does.
constexpr float kSpeedHalfLife = 0.05f;
// Coasting ends below this speed, in pixels per second.
constexpr float kStopSpeed = 1;

float low(const Bounds& bounds, int axis) { return axis == 0 ? bounds.min.x : bounds.min.y; }

float length(const Bounds& bounds, int axis) {
  return axis == 0 ? bounds.max.x - bounds.min.x : bounds.max.y - bounds.min.y;
}

float& along(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float along(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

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

float units_per_pixel(Engine& engine) {
  const Camera* camera = engine.main_camera();
  return camera ? camera->units_per_pixel() : 1.0f;
}

// The press being held went to `owner` or to an element inside it, and not to an element
// inside a scrollbar below `owner`, which drags on its own.
bool pressed_within(const Engine& engine, const Object& owner) {
  for (const Object* o = engine.pressed_element(); o; o = o->parent()) {
    if (o == &owner) return true;
    if (o->get<Scrollbar>()) return false;
  }
  return false;
}

}  // namespace

void Scrollbar::describe(TypeBuilder<Scrollbar>& type) {
  type.summary("a bar whose value (0 to 1) follows its scroll view; dragging its handle scrolls")
      .field("value", &Scrollbar::value_)
      .field("handle", &Scrollbar::handle)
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
  place_handle();
  invoke(engine(), on_value_changed);
}

int Scrollbar::axis() const {
  if (const ScrollView* view = view_.get()) {
    if (view->horizontal_scrollbar.get() == this) return 0;
    if (view->vertical_scrollbar.get() == this) return 1;
  }
  const UiRect* track = object().get<UiRect>();
  const Vec3 size = track ? track->size.scaled(object().world_scale()) : Vec3{};
  return std::fabs(size.y) > std::fabs(size.x) ? 1 : 0;
}

bool Scrollbar::extents(Bounds& track, Bounds& knob) {
  const UiRect* own = object().get<UiRect>();
  const UiRect* inner = handle ? handle->get<UiRect>() : nullptr;
  if (!own || !inner) {
    no_rect_.report(*this, "its handle needs a rect on itself and on the bar");
    return false;
  }
  track = own->world_bounds();
  knob = inner->world_bounds();
  return true;
}

void Scrollbar::place_handle() {
  if (!handle) return;
  Bounds track, knob;
  if (!extents(track, knob)) return;
  const int a = axis();
  const float travel = length(track, a) - length(knob, a);
  const float centre = low(track, a) + length(knob, a) / 2 + value_ * std::max(travel, 0.0f);
  Vec3 at = handle->position();
  (a == 0 ? at.x : at.y) = centre;
  handle->set_position(at);
}

void Scrollbar::start() { place_handle(); }

// The handle is placed every frame as well, so that it follows a bar that moves or grows.
void Scrollbar::update() {
  place_handle();
  const Input& input = engine().input();
  if (input.button_down()) {
    dragging_ = false;
    for (const Object* o = engine().pressed_element(); o && handle; o = o->parent()) {
      if (o == handle.get()) dragging_ = true;
      if (o == &object()) break;
    }
    return;
  }
  if (!input.button_held()) dragging_ = false;
  if (!dragging_) return;
  Bounds track, knob;
  if (!extents(track, knob)) return;
  const int a = axis();
  const float travel = length(track, a) - length(knob, a);
  const float moved = along(input.pointer_delta(), a) * units_per_pixel(engine());
  if (travel > 0 && moved != 0) set_value(value_ + moved / travel);
}

void Scrollbar::on_disable() { dragging_ = false; }

void ScrollView::describe(TypeBuilder<ScrollView>& type) {
  type.summary("shows part of a larger content object, dragged by the pointer, with inertia")
      .field("content", &ScrollView::content)
      .field("horizontal", &ScrollView::horizontal)
      .field("vertical", &ScrollView::vertical)
      .field("horizontal_scrollbar", &ScrollView::horizontal_scrollbar)
      .field("vertical_scrollbar", &ScrollView::vertical_scrollbar)
      .field("inertia", &ScrollView::inertia)
      .field("deceleration_rate", &ScrollView::deceleration_rate)
      .field("drag_threshold", &ScrollView::drag_threshold)
      .lint([](const ScrollView& self, std::vector<LintNote>& notes) {
        if (!(self.deceleration_rate >= 0 && self.deceleration_rate <= 1)) {
          notes.push_back({"deceleration_rate", "must lie from 0 (no coasting) to 1 (no slowing)"});
        }
        if (!(self.drag_threshold >= 0)) notes.push_back({"drag_threshold", "cannot be negative"});
      })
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
  along(velocity_, axis) = 0;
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
    if (own == &bar && extent(e)) {
      along(velocity_, axis) = 0;
      place(e, axis, bar.value());
    }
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

bool ScrollView::pressed_inside() const { return pressed_within(engine(), object()); }

void ScrollView::update() {
  const Input& input = engine().input();
  const float seconds = engine().clocks().unscaled_delta_time;
  if (input.button_down()) {
    // The motion of the press frame came before the press.
    Extent e;
    dragging_ = pressed_inside() && extent(e);
    if (dragging_) {
      claimed_ = false;
      measured_ = false;
      pressed_at_ = input.pointer();
      velocity_ = {};
    }
    return;
  }
  if (dragging_ && input.button_held()) {
    const Vec2 offset = input.pointer() - pressed_at_;
    if (!claimed_ && std::hypot(offset.x, offset.y) > drag_threshold) {
      claimed_ = true;
      engine().press_became_drag();
    }
    const Vec2 moved = move_content(input.pointer_delta() * units_per_pixel(engine()));
    if (seconds > 0) {
      // The first frame of the drag gives the speed; later ones blend in.
      const float kept = measured_ ? std::exp2(-seconds / kSpeedHalfLife) : 0.0f;
      velocity_ = velocity_ * kept + moved * ((1 - kept) / seconds);
      measured_ = true;
    }
    return;
  }
  if (dragging_) {
    dragging_ = false;
    if (!inertia) velocity_ = {};
  }
  coast(seconds);
}

Vec2 ScrollView::move_content(Vec2 motion) {
  const bool allowed[2] = {horizontal, vertical};
  Vec2 moved;
  for (int axis : {0, 1}) {
    if (!allowed[axis] || along(motion, axis) == 0) continue;
    Extent e;
    if (!extent(e)) {
      dragging_ = false;
      velocity_ = {};
      return moved;
    }
    const float travel = range(e.view, e.content, axis);
    if (travel <= 0) continue;
    const float before = position_of(e.view, e.content, axis);
    const float wanted = (low(e.view, axis) - low(e.content, axis) - along(motion, axis)) / travel;
    const float position = clamp01(wanted);
    if (position != wanted) along(velocity_, axis) = 0;  // at an end
    place(e, axis, position);
    show(axis, position);
    along(moved, axis) = (before - position) * travel;
  }
  return moved;
}

void ScrollView::coast(float seconds) {
  if (velocity_ == Vec2{} || seconds <= 0) return;
  velocity_ = velocity_ * std::pow(clamp01(deceleration_rate), seconds);
  const float stop = kStopSpeed * units_per_pixel(engine());
  for (int axis : {0, 1}) {
    if (std::fabs(along(velocity_, axis)) < stop) along(velocity_, axis) = 0;
  }
  // An axis that reaches an end stops there; the other coasts on.
  if (velocity_ != Vec2{}) move_content(velocity_ * seconds);
}

void ScrollView::on_disable() {
  dragging_ = false;
  velocity_ = {};
}

}  // namespace antariksa
