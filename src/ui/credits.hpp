// The credits screen: a template row per credit list fills itself with the first entry and
// is copied for the others; a click on a row opens its address.
#pragma once

#include <string>

#include "platform/core/component.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;
class AppConfig;

// A row: its first child holds the text label; its name ("partner", "ui", "3D", "sound")
// picks the list of `AppConfig` it shows. Copies are named after the row with a number
// and do not fill themselves.
class linkassets : public Component {
 public:
  std::string link;

  static void describe(TypeBuilder<linkassets>& type);
  void start() override;
  void ui_click(const PointerEvent& event) override;

  void setlink(std::string address) { link = std::move(address); }

 private:
  void fill(const AppConfig& config);
};

}  // namespace antariksa
