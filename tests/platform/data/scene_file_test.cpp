/*
 * Checks how scene files in JSON become objects, components and references, and which message a
 * faulty file gives. Text goes through parse_scene, which yields a document or one problem, then
 * through check_scene, which builds the objects and collects the problems left; registering a
 * folder runs files through this and leaves the engine able to open the good scenes. The fixture
 * holds an engine that knows the component types "sample" and "probe", and a folder for the files.
 * Most tests compare whole problem texts, so a change of wording in the reader shows up here.
 */
#include "platform/data/scene_file.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "scene_fixtures.hpp"

namespace antariksa {
namespace {

using samples::Probe;
using samples::Sample;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Holds one engine and one scene folder for a test, and the helpers that take a text either to its
// problems or to a running scene.
class SceneFileTest : public ::testing::Test {
 protected:
  // The types have to be registered before a text is checked; otherwise "sample" and "probe" would
  // be unknown components.
  SceneFileTest() { samples::register_samples(engine.registry()); }

  // Every problem of the text as a file "uji.json", each as "file: where: reason".
  std::vector<std::string> problems(const std::string& text) {
    SceneProblem problem;
    const SceneDocument scene = parse_scene("uji.json", text, problem);
    // A filled reason means there is no document to check, so a parse fault comes back alone.
    // Problems found by the check come back together, in the order it reports them.
    if (!problem.reason.empty()) return {problem.text()};
    std::vector<std::string> texts;
    for (const SceneProblem& found : check_scene(engine, scene).problems)
      texts.push_back(found.text());
    return texts;
  }

  // Registers the text as the folder's one scene file and opens its scene.
  void open(const std::string& text) {
    folder.write("scene.json", text);
    // An ASSERT in a helper leaves only the helper, so the calling test goes on with no scene
    // open.
    const auto refused = register_scene_folder(engine, folder.path());
    ASSERT_TRUE(refused.empty()) << refused.front().text();
    SceneProblem problem;
    // The text is parsed a second time only to learn the name of the scene that was registered
    // from the file.
    ASSERT_TRUE(engine.open_scene(parse_scene("", text, problem).name));
  }

  // Throws, which fails the test, when there is none.
  Sample& sample_on(const std::string& path) {
    // Looks up the first sample on the object. A reference cannot be null, and ASSERT works only
    // in functions that return nothing, hence the exception.
    Object* object = engine.find_path(path);
    Sample* sample = object ? object->get<Sample>() : nullptr;
    if (!sample) throw std::runtime_error("no sample at " + path);
    return *sample;
  }

  Engine engine{sandbox_services};
  samples::SceneFolderFixture folder;
};

// Writes one component with its fields set and leaves a second one bare, then compares both with
// the objects of the opened scene.
TEST_F(SceneFileTest, ObjectsFieldsAndReferencesComeOutAsWritten) {
  // References take two forms: "#kanvas" names an object by its id and "Canvas/soal 1/piece 2" by
  // the names from the root down. "tombol" names itself and its own parent, so references have to
  // be resolved after the tree stands.
  open(R"({"scene": "utama", "objects": [
    {"name": "Canvas", "id": "kanvas", "position": [1, 2, 3], "rotation": [0, 0, 90], "scale": [2, 2, 1],
     "children": [
       {"name": "soal 1", "active": false, "children": [
         {"name": "piece 2", "components": [{"type": "probe"}]}]},
       {"name": "tombol", "components": [
         {"type": "sample", "flag": true, "count": -3, "delay": 0.25, "label": "halo",
          "tint": [0, 0.5, 1], "offset": [4, 5], "pace": "cepat", "target": "#kanvas",
          "probe": "Canvas/soal 1/piece 2", "targets": ["Canvas/tombol", null, "#kanvas"],
          "numbers": [1, 2], "switches": [true, false],
          "on_click": [{"target": "Canvas/soal 1/piece 2", "component": "probe",
                        "operation": "pick", "argument": {"object": "#kanvas"}}]},
         {"type": "sample"}]}]},
    {"name": "Kosong"}]})");

  Object* canvas = engine.find_path("Canvas");
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->local_position(), (Vec3{1, 2, 3}));
  EXPECT_TRUE(same_rotation(canvas->local_rotation(), Quat::euler({0, 0, 90})));
  EXPECT_EQ(canvas->local_scale(), (Vec3{2, 2, 1}));
  // An inactive object is still found by path, as are the objects below it.
  EXPECT_FALSE(engine.find_path("Canvas/soal 1")->active_self());

  const Sample& written = sample_on("Canvas/tombol");
  EXPECT_TRUE(written.flag);
  EXPECT_EQ(written.count, -3);
  EXPECT_EQ(written.delay, 0.25f);
  EXPECT_EQ(written.label, "halo");
  // Short forms are filled up: a tint of three numbers gets alpha 1, and an offset of two gets z
  // 0.
  EXPECT_EQ(written.tint, (Colour{0, 0.5f, 1, 1}));
  EXPECT_EQ(written.offset, (Vec3{4, 5, 0}));
  EXPECT_EQ(written.pace, samples::Pace::Fast);
  EXPECT_EQ(written.target.get(), canvas);
  // The file names an object where the field wants a component, so the reference ends at that
  // object's probe.
  EXPECT_EQ(written.probe.get(), engine.find_path("Canvas/soal 1/piece 2")->get<Probe>());
  // The null in the list keeps its place as an empty reference, so the elements after it do not
  // move up.
  ASSERT_EQ(written.targets.size(), 3u);
  EXPECT_EQ(written.targets[0].get(), engine.find_path("Canvas/tombol"));
  EXPECT_FALSE(written.targets[1]);
  EXPECT_EQ(written.targets[2].get(), canvas);
  EXPECT_EQ(written.numbers, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(written.switches, (std::vector<bool>{true, false}));
  // Runs the call read from the file. The log line names Canvas, which shows that the argument
  // "#kanvas" was resolved to the object and not passed on as text.
  invoke(engine, written.on_click);
  EXPECT_TRUE(engine.log().contains("pick Canvas"));

  // What a file leaves out keeps its default.
  const auto& components = engine.find_path("Canvas/tombol")->components();
  // Components keep the order of the file, so index 1 is the sample that has only a type, and the
  // cast to Sample holds.
  ASSERT_EQ(components.size(), 2u);
  const auto& unset = static_cast<const Sample&>(*components[1]);
  const TypeInfo& type = *engine.registry().find("sample");
  // Goes through the registered fields instead of a list written here, so a field added to the
  // type is covered as well.
  for (const FieldInfo& field : type.fields)
    EXPECT_EQ(field.write(unset), field.default_value) << field.name;
  // "Kosong" has a name and nothing else: it is active, sits at the origin without rotation, has
  // scale 1 and bears no components.
  const Object* empty = engine.find_path("Kosong");
  EXPECT_TRUE(empty->active_self());
  EXPECT_EQ(empty->local_position(), (Vec3{}));
  EXPECT_EQ(empty->local_rotation(), Quat::identity());
  EXPECT_EQ(empty->local_scale(), (Vec3{1, 1, 1}));
  EXPECT_TRUE(empty->components().empty());
}

TEST_F(SceneFileTest, APathNamesTheFirstObjectInTreeOrderThatHasIt) {
  open(R"({"scene": "utama", "objects": [
    {"name": "A", "children": [{"name": "b"}]},
    {"name": "A", "children": [{"name": "b"}, {"name": "c"}]},
    {"name": "pemilih", "components": [{"type": "sample", "targets": ["A/b", "A/c"]}]}]})");
  // Two roots are called "A". "A/b" exists under both and means the first; "A/c" exists only under
  // the second, so the search must go on past the first "A" when it has no "c".
  const auto& roots = engine.scene_roots();
  const Sample& chooser = sample_on("pemilih");
  EXPECT_EQ(chooser.targets[0].get(), roots[0]->child(0));
  EXPECT_EQ(chooser.targets[1].get(), roots[1]->child(1));
}

// What a written field reads back as is what the file holds, references and calls included.
TEST_F(SceneFileTest, WrittenFieldsLoadBackAsThemselves) {
  // The values sit where a round trip could lose something: both ends of int32_t, 0.1 as a float,
  // letters beyond ASCII, a null in a list, and calls with a number and with an object as
  // argument.
  open(R"({"scene": "utama", "objects": [
    {"name": "Canvas", "children": [{"name": "p", "components": [{"type": "probe"}]}]},
    {"name": "asli", "components": [
      {"type": "sample", "flag": true, "count": 2147483647, "delay": 0.1, "label": "ä ü",
       "tint": [0.2, 0.4, 0.6, 0.8], "offset": [-1, 0.5, 9], "pace": "cepat", "target": "Canvas/p",
       "probe": "Canvas/p", "targets": ["Canvas", null], "numbers": [-2147483648], "switches": [false],
       "on_click": [{"target": "Canvas/p", "component": "probe", "operation": "scale", "argument": 0.5},
                    {"target": "Canvas/p", "component": "probe", "operation": "pick",
                     "argument": {"object": "Canvas"}}]}]}]})");
  const Sample& original = sample_on("asli");
  // The type is not a field, so it is put in by hand. The rest comes from the registry, which
  // means a new field joins the round trip by itself.
  json component = {{"type", "sample"}};
  for (const FieldInfo& field : engine.registry().find("sample")->fields) {
    component[field.name] = field.write(original);
  }
  // The second scene repeats Canvas and its child "p", so the references written out of the first
  // scene find objects of the same names here.
  const std::string text = R"({"scene": "salinan", "objects": [
    {"name": "Canvas", "children": [{"name": "p", "components": [{"type": "probe"}]}]},
    {"name": "salinan", "components": [)" +
                           component.dump() + "]}]}";
  SceneProblem problem;
  const SceneDocument document = parse_scene("salinan.json", text, problem);
  // Built without being opened, so the scene with the original stays alive for the comparison. The
  // copy sits on the second root, after Canvas.
  BuiltScene built = check_scene(engine, document);
  ASSERT_TRUE(built.problems.empty()) << built.problems.front().text();
  const auto& copy = *built.roots[1]->get<Sample>();
  for (const FieldInfo& field : engine.registry().find("sample")->fields) {
    // The two samples refer to objects of different scenes, so the fields are compared in their
    // written form and not as references.
    EXPECT_EQ(field.write(copy), field.write(original)) << field.name;
  }
}

// One faulty text and the message it must give.
struct BadFile {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores and must
  // differ from the others.
  const char* what;
  std::string text;
  std::string problem;  // the first problem, in full
};

// Scenes made here bear the name "uji", so two files written with it in one folder clash over the
// name.
std::string scene_of(const std::string& objects) {
  return R"({"scene": "uji", "objects": [)" + objects + "]}";
}

// An object "A" (id "kotak") with a probe, and an object "B" whose one component is `component`.
std::string with_component(const std::string& component) {
  // The component lands at index 0 of the second object, which is the place kField spells out. "A"
  // offers a path, an id, a child and a probe for it to refer to.
  return scene_of(
      R"({"name": "A", "id": "kotak", "children": [{"name": "tombol"}], "components": [{"type": "probe"}]},
                     {"name": "B", "components": [)" +
      component + "]}");
}

// Wraps the rest of a call, from "component" on, into a sample whose one call targets "A", the
// object with the probe.
std::string call(const std::string& rest) {
  return with_component(R"({"type": "sample", "on_click": [{"target": "A", )" + rest + "}]}");
}

// Has to match the layout that with_component builds; moving "B" or its component there changes
// the expected text of every case that uses this.
const std::string kField = "uji.json: /objects/1/components/0";

// Joins the fixture, for problems, with the parameter, so every bad file runs as a test of its
// own.
class BadFiles : public SceneFileTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadFiles, AreRefusedWithFileWhereAndWhy) {
  const auto found = problems(GetParam().text);
  ASSERT_FALSE(found.empty());
  // Only the first problem is compared; a text may have more.
  EXPECT_EQ(found.front(), GetParam().problem);
}

// The NUL text needs its length, 34, or the string would end at the NUL; that covers the NUL and
// four letters after it. For nesting, the first text reaches level 513 at its 513th bracket. In
// the second, the outer object and the list "objects" take two levels and the line's first 12
// columns, so level 513 is the 511th added bracket, at column 523.
INSTANTIATE_TEST_SUITE_P(
    SceneFile, BadFiles,
    ::testing::Values(
        BadFile{"not_json", "{\"scene\": \"a\",\n\"objects\": [1,]}",
                "uji.json: not JSON at line 2, column 15: syntax error while parsing value - "
                "unexpected ']'; expected '[', '{', or a literal"},
        BadFile{"nul_byte", std::string("{\"scene\": \"a\",\n\"objects\": []}\0trailing", 34),
                "uji.json: not JSON at line 2, column 15: a NUL byte, after which nothing would "
                "be read"},
        // Refused before a parser spends memory on each level.
        BadFile{"nested_too_deep", std::string(16 << 10, '['),
                "uji.json: lists and objects nest deeper than 512 levels at line 1, column 513"},
        BadFile{"nested_too_deep_inside_a_value",
                R"({"scene": "a",
"objects": [)" + std::string(600, '[') + std::string(600, ']') + "]}",
                "uji.json: lists and objects nest deeper than 512 levels at line 2, column 523"},
        BadFile{"key_twice", scene_of(R"({"name": "A"}, {"name": "B", "name": "C"})"),
                "uji.json: /objects/1/name: this key appears twice in its object; keep one"},
        BadFile{"key_twice_in_a_component",
                scene_of(R"({"name": "A", "components": [{"type": "probe", "type": "probe"}]})"),
                "uji.json: /objects/0/components/0/type: this key appears twice in its object; "
                "keep one"},
        BadFile{"scene_key", R"({"scene": "a", "objects": [], "objetcs": []})",
                R"(uji.json: /objetcs: unknown key "objetcs"; did you mean "objects"?)"},
        BadFile{"no_scene_name", R"({"scene": "", "objects": []})",
                "uji.json: /scene: the scene needs a name, a string that is not empty"},
        BadFile{"objects_not_a_list", R"({"scene": "a", "objects": {}})",
                R"(uji.json: /objects: the scene needs "objects", a list)"},
        BadFile{
            "object_key", scene_of(R"({"name": "A", "posiiton": [0, 0]})"),
            R"(uji.json: /objects/0/posiiton: unknown key "posiiton"; did you mean "position"?)"},
        BadFile{"no_object_name", scene_of(R"({"active": true})"),
                "uji.json: /objects/0/name: an object needs a name, a string"},
        BadFile{"active", scene_of(R"({"name": "A", "active": "ya"})"),
                R"(uji.json: /objects/0/active: expected true or false, found "ya")"},
        BadFile{"position", scene_of(R"({"name": "A", "position": [1]})"),
                "uji.json: /objects/0/position: expected [x, y] or [x, y, z], found a list of 1"},
        BadFile{"children", scene_of(R"({"name": "A", "children": {}})"),
                "uji.json: /objects/0/children: expected a list of objects, found an object"},
        BadFile{"unknown_component", with_component(R"({"type": "sampel"})"),
                kField + R"(/type: unknown component "sampel"; did you mean "sample"?)"},
        BadFile{"unknown_field", with_component(R"({"type": "sample", "cont": 1})"),
                kField + R"(/cont: unknown field "cont" of "sample"; did you mean "count"?)"},
        BadFile{"string_for_int", with_component(R"({"type": "sample", "count": "3"})"),
                kField + R"(/count: expected a whole number, found "3")"},
        BadFile{"fraction_for_int", with_component(R"({"type": "sample", "count": 1.5})"),
                kField + "/count: expected a whole number, found 1.5"},
        BadFile{"int_too_large", with_component(R"({"type": "sample", "count": 2147483648})"),
                kField + "/count: expected a 32-bit whole number, found 2147483648"},
        BadFile{"float_too_large", with_component(R"({"type": "sample", "delay": 1e39})"),
                kField + "/delay: expected a 32-bit number, found 1e+39"},
        BadFile{"enum_member", with_component(R"({"type": "sample", "pace": "sedang"})"),
                kField + R"(/pace: expected one of "pelan", "cepat", found "sedang")"},
        BadFile{"list_element", with_component(R"({"type": "sample", "numbers": [1, "dua"]})"),
                kField + R"(/numbers/1: expected a whole number, found "dua")"},
        BadFile{
            "colour", with_component(R"({"type": "sample", "tint": [1, 0]})"),
            kField + "/tint: expected [r, g, b] or [r, g, b, a] from 0 to 1, found a list of 2"},
        BadFile{"path_to_nothing", with_component(R"({"type": "sample", "target": "A/tombl"})"),
                kField + R"(/target: no object at "A/tombl"; did you mean "A/tombol"?)"},
        BadFile{"id_to_nothing", with_component(R"({"type": "sample", "targets": ["#kotk"]})"),
                kField + R"(/targets/0: no object has the id "kotk"; did you mean "#kotak"?)"},
        BadFile{"empty_reference", with_component(R"({"type": "sample", "target": ""})"),
                kField + "/target: an empty reference; write null for none"},
        BadFile{"wrong_component", with_component(R"({"type": "sample", "probe": "B"})"),
                kField + R"(/probe: "B" has no "probe" component)"},
        BadFile{"duplicate_id", scene_of(R"({"name": "A", "id": "x"}, {"name": "B", "id": "x"})"),
                R"(uji.json: /objects/1/id: the id "x" is taken by /objects/0/id)"},
        BadFile{"call_key", call(R"("componnet": "probe", "operation": "hit")"),
                kField +
                    R"(/on_click/0: unknown key "componnet" in a call; did you mean "component"?)"},
        BadFile{"call_target", with_component(R"({"type": "sample", "on_click": [{"target": "C",
                   "component": "probe", "operation": "hit"}]})"),
                kField + R"(/on_click/0/target: no object at "C")"},
        BadFile{
            "call_component_type", call(R"("component": "prob", "operation": "hit")"),
            kField + R"(/on_click/0: there is no component type "prob"; did you mean "probe"?)"},
        BadFile{"call_component_missing", call(R"("component": "sample", "operation": "hit")"),
                kField + R"(/on_click/0: "A" has no "sample" component)"},
        BadFile{"call_operation", call(R"("component": "probe", "operation": "sya")"),
                kField + R"(/on_click/0: "probe" has no operation "sya"; did you mean "say"?)"},
        BadFile{
            "call_argument_kind",
            call(R"("component": "probe", "operation": "count", "argument": "x")"),
            kField + R"(/on_click/0: "probe.count" takes a whole number; the call gives a string)"},
        BadFile{"call_argument_extra",
                call(R"("component": "probe", "operation": "hit", "argument": 1)"),
                kField +
                    R"(/on_click/0: "probe.hit" takes no argument; the call gives a whole number)"},
        BadFile{
            "call_argument_missing", call(R"("component": "probe", "operation": "pick")"),
            kField + R"(/on_click/0: "probe.pick" takes an object; the call gives no argument)"},
        BadFile{"call_object_argument", call(R"("component": "probe", "operation": "pick",
                                                "argument": {"object": "#z"})"),
                kField + R"(/on_click/0/argument/object: no object has the id "z")"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(SceneFileTest, ParseErrorsGiveTheLineAndColumnOfTheFault) {
  // A text and the place its error must name, counting lines and columns from 1.
  struct Case {
    std::string text;
    std::string position;
  };
  for (const Case& c :
       {Case{"", "line 1, column 1"}, Case{"{\n  \"scene\": tru\n}", "line 2, column 15"},
        Case{"{\"a\":\n\n   \"x", "line 3, column 6"}, Case{"[1,\n2]\n]", "line 3, column 1"},
        Case{"{\"scene\": \"a\",\n \"x\": 1e999}", "line 2, column 7"}}) {
    EXPECT_THAT(problems(c.text),
                ElementsAre(HasSubstr("uji.json: not JSON at " + c.position + ":")))
        << c.text;
  }
}

// Brackets inside strings open nothing.
TEST_F(SceneFileTest, BracketsInTextDoNotCountAsNesting) {
  // 600 brackets would pass the limit of 512 if they counted. The escaped quote tests that the
  // scan does not take it for the end of the string, which would make the two braces behind it
  // look like real ones.
  EXPECT_TRUE(problems(scene_of(R"({"name": ")" + std::string(600, '[') + R"(\"{{"})")).empty());
}

TEST_F(SceneFileTest, ObjectsNestedTooDeeplyAreRefused) {
  std::string objects = R"({"name": "dasar"})";
  // 100 wrappings around "dasar" make 101 objects inside each other, one too many. As JSON this is
  // only 203 levels deep, 101 objects, 100 lists of children and the two outer levels, so the
  // limit of 512 does not step in first.
  for (int i = 0; i < 100; ++i) objects = R"({"name": "x", "children": [)" + objects + "]}";
  const auto found = problems(scene_of(objects));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_THAT(found[0], HasSubstr("/children/0: objects nest deeper than 100 levels"));
}

TEST_F(SceneFileTest, EveryProblemOfAFileIsFoundAndTheBuildGivesTheFirst) {
  // The text handed to the helper closes one component and starts another, so "B" gets two.
  const std::string text = with_component(R"({"type": "sample", "count": "3", "target": "Z"},
                                              {"type": "nothing"})");
  // The order is not that of the file: the missing target of component 0 comes after the unknown
  // type of component 1, since references are looked up once the objects have been gone through.
  EXPECT_THAT(problems(text),
              ElementsAre(HasSubstr("/components/0/count:"), HasSubstr("/components/1/type:"),
                          HasSubstr("/components/0/target:")));
  SceneProblem problem;
  const SceneBuild build = build_scene(engine, parse_scene("uji.json", text, problem));
  // One problem is enough to give no roots at all, even for "A", which has no fault, so a caller
  // cannot show half a scene.
  EXPECT_TRUE(build.roots.empty());
  EXPECT_EQ(build.error, problems(text).front());
}

TEST_F(SceneFileTest, ARefusedSceneLeavesTheRunningOneAndBuildsNothing) {
  // The probe logs when it awakes, which makes both a second awakening of Menu and an awakening in
  // the refused scene visible.
  open(scene_of(R"({"name": "Menu", "components": [{"type": "probe"}]})"));
  SceneProblem problem;
  // Shared, because the builder registered below keeps its own hold on the document for as long as
  // the engine may call it. "Baru" is sound and has a probe; the fault lies only in the object
  // after it.
  const auto broken = std::make_shared<const SceneDocument>(parse_scene(
      "rusak.json",
      R"({"scene": "rusak", "objects": [{"name": "Baru", "components": [{"type": "probe"}]},
                                                      {"name": "C", "components": [{"type": "sample", "target": "Z"}]}]})",
      problem));
  engine.register_scene("rusak", [broken](Engine& target) { return build_scene(target, *broken); });

  engine.load_scene("rusak");
  // A step follows the request, so the checks see the engine after the load has had its turn.
  engine.step(1.0f / 60);

  EXPECT_EQ(engine.scene_name(), "uji");
  ASSERT_EQ(engine.scene_roots().size(), 1u);
  EXPECT_EQ(engine.scene_roots()[0]->name(), "Menu");
  // One line only: "Baru" did not awake although nothing is wrong with it, and Menu did not start
  // again.
  EXPECT_EQ(engine.log().lines(), std::vector<std::string>{"awake Menu"});
  EXPECT_TRUE(engine.diagnostics().contains(
      R"(scene "rusak" was not loaded: rusak.json: /objects/1/components/0/target: no object at "Z")"));
}

TEST_F(SceneFileTest, AFolderRegistersItsGoodFilesAndReportsTheOthersUpFront) {
  // "a.json" and "c.json" both hold the scene "uji", and the first by file name keeps it.
  // "catatan.txt" is no JSON file and is passed over without a report.
  folder.write("a.json", scene_of(R"({"name": "Pertama"})"));
  folder.write(
      "b.json",
      R"({"scene": "lain", "objects": [{"name": "X", "components": [{"type": "sampel"}]}]})");
  folder.write("c.json", scene_of(R"({"name": "Kedua"})"));
  folder.write("d.json", "{");
  folder.write("catatan.txt", "not a scene");
  // Problems of a folder carry the file's full path, which differs from run to run and so is put
  // together here.
  const auto file = [this](const char* name) { return (folder.path() / name).string(); };

  std::vector<std::string> refused;
  for (const SceneProblem& problem : register_scene_folder(engine, folder.path()))
    refused.push_back(problem.text());

  // Files that give no usable document, or whose scene name is taken, come first; "b.json", which
  // parses but fails the check of its objects, comes after "d.json".
  EXPECT_THAT(
      refused,
      ElementsAre(
          file("c.json") + R"(: /scene: the scene "uji" is in )" + file("a.json") + " already",
          HasSubstr(file("d.json") + ": not JSON at line 1, column 2"),
          HasSubstr(file("b.json") + ": /objects/0/components/0/type: unknown component")));
  // A refused duplicate does not disturb the scene that holds the name, while a scene with a
  // problem is not registered at all.
  EXPECT_TRUE(engine.has_scene("uji"));
  EXPECT_FALSE(engine.has_scene("lain"));
}

std::vector<std::string> texts_of(const std::vector<SceneProblem>& problems) {
  std::vector<std::string> texts;
  for (const SceneProblem& problem : problems) texts.push_back(problem.text());
  return texts;
}

// What reading the folder as a whole says of it, on an engine of its own.
std::vector<std::string> whole_reading(const std::filesystem::path& folder) {
  // An engine of its own starts with no scenes, so names already registered in the fixture's
  // engine cannot count as duplicates. Only texts leave the function, nothing that belongs to this
  // engine.
  Engine engine(sandbox_services);
  samples::register_samples(engine.registry());
  return texts_of(register_scene_folder(engine, folder));
}

// A start reads the first scene's file alone; the rest, read when asked for, says what reading
// the folder as a whole says, in the same order, and does not read the first file again.
TEST_F(SceneFileTest, AStartReadsTheFirstScenesFileAloneAndTheRestWhenAsked) {
  // The file bears the name of the first scene, "awal", and is sound; the faults in the other
  // files must stay unnoticed until they are read.
  folder.write("awal.json", R"({"scene": "awal", "objects": [{"name": "Awal"}]})");
  folder.write(
      "b.json",
      R"({"scene": "lain", "objects": [{"name": "X", "components": [{"type": "sampel"}]}]})");
  folder.write("d.json", "{");
  FirstScene first =
      register_first_scene(engine, std::make_shared<FolderSource>(folder.path()), "", "awal");
  EXPECT_TRUE(first.problems.empty());
  // A filled function means there is more to read; calling it does the reading.
  ASSERT_TRUE(first.rest);
  // Written after the start: read with the rest, as every other file is.
  folder.write("c.json", scene_of(R"({"name": "Kedua"})"));
  // "c.json" was written a moment ago and nothing has read it, so its scene is still unknown, yet
  // the first scene opens already.
  EXPECT_FALSE(engine.has_scene("uji"));
  ASSERT_TRUE(engine.open_scene("awal"));
  EXPECT_NE(engine.find("Awal"), nullptr);

  // Taken before "awal.json" is spoilt on the next line; afterwards a whole reading would report
  // that file too and the lists would differ.
  const std::vector<std::string> whole = whole_reading(folder.path());
  folder.write("awal.json", "{");  // read again, it would be refused now
  EXPECT_EQ(texts_of(first.rest()), whole);
  EXPECT_TRUE(engine.has_scene("uji"));
  EXPECT_FALSE(engine.has_scene("lain"));
  // The scene still opens although its file is now broken, since the document read at the start is
  // the one in use.
  EXPECT_TRUE(engine.open_scene("awal"));
}

// When the first scene's file is not there, is refused or bears another scene, the whole
// folder is read at once, and says so as a whole reading does.
TEST_F(SceneFileTest, AStartWhoseFirstFileCannotBeTakenReadsTheWholeFolder) {
  const struct {
    const char* what;
    const char* text;  // of "awal.json"; null: none
  } cases[] = {
      {"missing", nullptr},
      {"not JSON", "{"},
      {"refused",
       R"({"scene": "awal", "objects": [{"name": "X", "components": [{"type": "sampel"}]}]})"},
      {"another scene", R"({"scene": "lain", "objects": []})"},
  };
  for (const auto& entry : cases) {
    samples::SceneFolderFixture files;
    // Another file that also offers the scene "awal". It takes over when "awal.json" is missing or
    // bears another scene, and it clashes with the file that is refused only for its component.
    files.write("b.json", R"({"scene": "awal", "objects": [{"name": "Di B"}]})");
    if (entry.text) files.write("awal.json", entry.text);
    // A folder and an engine for each case, so that scenes registered for one case do not show up
    // as duplicates in the next.
    Engine started(sandbox_services);
    samples::register_samples(started.registry());
    const FirstScene first =
        register_first_scene(started, std::make_shared<FolderSource>(files.path()), "", "awal");
    // Everything has been read at once, so there is no rest to call for.
    EXPECT_FALSE(first.rest) << entry.what;
    EXPECT_EQ(texts_of(first.problems), whole_reading(files.path())) << entry.what;
  }
}

// Registration builds each scene to check it; the first scene opened takes that build and the
// others are let go, so every later load, of any scene, builds its own objects.
TEST_F(SceneFileTest, TheFirstSceneOpenedIsTheBuildItWasCheckedWith) {
  folder.write(
      "a.json",
      R"({"scene": "satu", "objects": [{"name": "Satu", "components": [{"type": "sample", "count": 1}]}]})");
  folder.write(
      "b.json",
      R"({"scene": "dua", "objects": [{"name": "Dua", "components": [{"type": "sample", "count": 2}]}]})");
  ASSERT_TRUE(register_scene_folder(engine, folder.path()).empty());
  struct Load {
    const char* scene;
    const char* object;
    int32_t count;
  };
  // Holds an object of the scene last opened without keeping it alive; it turns empty once that
  // object is gone. It starts empty, so the first round passes its check.
  Ref<Object> shown;
  // Begins with "dua", from the second file, so the scene opened first is not the one checked
  // first. Both scenes are then opened again, which has to give new objects.
  for (const Load& load : {Load{"dua", "Dua", 2}, Load{"satu", "Satu", 1}, Load{"dua", "Dua", 2},
                           Load{"satu", "Satu", 1}}) {
    ASSERT_TRUE(engine.open_scene(load.scene)) << load.scene;
    // Gives the engine a frame to let go of the scene before, which the next check relies on.
    engine.step(1.0f / 60);
    EXPECT_FALSE(shown) << "the scene before " << load.scene << " is still there";
    // The two scenes have different counts, so objects handed out for the wrong scene would be
    // noticed.
    EXPECT_EQ(sample_on(load.object).count, load.count) << load.scene;
    shown = Ref<Object>(engine.find_path(load.object));
  }
}

TEST_F(SceneFileTest, EachLoadBuildsAfreshFromTheDocumentReadAtRegistration) {
  open(scene_of(R"({"name": "Pertama", "components": [{"type": "sample", "count": 1}]})"));
  const Ref<Object> first(engine.find_path("Pertama"));
  // Changes the live object and then the file on disk. The reload must show neither: the count is
  // 1 again and there is no "Berubah", as the scene is built from the document kept since
  // registration.
  sample_on("Pertama").count = 99;
  folder.write("scene.json", scene_of(R"({"name": "Berubah"})"));

  engine.load_scene("uji");
  engine.step(1.0f / 60);

  // The old object is gone, so the "Pertama" found next is a new one and not the old one reset.
  EXPECT_FALSE(first);
  EXPECT_EQ(sample_on("Pertama").count, 1);
  EXPECT_EQ(engine.find_path("Berubah"), nullptr);
}

}  // namespace
}  // namespace antariksa
