// The profile panel: its view reset when it shows, and the confirm button that waits for
// both fields of the form.
#pragma once

#include "platform/declare/author_mistake.hpp"
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;
class AdvancedInputField;

// Each time the panel shows: its first child on, its third child off; the rest keep their state.
class profil : public Component {
 public:
  static void describe(TypeBuilder<profil>& type);
  void on_enable() override;
};

// Enables the button on its object only while both fields hold text (spaces count).
class input : public Component {
 public:
  Ref<AdvancedInputField> nama;
  Ref<AdvancedInputField> absen;

  static void describe(TypeBuilder<input>& type);
  void update() override;

 private:
  MistakeOnce no_button_;
  MistakeOnce no_field_;
};

}  // namespace antariksa
