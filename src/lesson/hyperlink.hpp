// Links inside a rich-text label: while the pointer is over one, every occurrence of its
// visible text in the label is coloured; a click with the primary button opens it in the
// browser.
#pragma once

#include <cstdint>
#include <string>

#include "platform/declare/author_mistake.hpp"
#include "platform/core/component.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;
class RichText;

class openHyperlink : public Component {
 public:
  std::string hovercolor;  // as a colour tag takes it: "#rrggbb" or "#rrggbbaa"

  static void describe(TypeBuilder<openHyperlink>& type);
  void awake() override;
  void update() override;
  void ui_click(const PointerEvent& event) override;

 private:
  // The index of the link under the pointer in the label's links, or -1.
  int32_t link_under_pointer(const RichText& label) const;

  bool hover = false;
  std::string originaltext;  // the label's text when the component was created
  MistakeOnce mistake_;
  MistakeOnce bad_colour_;
};

}  // namespace antariksa
