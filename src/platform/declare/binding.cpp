/*
 * Turns the names in a call into a component and an operation, then runs the operation.
 * `find_call_target` narrows down from the target to its component type, component, operation and
 * argument kind, and the first step that fails ends the search with a message for the author.
 * `invoke` repeats the whole search each time it runs a call and keeps no result between runs.
 */
#include "platform/declare/binding.hpp"

#include "platform/core/engine.hpp"
#include "platform/declare/registry.hpp"

namespace antariksa {

namespace {

std::string argument_name(ArgumentKind kind) {
  switch (kind) {
    case ArgumentKind::None: return "no argument";
    case ArgumentKind::String: return "a string";
    case ArgumentKind::Int: return "a whole number";
    case ArgumentKind::Float: return "a number";
    case ArgumentKind::Object: return "an object";
  }
  return "?";
}

// The branches mirror the alternatives of `Argument`: one added there without a branch here would
// count as no argument.
ArgumentKind kind_of(const Argument& argument) {
  return std::visit(
      [](const auto& value) {
        using V = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<V, std::string>)
          return ArgumentKind::String;
        else if constexpr (std::is_same_v<V, int32_t>)
          return ArgumentKind::Int;
        else if constexpr (std::is_same_v<V, float>)
          return ArgumentKind::Float;
        else if constexpr (std::is_same_v<V, Ref<Object>>)
          return ArgumentKind::Object;
        else
          return ArgumentKind::None;
      },
      argument);
}

// A whole number also serves where a number is wanted.
bool argument_fits(ArgumentKind wanted, ArgumentKind given) {
  // The allowance goes one way: 3 serves an operation that takes a number, but 3.5 never serves
  // one that takes a whole number.
  return wanted == given || (wanted == ArgumentKind::Float && given == ArgumentKind::Int);
}

std::vector<std::string> component_names(const Object& object) {
  std::vector<std::string> names;
  for (const auto& component : object.components()) {
    // A component may have no type; it has no name to suggest, so it is passed over.
    if (component->type()) names.push_back(component->type()->name);
  }
  return names;
}

}  // namespace

CallTarget find_call_target(const Call& call) {
  Object* target = call.target.get();
  if (!target) return {.problem = "its target is gone"};
  const Registry& registry = target->engine().registry();
  const TypeInfo* type = registry.find(call.component);
  if (!type) {
    return {.problem = "there is no component type " + in_quotes(call.component) +
                       did_you_mean(registry.nearest(call.component))};
  }
  Component* component = nullptr;
  for (const auto& candidate : target->components()) {
    // Types are compared by address, so a component must point to the very `TypeInfo` the registry
    // holds. With two components of one type, the first in the object's order is reached.
    if (candidate->type() == type) {
      component = candidate.get();
      break;
    }
  }
  if (!component) {
    return {.problem = in_quotes(target->path()) + " has no " + in_quotes(call.component) +
                       " component" +
                       did_you_mean(nearest_name(call.component, component_names(*target)))};
  }
  const OperationInfo* operation = type->operation(call.operation);
  if (!operation) {
    return {.problem = in_quotes(call.component) + " has no operation " +
                       in_quotes(call.operation) +
                       did_you_mean(nearest_name(call.operation, type->operation_names()))};
  }
  const ArgumentKind given = kind_of(call.argument);
  if (!argument_fits(operation->argument, given)) {
    return {.problem = in_quotes(call.component + "." + call.operation) + " takes " +
                       argument_name(operation->argument) + "; the call gives " +
                       argument_name(given)};
  }
  return {.component = component, .operation = operation, .problem = {}};
}

void invoke(Engine& engine, const Call& call) {
  const CallTarget reached = find_call_target(call);
  if (!reached.problem.empty()) {
    engine.report("binding " + call.component + "." + call.operation +
                  " skipped: " + reached.problem);
    return;
  }
  // The argument goes on as the call holds it: a whole number given for a float operation is still
  // an `int32_t` here.
  reached.operation->call(*reached.component, call.argument);
}

void invoke(Engine& engine, const Bindings& bindings) {
  // Each call is resolved just before it runs, so it sees what the calls before it changed; a
  // skipped call does not stop the rest.
  for (const Call& call : bindings) invoke(engine, call);
}

}  // namespace antariksa
