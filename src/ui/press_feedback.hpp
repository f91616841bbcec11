// Press feedback: buttons squash or shrink while held and spring back when released, and a
// fixed size for a list of objects.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/routine.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;
class AudioSource;

// The press factor of both press components, a 32-bit float as the scale itself is.
inline constexpr float kPressFactor = 1.2f;

// Squashes (or shrinks) its object while pressed, with a press sound; on colliders and on
// interface elements.
class kliktombol : public Component {
 public:
  bool nogepeng = false;  // true: shrink instead of squash
  bool unscale = false;   // true: interface pointer events are ignored; collider presses are not
  std::string suaratombol;

  // Taken when the component starts.
  float Xawal = 0;
  float Yawal = 0;
  // The press sound's source: the author's, or one added to the object when it starts.
  Ref<AudioSource> obj;

  static void describe(TypeBuilder<kliktombol>& type);
  void start() override;
  void pointer_down(const PointerEvent& event) override;
  void pointer_up(const PointerEvent& event) override;
  void ui_pointer_down(const PointerEvent& event) override;
  void ui_pointer_up(const PointerEvent& event) override;

  void gepeng();
  void normal();
};

// Squashes (or shrinks) a collider object while pressed, silently.
class tombolscale : public Component {
 public:
  float scale = 0;             // the press factor; 0 stands for 1.2, stored at the first press
  bool pencet_gepeng = false;  // true: squash instead of shrink

  float Xawal = 0;
  float Yawal = 0;

  static void describe(TypeBuilder<tombolscale>& type);
  void start() override;
  void pointer_down(const PointerEvent& event) override;
  void pointer_up(const PointerEvent& event) override;

  void gepeng();
  void normal();
};

// Gives every object of a list one fixed local scale.
class setscale : public Component {
 public:
  bool onstart = false;
  bool ondown = false;
  bool onwait = false;  // with onstart: a little under three seconds after becoming active
  std::vector<Ref<Object>> obj;
  Vec3 size{1, 1, 1};

  static void describe(TypeBuilder<setscale>& type);
  void on_enable() override;
  void pointer_down(const PointerEvent& event) override;

  void scale();

 private:
  Routine scale_later();
};

}  // namespace antariksa
