#include "lesson/carousel.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/declare/registry.hpp"
#include "platform/toolkit/button.hpp"
#include "platform/toolkit/scroll_view.hpp"
#include "platform/toolkit/text.hpp"

namespace antariksa {

namespace {

constexpr float kGlide = 0.15f;  // share of the remaining way the slider glides per frame

// A press whose pointer stays closer than this to where it went down is a tap, not a swipe:
// a finger never lands quite still, and the slider it nudges (or finds short of a slide that
// it still glides to) must not read as a pull toward the next one.
constexpr float kTapDistance = 5;  // pixels

// A button takes its own press, also a disabled one that holds click bindings.
bool takes_own_press(const Object& element) {
  const Button* button = element.get<Button>();
  return button && (button->interactable || !button->on_click.empty());
}

}  // namespace

void swipe_control::describe(TypeBuilder<swipe_control>& type) {
  type.summary(
          "A slide carousel in a horizontal scroll view: flicks move one slide, drags "
          "settle on the nearest, a tap (a press that stays within 5 pixels) moves none; "
          "with a slide counter")
      .field("nomor", &swipe_control::nomor)
      .field("scrollbar", &swipe_control::scrollbar)
      .field("non_scale", &swipe_control::non_scale)
      .op("onslider", &swipe_control::onslider)
      .op("next", &swipe_control::next)
      .op("prev", &swipe_control::prev)
      .lint([](const swipe_control& self, std::vector<LintNote>& notes) {
        if (self.object().child_count() < 2) {
          notes.push_back({"", "a carousel needs at least two slides (children)"});
        }
        if (!self.scrollbar) {
          notes.push_back({"scrollbar", "no object carrying the slider is set"});
        } else if (!self.scrollbar->get<Scrollbar>()) {
          notes.push_back({"scrollbar", "\"" + self.scrollbar->path() + "\" has no scrollbar"});
        }
      });
}

// The carousel follows the primary button; a secondary press on it must not make the next
// primary press elsewhere count as one on the slides.
void swipe_control::ui_pointer_down(const PointerEvent& event) {
  if (event.button == kPrimaryButton) dragging = true;
}

void swipe_control::next() {
  if (posisi < static_cast<int32_t>(pos.size()) - 1) {
    posisi += 1;
    scroll_pos = pos[static_cast<size_t>(posisi)];
  }
}

void swipe_control::prev() {
  if (posisi < 1) return;
  posisi -= 1;
  if (static_cast<size_t>(posisi) < pos.size()) scroll_pos = pos[static_cast<size_t>(posisi)];
}

Scrollbar* swipe_control::ready(size_t slides) {
  if (slides < 2) {
    mistake_.report(*this,
                    "a carousel needs at least two slides; it has " + std::to_string(slides));
    return nullptr;
  }
  Scrollbar* slider = scrollbar ? scrollbar->get<Scrollbar>() : nullptr;
  if (!slider) {
    mistake_.report(*this, scrollbar ? "\"" + scrollbar->path() + "\" has no scrollbar"
                                     : "no object carrying the slider is set");
    return nullptr;
  }
  if (posisi < 0 || static_cast<size_t>(posisi) >= slides) {
    mistake_.report(*this, "the current slide " + std::to_string(posisi) + " is not among its " +
                               std::to_string(slides) + " slides");
    return nullptr;
  }
  return slider;
}

void swipe_control::update() {
  const size_t n = object().child_count();
  // Step 1: one position per slide, 0 for the first and 1 for the last.
  pos.clear();
  const float d = n > 1 ? 1.0f / static_cast<float>(n - 1) : 0.0f;
  for (size_t i = 0; i < n; ++i) pos.push_back(d * static_cast<float>(i));
  Scrollbar* slider = ready(n);
  if (!slider) return;
  const float h = d / 2;

  // Step 2: the counter shows the slide from before this frame's changes.
  if (Text* counter = nomor.get()) {
    counter->text = std::to_string(posisi + 1) + " / " + std::to_string(n);
  }

  // Step 3. The pointer-down of the interface, which sets `dragging`, is routed before
  // `update` in every frame, so the press frame already knows where the press began.
  // The interface tells only the topmost element of a press, so a press on a slide's own
  // picture counts as one on the carousel too.
  const Input& input = engine().input();
  if (input.button_down()) {
    if (pressed_on_slide()) dragging = true;
    ondrag = dragging;
    dragging = false;
    a = 0;
    pressed_at_ = input.pointer();
    moved_ = false;
  }
  if (input.button_held() || input.button_up()) {
    const Vec2 off = input.pointer() - pressed_at_;
    moved_ = moved_ || std::hypot(off.x, off.y) >= kTapDistance;
  }
  // A tap takes effect as next and prev do: the settle branch glides to the current slide.
  if (input.button_up() && !moved_) {
    a = 2;
    scroll_pos = pos[static_cast<size_t>(posisi)];
  }
  // Step 4: the scroll view moves the slides with the finger; the carousel only watches.
  if (input.button_held()) {
    scroll_pos = slider->value();
    if (ondrag) {
      posisi_tmp = false;
      a += 0.1f;
    } else {
      posisi_tmp = true;
      a = 2;
    }
  } else if (a < 2) {
    // Fewer than 20 held frames: twenty additions of 0.1f come to slightly more than 2.
    flick(*slider);
  } else {
    settle(*slider, h);
  }

  if (!non_scale) resize_slides(*slider, h);
  mark_current_slide();
}

bool swipe_control::pressed_on_slide() const {
  const Object* pressed = engine().pressed_element();
  if (!pressed || takes_own_press(*pressed)) return false;
  for (const Object* o = pressed->parent(); o; o = o->parent()) {
    if (o == &object()) return true;
  }
  return false;
}

void swipe_control::flick(Scrollbar& slider) {
  const float p = pos[static_cast<size_t>(posisi)];
  if (scroll_pos == p) return;
  if (!posisi_tmp) {
    posisi_tmp = true;
    const int32_t c = scroll_pos > p ? 1 : -1;
    posisi = std::clamp(posisi + c, 0, static_cast<int32_t>(pos.size()) - 1);
  }
  slider.set_value(lerp(slider.value(), pos[static_cast<size_t>(posisi)], kGlide));
}

void swipe_control::settle(Scrollbar& slider, float h) {
  for (size_t i = 0; i < pos.size(); ++i) {
    if (pos[i] - h < scroll_pos && scroll_pos < pos[i] + h) {
      slider.set_value(lerp(slider.value(), pos[i], kGlide));
      posisi = static_cast<int32_t>(i);
    }
  }
}

void swipe_control::resize_slides(const Scrollbar& slider, float h) {
  const auto toward = [](Object& slide, float size, float factor) {
    const Vec3 s = slide.local_scale();
    slide.set_local_scale({lerp(s.x, size, factor), lerp(s.y, size, factor), 0});
  };
  for (size_t i = 0; i < pos.size(); ++i) {
    const float s = slider.value();
    if (!(pos[i] - h < s && s < pos[i] + h)) continue;
    for (size_t j = 0; j < pos.size(); ++j) {
      Object* slide = object().child(j);
      if (!slide) continue;
      if (j == i) {
        toward(*slide, 1.0f, 0.1f);
      } else {
        toward(*slide, 0.8f, 0.15f);
      }
    }
  }
}

void swipe_control::mark_current_slide() {
  // Every frame, in this order: the current slide's marker goes off and on again.
  for (size_t i = 0; i < object().child_count(); ++i) {
    Object* slide = object().child(i);
    if (slide && slide->child_count() >= 2) slide->child(1)->set_active(false);
  }
  Object* current = object().child(static_cast<size_t>(posisi));
  if (current && current->child_count() >= 2) current->child(1)->set_active(true);
}

}  // namespace antariksa
