// Vertical scroll views of long texts: shown from the top, or put at a chosen position.
// Positions are normalised: 1 is the top of the content and 0 its bottom.
#pragma once

#include "platform/declare/author_mistake.hpp"
#include "platform/core/component.hpp"
#include "platform/core/routine.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;
class ScrollView;

// Shows the top of the content whenever the scroll view on its object is shown.
class scrollup : public Component {
 public:
  static void describe(TypeBuilder<scrollup>& type);
  void on_enable() override;

 private:
  MistakeOnce no_view_;
};

// Puts the scroll view on its object at `value` 0.1 s after it is shown (with `onstart`),
// after every release of a press on it (unless `untouch`), or where a button says.
class setvaluescroll : public Component {
 public:
  float value = 0;
  bool onstart = false;
  bool untouch = false;  // touches leave the position alone

  static void describe(TypeBuilder<setvaluescroll>& type);
  void on_enable() override;
  void update() override;
  // Bound to buttons with the position to show; each call lands 0.1 s later, none cancelled.
  void set_scroll(float position);

 private:
  Routine set_value();
  Routine set_value_scroll(float position);
  void show(float position);
  // The press went to the view or to an element inside it.
  bool pressed_inside() const;

  bool pressed_ = false;  // the press being held began on the view
  MistakeOnce no_view_;
};

}  // namespace antariksa
