// The night sky as a child standing under it sees it: only the half of the turning sky in
// front of them shows, and a press on a star tells something about it.
#pragma once

#include <string>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;
class AudioSource;

// On the sky that turns about its vertical axis: every frame each child shows only while it
// lies within `sudut` degrees, about that axis, of straight ahead (from the sky's centre
// into the screen). The stars and directions behind the child would otherwise be drawn over
// the ones in front, since the camera sees through the whole sky.
class langit_depan : public Component {
 public:
  float sudut = 80;

  static void describe(TypeBuilder<langit_depan>& type);
  void update() override;
};

// On a star with a hit area: a press on it writes `kalimat` into the label on `papan` and
// plays `suara`.
class kalimat_bintang : public Component {
 public:
  std::string kalimat;
  Ref<Object> papan;
  Ref<AudioSource> suara;

  static void describe(TypeBuilder<kalimat_bintang>& type);
  void pointer_down(const PointerEvent& event) override;
};

}  // namespace antariksa
