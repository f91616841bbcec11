/*
 * Checks what a component type's describe function leaves in a Registry and how the engine uses it
 * afterwards. A describe function hands fields and operations to a TypeBuilder. The resulting
 * TypeInfo, found by name or by C++ type, is read back for kinds, defaults, enum members and
 * targets, or used to call an operation and write out a field. Other tests cover declarations that
 * registration refuses and the suggestion made for a misspelt name. The copy test registers the
 * sample types, opens a scene that names them, then follows the references of an instantiated
 * object.
 */
#include "platform/declare/registry.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/data/scene_file.hpp"
#include "platform/data/scene_fixtures.hpp"

namespace antariksa {
namespace {

using samples::Probe;
using samples::Sample;

TEST(RegistryTest, ADeclarationDescribesEachFieldWithItsDefault) {
  Engine engine{sandbox_services};
  samples::register_samples(engine.registry());
  const TypeInfo& type = *engine.registry().find("sample");
  // Both lookups must yield the very same TypeInfo, so the addresses are compared, not the
  // contents.
  EXPECT_EQ(engine.registry().find<Sample>(), &type);

  struct Expected {
    const char* name;
    FieldKind kind;
    bool list;
    json default_value;
  };
  // The order matters, since the loop below compares by index. Single references default to null
  // and the lists to an empty array.
  const std::vector<Expected> expected{
      {"flag", FieldKind::Bool, false, false},
      {"count", FieldKind::Int, false, 7},
      {"delay", FieldKind::Float, false, 1.5},
      {"label", FieldKind::String, false, "awal"},
      {"tint", FieldKind::Colour, false, {1.0, 0.0, 0.0, 1.0}},
      {"offset", FieldKind::Vec3, false, {1.0, 2.0, 3.0}},
      {"pace", FieldKind::Enum, false, "pelan"},
      {"target", FieldKind::Object, false, nullptr},
      {"probe", FieldKind::Component, false, nullptr},
      {"targets", FieldKind::Object, true, json::array()},
      {"numbers", FieldKind::Int, true, json::array()},
      {"switches", FieldKind::Bool, true, json::array()},
      {"on_click", FieldKind::Call, true, json::array()},
  };
  // Stops the test when the counts differ, because the loop would otherwise index past the end of
  // type.fields.
  ASSERT_EQ(type.fields.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const FieldInfo& field = type.fields[i];
    EXPECT_EQ(field.name, expected[i].name);
    EXPECT_EQ(field.kind, expected[i].kind) << field.name;
    EXPECT_EQ(field.list, expected[i].list) << field.name;
    EXPECT_EQ(field.default_value, expected[i].default_value) << field.name;
  }
  EXPECT_EQ(type.field("pace")->enum_members, (std::vector<std::string>{"pelan", "cepat"}));
  // "sample" was registered before "probe", the type its field refers to.
  EXPECT_EQ(type.field("probe")->target, "probe");
  EXPECT_EQ(engine.registry().find("probe")->operation("count")->argument, ArgumentKind::Int);
}

// There is no describe here: Derived declares the inherited members itself. &Base::pinged is a
// pointer to a member of Base, not of Derived, so the builder has to accept that too.
struct Base : Component {
  int32_t pinged = 0;
  void ping() { ++pinged; }
};
struct Derived : Base {
  static void describe(TypeBuilder<Derived>& type) {
    type.field("pinged", &Base::pinged).op("ping", &Base::ping);
  }
};

TEST(RegistryTest, FieldsAndOperationsMayComeFromABaseClass) {
  Engine engine{sandbox_services};
  engine.registry().add<Derived>("derived");
  Derived& derived = engine.create("d").add<Derived>();
  engine.registry().find("derived")->operation("ping")->call(derived, {});
  // The call raised the counter from 0 to 1, and write gives the field's present value back.
  EXPECT_EQ(engine.registry().find("derived")->field("pinged")->write(derived), 1);
}

// In a scene's JSON the key "type" already names the component's type, as in {"type": "probe"}, so
// a field of that name would claim the same key.
struct TypeField : Component {
  int32_t type = 0;
  static void describe(TypeBuilder<TypeField>& builder) { builder.field("type", &TypeField::type); }
};
// The name "key" does resolve, as it is declared first, but it is a single number with no elements
// to match those of values.
struct ParallelToScalar : Component {
  std::vector<int32_t> values;
  int32_t key = 0;
  static void describe(TypeBuilder<ParallelToScalar>& type) {
    type.field("key", &ParallelToScalar::key)
        .field("values", &ParallelToScalar::values)
        .parallel_to("key");
  }
};
// The list exists, but the field that should pick an element of it holds text, not a number.
struct IndexAsString : Component {
  std::vector<int32_t> list;
  std::string index;
  static void describe(TypeBuilder<IndexAsString>& type) {
    type.field("list", &IndexAsString::list)
        .field("index", &IndexAsString::index)
        .index_into("list");
  }
};
// The type has no field called "list" for the index to point into.
struct IndexIntoNothing : Component {
  int32_t index = 0;
  static void describe(TypeBuilder<IndexIntoNothing>& type) {
    type.field("index", &IndexIntoNothing::index).index_into("list");
  }
};
// Scenes are named by strings, which an int32_t field cannot hold.
struct SceneAsNumber : Component {
  int32_t scene = 0;
  static void describe(TypeBuilder<SceneAsNumber>& type) {
    type.field("scene", &SceneAsNumber::scene).scene_name();
  }
};

// A declaration the loader or the linter could not serve fails where it is written.
TEST(RegistryTest, DeclarationsThatCannotBeServedAreRefusedAtRegistration) {
  Registry registry;
  EXPECT_THROW(registry.add<TypeField>("a"), std::logic_error);
  EXPECT_THROW(registry.add<ParallelToScalar>("b"), std::logic_error);
  EXPECT_THROW(registry.add<IndexAsString>("c"), std::logic_error);
  EXPECT_THROW(registry.add<IndexIntoNothing>("d"), std::logic_error);
  EXPECT_THROW(registry.add<SceneAsNumber>("e"), std::logic_error);
  // A refused add leaves nothing behind, not even a half-described type.
  EXPECT_TRUE(registry.types().empty());
}

TEST(RegistryTest, TheNearestNameIsOneSlipAwayAndNeverAWholeRewrite) {
  struct Case {
    std::string name;
    std::vector<std::string> candidates;
    std::string nearest;
  };
  // "sya" and "posiiton" have two neighbouring letters swapped, and "butn" lacks two letters of
  // "button". "C" is only one letter away from "A", but that letter is the whole name, so neither
  // candidate is suggested.
  for (const Case& c : std::vector<Case>{
           {"sya", {"hit", "say"}, "say"},
           {"posiiton", {"scale", "position"}, "position"},
           {"butn", {"button", "bgm"}, "button"},
           {"C", {"A", "B"}, ""},
           {"volume", {"position"}, ""},
           {"", {"a"}, ""},
       }) {
    EXPECT_EQ(nearest_name(c.name, c.candidates), c.nearest) << c.name;
  }
}

// A copy's references into the copied subtree point at the copies; others stay.
TEST(RegistryTest, CopiesReferToTheCopiedObjects) {
  Engine engine{sandbox_services};
  samples::register_samples(engine.registry());
  SceneProblem problem;
  const SceneDocument scene = parse_scene("salin.json", R"({"scene": "salin", "objects": [
      {"name": "luar", "components": [{"type": "probe"}]},
      {"name": "asli", "children": [{"name": "dalam", "components": [{"type": "probe"}]}],
       "components": [{"type": "sample", "target": "luar", "probe": "asli/dalam",
                       "targets": ["asli", "luar"],
                       "on_click": [{"target": "asli/dalam", "component": "probe", "operation": "pick",
                                     "argument": {"object": "asli"}}]}]}]})",
                                          problem);
  // The builder holds scene by reference, so scene has to stay alive for as long as "salin" may be
  // opened.
  engine.register_scene("salin", [&scene](Engine& target) { return build_scene(target, scene); });
  ASSERT_TRUE(engine.open_scene("salin"));
  Object& original = *engine.find_path("asli");
  Object& copy = engine.instantiate(original);

  const Sample& copied = *copy.get<Sample>();
  EXPECT_EQ(copied.target.get(), engine.find_path("luar"));
  // The copy's first child is the copied "dalam", so the component reference has moved to the
  // Probe on that child.
  EXPECT_EQ(copied.probe.get(), copy.child(0)->get<Probe>());
  EXPECT_EQ(copied.targets[0].get(), &copy);
  EXPECT_EQ(copied.targets[1].get(), engine.find_path("luar"));
  ASSERT_EQ(copied.on_click.size(), 1u);
  EXPECT_EQ(copied.on_click[0].target.get(), copy.child(0));
  // An object passed as a call's argument is moved to the copy as well. std::get throws if the
  // argument holds another alternative.
  EXPECT_EQ(std::get<Ref<Object>>(copied.on_click[0].argument).get(), &copy);
}

}  // namespace
}  // namespace antariksa
