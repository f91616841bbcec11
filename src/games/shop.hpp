// The score shop: items bought with the score stay bought, across scenes and runs.
//
// An item is laid out from the inside out as price label (an advanced text label holding the
// price) < buy button (`tombol_beli`, whose click calls `beli_planet` with the label) < item
// picture (an image, disabled until bought) < item, whose object name is its stored key.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;
class AudioSource;
class Object;

// The price a label's text holds: a decimal whole number, spaces around it allowed.
std::optional<int32_t> read_price(std::string_view text);

// Holds the shop's sounds and the not-enough-points notice; the buy buttons call it.
class beli : public Component {
 public:
  Ref<AudioSource> berhasilbeli1;
  Ref<AudioSource> berhasilbeli2;
  Ref<Object> feeduangkurang;  // the not-enough-points notice

  static void describe(TypeBuilder<beli>& type);
  // `harga` is the price label of the item to buy.
  void beli_planet(Object* harga);
};

// On every buy button: hides the button of an item already owned when the shop starts.
class tombol_beli : public Component {
 public:
  static void describe(TypeBuilder<tombol_beli>& type);
  void start() override;
};

}  // namespace antariksa
