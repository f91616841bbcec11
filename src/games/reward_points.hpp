// Points given for something the child did outside a game, such as watching a rewarded video.
#pragma once

#include <cstdint>

#include "platform/core/component.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;

// Adds `poin` to the score each time its object shows (with `onstart`), or when bound.
class tambah_skor : public Component {
 public:
  bool onstart = false;
  int32_t poin = 0;

  static void describe(TypeBuilder<tambah_skor>& type);
  void on_enable() override;
  void tambah();
};

}  // namespace antariksa
