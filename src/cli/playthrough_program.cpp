// Playthrough commands about the program itself: the scene it starts in, a restart, the
// device it runs on, and its objects reached directly.
#include <optional>
#include <string>

#include "cli/playthrough_commands.hpp"
#include "platform/declare/binding.hpp"
#include "platform/declare/registry.hpp"

namespace antariksa {

namespace {

// The script's word read as the operation's argument; find_call_target judges the fit.
Argument argument_for(ScriptRun& run, const OperationInfo& operation,
                      const std::optional<std::string>& given) {
  if (!given) return {};
  const std::string what = "the argument of " + quote(operation.name);
  switch (operation.argument) {
    case ArgumentKind::Int:
      return parse_whole<int32_t>(*given, what);
    case ArgumentKind::Float:
      return parse_real(*given, what);
    case ArgumentKind::Object:
      return Ref<Object>(&run.object(*given));
    default:
      return *given;
  }
}

// The operation runs through the same lookup as a binding in a scene file, but a call that
// cannot run stops the playthrough instead of being skipped.
void perform_call(ScriptRun& run, const std::string& path, const std::string& component,
                  const std::string& operation, const std::optional<std::string>& argument) {
  Object& target = run.object(path);
  const TypeInfo* type = run.engine().registry().find(component);
  const OperationInfo* info = type ? type->operation(operation) : nullptr;
  const Call call{Ref<Object>(&target), component, operation,
                  info ? argument_for(run, *info, argument) : Argument{}};
  const CallTarget reached = find_call_target(call);
  if (!reached.problem.empty()) throw Refusal{reached.problem};
  reached.operation->call(*reached.component, call.argument);
}

}  // namespace

ScriptAction read_start(Words& words) {
  std::string scene = words.word("the scene name");
  return [scene](ScriptRun& run) { run.start_in(scene); };
}

ScriptAction read_seed(Words& words) {
  const auto seed = words.whole<uint32_t>("the seed");
  return [seed](ScriptRun& run) { run.engine().random().seed(seed); };
}

ScriptAction read_restart(Words&) {
  return [](ScriptRun& run) { run.restart(); };
}

namespace {

// The W H of a `screen` or `window` line.
Screen read_size(Words& words, std::string_view what) {
  const auto width = words.whole<uint32_t>("the width");
  const auto height = words.whole<uint32_t>("the height");
  constexpr uint32_t kLargest = 1u << 16;
  if (width == 0 || height == 0 || width > kLargest || height > kLargest) {
    throw Refusal{"the " + std::string(what) + " must be from 1 to " + std::to_string(kLargest) +
                  " pixels each way"};
  }
  return {static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace

ScriptAction read_screen(Words& words) {
  const Screen size = read_size(words, "screen");
  return [size](ScriptRun& run) { run.screen(size); };
}

ScriptAction read_window(Words& words) {
  const Screen size = read_size(words, "window");
  return [size](ScriptRun& run) { run.window(size); };
}

ScriptAction read_call(Words& words) {
  std::string path = words.word("the object path");
  const std::string target = words.word("COMPONENT.OPERATION");
  const size_t dot = target.find('.');
  if (dot == 0 || dot == std::string::npos || dot + 1 == target.size()) {
    throw Refusal{"the operation must be written COMPONENT.OPERATION, not " + quote(target)};
  }
  std::optional<std::string> argument;
  if (words.left() > 0) argument = words.word("the argument");
  return [path, component = target.substr(0, dot), operation = target.substr(dot + 1),
          argument](ScriptRun& run) { perform_call(run, path, component, operation, argument); };
}

ScriptAction read_set(Words& words) {
  std::string path = words.word("the object path");
  const bool active = words.choice("the state", {"active", "inactive"}) == 0;
  return [path, active](ScriptRun& run) { run.object(path).set_active(active); };
}

}  // namespace antariksa
