// Buttons that open a page in the browser: the store, more-apps and web buttons take their
// address from `AppConfig` by the name of their object, `open_url` opens what a binding says.
#pragma once

#include <string>

#include "platform/core/component.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;

// Hands the address to the browser unchanged, as one argument.
void open_address(const Component& opener, const std::string& address);

class bukalink : public Component {
 public:
  std::string link;  // the author's address, replaced at start on the known button names

  static void describe(TypeBuilder<bukalink>& type);
  void start() override;
  void pointer_up(const PointerEvent&) override { open_address(*this, link); }
  void ui_pointer_up(const PointerEvent&) override { open_address(*this, link); }
};

class open_url : public Component {
 public:
  static void describe(TypeBuilder<open_url>& type);
  void goto_url(std::string url) { open_address(*this, url); }
};

}  // namespace antariksa
