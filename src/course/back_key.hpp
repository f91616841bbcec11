// The back key (Escape, the phone's back button) does what the scene's own back button does.
#pragma once

#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;

// At the back key, the first of `tombol` that is shown is pressed and clicked as a finger
// would: a popup's closing button listed before the scene's back button closes the popup.
class tombol_back : public Component {
 public:
  std::vector<Ref<Object>> tombol;

  static void describe(TypeBuilder<tombol_back>& type);
  void update() override;
};

}  // namespace antariksa
