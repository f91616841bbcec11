// Figures of the sky lessons: the star view that turns in steps of 30 degrees, the Earth that
// rides along its orbit, and a line that joins two stars.
#pragma once

#include "platform/declare/author_mistake.hpp"
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;

// The buttons turn the goal `target` about its vertical axis at once; the component's own
// object follows it smoothly, a tenth of the remaining turn per frame.
class navigasi_bintang : public Component {
 public:
  Ref<Object> target;

  static void describe(TypeBuilder<navigasi_bintang>& type);
  void next();
  void prev();
  void update() override;

 private:
  void turn_goal(float degrees);

  float rotasi = 0;  // degrees about the vertical axis; never wrapped
  MistakeOnce no_target_;
};

// Keeps its object at the world position of `target`, keeping its own rotation and scale.
class posisi_bumi : public Component {
 public:
  Ref<Object> target;

  static void describe(TypeBuilder<posisi_bumi>& type);
  void update() override;

 private:
  MistakeOnce no_target_;
};

// The two ends of the line on its object sit on its first two children.
class line_star : public Component {
 public:
  static void describe(TypeBuilder<line_star>& type);
  void update() override;

 private:
  MistakeOnce mistake_;
};

}  // namespace antariksa
