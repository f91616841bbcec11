// Writing a label's text from the course's own components.
#pragma once

#include <string>

#include "platform/core/handle.hpp"

namespace antariksa {

class Component;
class Object;

// Sets the text of the label on `label`; an empty reference or an object without a label is
// reported as `by`'s mistake.
void set_label(const Component& by, const Ref<Object>& label, std::string text);

}  // namespace antariksa
