// Author bindings: calls to public operations written into scene files.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/handle.hpp"

namespace antariksa {

class Component;
class Engine;
class Object;
struct OperationInfo;

// No argument, or the one argument a binding supplies.
using Argument = std::variant<std::monostate, std::string, int32_t, float, Ref<Object>>;

struct Call {
  Ref<Object> target;
  std::string component;  // registered type name of the component on the target
  std::string operation;
  Argument argument;
};

using Bindings = std::vector<Call>;

// The component and operation a call reaches, or why it reaches none.
struct CallTarget {
  Component* component = nullptr;
  const OperationInfo* operation = nullptr;
  std::string problem;  // empty when the call can run
};

// The loader refuses a call with a problem; at run time such a call is skipped.
CallTarget find_call_target(const Call& call);

// Runs every call in order. A call whose target is gone, or whose component or operation is
// missing, is skipped and reported on the diagnostics channel.
void invoke(Engine& engine, const Bindings& bindings);
void invoke(Engine& engine, const Call& call);

}  // namespace antariksa
