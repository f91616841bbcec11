/*
 * Sends the engine a component's mistake, prefixed with its type and object path, either every
 * time or once per MistakeOnce.
 */
#include "platform/declare/author_mistake.hpp"

#include <string>

#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/declare/registry.hpp"

namespace antariksa {

void report_mistake(const Component& component, std::string_view what) {
  const std::string type = component.type() ? component.type()->name : "component";
  component.engine().report(type + " on \"" + component.object().path() +
                            "\": " + std::string(what));
}

void MistakeOnce::report(const Component& component, std::string_view what) {
  // The flag ignores component and text, so a different second mistake is dropped too.
  if (reported_) return;
  reported_ = true;
  report_mistake(component, what);
}

}  // namespace antariksa
