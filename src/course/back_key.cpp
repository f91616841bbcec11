#include "course/back_key.hpp"

#include <string>

#include "platform/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/declare/registry.hpp"
#include "platform/toolkit/ui_rect.hpp"

namespace antariksa {

namespace {

// The interface hooks of a tap, in the order the pointer router calls them, on every
// component of the button: buttons, popups and scene changes each listen to one of them.
void click(Engine& engine, Object& button) {
  const PointerEvent event{engine.world_to_screen(button.position()), kPrimaryButton};
  const Ref<Object> held(&button);
  for (void (Component::*hook)(const PointerEvent&) :
       {&Component::ui_pointer_down, &Component::ui_pointer_up, &Component::ui_click}) {
    for (size_t i = 0; held && i < held->components().size(); ++i) {
      (held->components()[i].get()->*hook)(event);
    }
  }
}

}  // namespace

void tombol_back::describe(TypeBuilder<tombol_back>& type) {
  type.summary("at the back key, clicks the first of `tombol` that is shown")
      .field("tombol", &tombol_back::tombol)
      .lint([](const tombol_back& self, std::vector<LintNote>& notes) {
        if (self.tombol.empty())
          notes.push_back({"tombol", "names no button; the key does nothing"});
        for (size_t i = 0; i < self.tombol.size(); ++i) {
          if (!self.tombol[i] || !self.tombol[i]->get<UiRect>()) {
            notes.push_back(
                {"tombol", "entry " + std::to_string(i) + " is not an interface element"});
          }
        }
      });
}

void tombol_back::update() {
  if (!engine().input().back_pressed()) return;
  for (const Ref<Object>& button : tombol) {
    if (button && button->active_in_hierarchy()) {
      click(engine(), *button);
      return;
    }
  }
}

}  // namespace antariksa
