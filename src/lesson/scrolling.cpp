/*
 * Sets the vertical position of the scroll view on the component's own object. scrollup does it at
 * once when enabled. setvaluescroll goes through routines that wait 0.1 s and then call show,
 * started by enabling, by the release of a press that began inside the view, or by set_scroll.
 */
#include "lesson/scrolling.hpp"

#include "platform/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/declare/registry.hpp"
#include "platform/toolkit/scroll_view.hpp"

namespace antariksa {

namespace {

void needs_view(const Component& self, std::vector<LintNote>& notes) {
  if (!self.object().get<ScrollView>()) notes.push_back({"", "its object has no scroll view"});
}

}  // namespace

void scrollup::describe(TypeBuilder<scrollup>& type) {
  type.summary("Shows the top of its scroll view's content whenever the view is shown")
      .lint([](const scrollup& self, std::vector<LintNote>& notes) { needs_view(self, notes); });
}

void scrollup::on_enable() {
  if (ScrollView* view = object().get<ScrollView>()) {
    view->set_vertical_position(1);
  } else {
    no_view_.report(*this, "its object has no scroll view");
  }
}

void setvaluescroll::describe(TypeBuilder<setvaluescroll>& type) {
  type.summary("Puts its scroll view at a set position when shown, after touches, or from a button")
      .field("value", &setvaluescroll::value)
      .field("onstart", &setvaluescroll::onstart)
      .field("untouch", &setvaluescroll::untouch)
      .op("set_scroll", &setvaluescroll::set_scroll)
      .lint([](const setvaluescroll& self, std::vector<LintNote>& notes) {
        needs_view(self, notes);
      });
}

void setvaluescroll::on_enable() {
  // Forgets a press that began before the object was hidden, so its release cannot move the view
  // after it is shown again.
  pressed_ = false;
  if (onstart) start_routine(set_value());
}

bool setvaluescroll::pressed_inside() const {
  // Climbs from the pressed element to the root; with nothing pressed the loop does not run and
  // the answer is false.
  for (const Object* o = engine().pressed_element(); o; o = o->parent()) {
    if (o == &object()) return true;
  }
  return false;
}

// The interface tells only the element that took the press, usually the text inside the
// view; the view's own component watches for a press anywhere inside it and its release.
void setvaluescroll::update() {
  const Input& input = engine().input();
  // Decided only in the frame the button goes down, so a press begun elsewhere and released over
  // the view does nothing. Testing down before up also handles both arriving in one frame.
  if (input.button_down()) pressed_ = pressed_inside();
  if (!input.button_up() || !pressed_) return;
  pressed_ = false;
  if (!untouch) start_routine(set_value());
}

// The position travels with the routine, so a later change of `value` does not affect it, and
// several quick calls each land in turn.
void setvaluescroll::set_scroll(float position) { start_routine(set_value_scroll(position)); }

Routine setvaluescroll::set_value() {
  co_await wait(0.1f);
  // The field as it is when the wait ends.
  show(value);
}

Routine setvaluescroll::set_value_scroll(float position) {
  co_await wait(0.1f);
  show(position);
}

// The view is looked up when the wait is over, so a missing one is reported then and not at the
// press.
void setvaluescroll::show(float position) {
  if (ScrollView* view = object().get<ScrollView>()) {
    view->set_vertical_position(position);
  } else {
    no_view_.report(*this, "its object has no scroll view");
  }
}

}  // namespace antariksa
