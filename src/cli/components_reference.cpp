#include "cli/components_reference.hpp"

#include <algorithm>
#include <charconv>
#include <vector>

#include "platform/core/number_text.hpp"
#include "platform/declare/registry.hpp"

namespace antariksa {

namespace {

std::string float_text(double value) {
  char buffer[32];
  const auto end = write_number(buffer, buffer + sizeof buffer, static_cast<float>(value)).ptr;
  return std::string(buffer, end);
}

// A default as a scene file would write it, floats with the digits their 32 bits hold.
std::string value_text(const json& value) {
  if (value.is_number_float()) return float_text(value.get<double>());
  if (value.is_array()) {
    std::string out = "[";
    for (size_t i = 0; i < value.size(); ++i) out += (i ? ", " : "") + value_text(value[i]);
    return out + "]";
  }
  return value.dump();
}

std::string kind_text(const FieldInfo& field) {
  std::string kind;
  switch (field.kind) {
    case FieldKind::Bool:
      kind = "true/false";
      break;
    case FieldKind::Int:
      kind = "whole number";
      break;
    case FieldKind::Float:
      kind = "number";
      break;
    case FieldKind::String:
      kind = "string";
      break;
    case FieldKind::Colour:
      kind = "colour";
      break;
    case FieldKind::Vec3:
      kind = "vector";
      break;
    case FieldKind::Object:
      kind = "object";
      break;
    case FieldKind::Call:
      return "calls";
    case FieldKind::Component:
      kind = "component " + (field.target.empty() ? std::string("(unregistered)") : field.target);
      break;
    case FieldKind::Enum: {
      kind = "choice of";
      for (size_t i = 0; i < field.enum_members.size(); ++i) {
        kind += (i ? ", " : " ") + in_quotes(field.enum_members[i]);
      }
      break;
    }
  }
  return field.list ? "list of " + kind : kind;
}

std::string argument_text(ArgumentKind argument) {
  switch (argument) {
    case ArgumentKind::None:
      return "()";
    case ArgumentKind::String:
      return "(string)";
    case ArgumentKind::Int:
      return "(whole number)";
    case ArgumentKind::Float:
      return "(number)";
    case ArgumentKind::Object:
      return "(object)";
  }
  return "()";
}

// What `antariksa lint` checks of a field's value, in words; empty when nothing.
std::string field_marks(const FieldInfo& field) {
  std::vector<std::string> marks;
  if (field.scene_name) marks.push_back("names a scene, which some scene file must bear");
  if (field.sound) {
    marks.push_back(
        "names a sound the program makes, or a .wav or .ogg file in the scene folder "
        "that plays, lasting at most 10 minutes");
  }
  if (!field.parallel_to.empty()) {
    marks.push_back("needs a value for each entry of " + in_quotes(field.parallel_to));
  }
  if (!field.index_into.empty()) {
    marks.push_back("indexes into " + in_quotes(field.index_into) + ", and must lie inside it");
  }
  std::string out;
  for (const std::string& mark : marks) out += (out.empty() ? "" : "; ") + mark;
  return out;
}

// What the linter checks of the component as a whole, one sentence each.
std::vector<std::string> type_marks(const TypeInfo& type) {
  std::vector<std::string> marks;
  for (const std::string& name : type.finds) {
    marks.push_back("Looks up the object named " + in_quotes(name) +
                    " at run time; some scene must hold one.");
  }
  for (const SceneFind& find : type.scene_finds) {
    marks.push_back("Looks up the object named " + in_quotes(find.name) +
                    " in its own scene at run time; that scene must hold one.");
  }
  if (!type.lint_checks.empty()) {
    marks.push_back("`antariksa lint` also checks how the scene around it is built.");
  }
  return marks;
}

std::string summary_of(const TypeInfo& type) {
  return type.summary.empty() ? "(no summary)" : type.summary;
}

}  // namespace

std::string component_text(const TypeInfo& type) {
  std::string out = type.name + ": " + summary_of(type) + "\n";
  if (type.fields.empty()) out += "  no fields\n";
  size_t name_width = 0, kind_width = 0;
  for (const FieldInfo& field : type.fields) {
    name_width = std::max(name_width, field.name.size());
    kind_width = std::max(kind_width, kind_text(field).size());
  }
  if (!type.fields.empty()) out += "  fields (name, kind, default):\n";
  for (const FieldInfo& field : type.fields) {
    const std::string kind = kind_text(field);
    out += "    " + field.name + std::string(name_width - field.name.size() + 2, ' ') + kind +
           std::string(kind_width - kind.size() + 2, ' ') + value_text(field.default_value);
    if (const std::string marks = field_marks(field); !marks.empty()) out += "  (" + marks + ")";
    out += "\n";
  }
  if (!type.operations.empty()) out += "  operations:\n";
  for (const OperationInfo& operation : type.operations) {
    out += "    " + operation.name + argument_text(operation.argument) + "\n";
  }
  for (const std::string& mark : type_marks(type)) out += "  " + mark + "\n";
  return out;
}

std::string components_page(const Registry& registry) {
  std::string out =
      "# Components\n\n"
      "Every component type that a scene file can use: what it does, its fields with their kind\n"
      "and default (a field the file leaves out keeps its default), its operations with their\n"
      "argument (for the calls of buttons and events), and what `antariksa lint` checks. The\n"
      "README's scene-file section says how each kind is written.\n\n"
      "This page is generated from the component registry; do not edit it by hand. After adding\n"
      "or changing a component, build and run, from the repository's root:\n\n"
      "    " +
      std::string(kComponentsPageCommand) +
      "\n\n"
      "`antariksa components TYPE` prints one type in the terminal.\n";
  for (const auto& [name, type] : registry.types()) {
    out += "\n## `" + name + "`\n\n" + summary_of(*type) + "\n";
    if (!type->fields.empty()) {
      // The column of lint checks only where some field has one.
      const bool checked = std::any_of(type->fields.begin(), type->fields.end(),
                                       [](const FieldInfo& f) { return !field_marks(f).empty(); });
      out += checked ? "\n| Field | Kind | Default | Checked by lint |\n|---|---|---|---|\n"
                     : "\n| Field | Kind | Default |\n|---|---|---|\n";
      for (const FieldInfo& field : type->fields) {
        out += "| `" + field.name + "` | " + kind_text(field) + " | `" +
               value_text(field.default_value) + "` |" +
               (checked ? " " + field_marks(field) + " |" : "") + "\n";
      }
    }
    if (!type->operations.empty()) {
      out += "\nOperations:";
      for (size_t i = 0; i < type->operations.size(); ++i) {
        const OperationInfo& operation = type->operations[i];
        out += std::string(i ? ", " : " ") + "`" + operation.name +
               argument_text(operation.argument) + "`";
      }
      out += ".\n";
    }
    const std::vector<std::string> marks = type_marks(*type);
    if (!marks.empty()) out += "\n";
    for (const std::string& mark : marks) out += mark + "\n";
  }
  return out;
}

}  // namespace antariksa
