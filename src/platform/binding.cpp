/*
 * Carries out declared calls by looking up a component and its operation by name on the target
 * object. The target, the operation and the argument's type are checked in that order before
 * anything runs, and a failed check is reported to the engine and skips just that call, so the
 * rest of a list still runs.
 */
#include "platform/binding.hpp"

#include "platform/engine.hpp"
#include "platform/registry.hpp"

namespace antariksa {

namespace {

bool argument_fits(ArgumentKind kind, const Argument& argument) {
  switch (kind) {
    case ArgumentKind::None: return true;  // an extra argument is ignored
    case ArgumentKind::String: return std::holds_alternative<std::string>(argument);
    case ArgumentKind::Int: return std::holds_alternative<int32_t>(argument);
    case ArgumentKind::Float:
      // A whole number is accepted for a float, so 1 fits as well as 1.0; a float does not fit an
      // Int operation.
      return std::holds_alternative<float>(argument) || std::holds_alternative<int32_t>(argument);
    case ArgumentKind::Object: return std::holds_alternative<Ref<Object>>(argument);
  }
  return false;
}

}  // namespace

void invoke(Engine& engine, const Call& call) {
  Object* target = call.target.get();
  if (!target) {
    engine.report("binding " + call.component + "." + call.operation + " skipped: its target is gone");
    return;
  }
  for (const auto& component : target->components()) {
    const TypeInfo* type = component->type();
    // The first component with the matching type name decides; a second one of the same type on
    // the object is not reached.
    if (!type || type->name != call.component) continue;
    const OperationInfo* operation = type->operation(call.operation);
    // Leaves the loop for the report at the end, which also covers a component that was not found.
    if (!operation) break;
    if (!argument_fits(operation->argument, call.argument)) {
      engine.report("binding " + call.component + "." + call.operation + " on \"" + target->path() +
                    "\" skipped: the argument has the wrong type");
      return;
    }
    operation->call(*component, call.argument);
    return;
  }
  engine.report("binding " + call.component + "." + call.operation + " skipped: \"" + target->path() +
                "\" has no such component operation");
}

void invoke(Engine& engine, const Bindings& bindings) {
  for (const Call& call : bindings) invoke(engine, call);
}

}  // namespace antariksa
