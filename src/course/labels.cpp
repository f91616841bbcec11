/*
 * Writes text into an object's TextLabel, or reports a mistake against the calling component that
 * quotes the text left unshown.
 */
#include "course/labels.hpp"

#include "platform/declare/author_mistake.hpp"
#include "platform/core/object.hpp"
#include "platform/toolkit/text.hpp"

namespace antariksa {

void set_label(const Component& by, const Ref<Object>& label, std::string text) {
  if (!label) {
    report_mistake(by, "a label to write is not set; \"" + text + "\" was not shown");
    return;
  }
  if (auto* shown = label->get<TextLabel>()) {
    // Moved only in this branch, since the failure reports still need the text.
    shown->text = std::move(text);
  } else {
    report_mistake(by, "\"" + label->name() + "\" has no label; \"" + text + "\" was not shown");
  }
}

}  // namespace antariksa
