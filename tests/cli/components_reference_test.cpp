/*
 * Checks the reference text made from the component registry, as a whole page, one type at a time
 * and through the command line. The page and the summaries are checked against the course's own
 * registry, held by one engine that the tests share. The exact layout is checked on small sample
 * types in a separate registry, so a change to the course's components leaves those expectations
 * alone.
 */
#include "cli/course_engine.hpp"
#include "cli/components_reference.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "cli/program.hpp"
#include "platform/engine.hpp"
#include "platform/declare/registry.hpp"
#include "platform/data/scene_fixtures.hpp"

namespace antariksa {
namespace {

// The engine is built on the first call and lives until the program ends, so references into its
// registry stay good across tests. The tests only read it; a change made by one would show in the
// others.
Engine& described_engine() {
  static const std::unique_ptr<Engine> engine = antariksa::course_engine({}).engine;
  return *engine;
}

// The checked-in page is the registry's own: a component added or changed without making
// the page again fails here, with the command that makes it.
TEST(ComponentsReference, TheCheckedInPageMatchesTheRegistry) {
  // Binary mode compares the page byte for byte, line ends included. A file that cannot be opened
  // reads as an empty page and fails the comparison as well.
  std::ifstream file(std::string(ANTARIKSA_SOURCE_DIR) + "/docs/components.md", std::ios::binary);
  std::ostringstream page;
  page << file.rdbuf();
  // EXPECT_TRUE over a comparison prints the message below on a mismatch, where EXPECT_EQ would
  // print both pages in full.
  EXPECT_TRUE(page.str() == components_page(described_engine().registry()))
      << "docs/components.md does not match the component registry; make it again from the "
         "repository's root with:\n  "
      << kComponentsPageCommand;
}

TEST(ComponentsReference, EveryComponentSaysWhatItDoes) {
  for (const auto& [name, type] : described_engine().registry().types()) {
    // EXPECT lets the loop go on, so one run names each type that lacks a summary.
    EXPECT_FALSE(type->summary.empty())
        << "give " << name << "'s describe() a .summary(\"one line saying what it does\")";
  }
}

// Kinds, defaults, operations and lint marks, in words, from the one declaration.
TEST(ComponentsReference, OneTypeShowsItsFieldsOperationsAndChecks) {
  Registry registry;
  samples::register_samples(registry);
  // A column is as wide as its longest entry plus two spaces: "switches" has 8 letters, so the
  // kinds start 10 characters after the names do. A longer field name or kind in the sample shifts
  // the whole table.
  EXPECT_EQ(component_text(*registry.find("sample")),
            "sample: (no summary)\n"
            "  fields (name, kind, default):\n"
            "    flag      true/false                  false\n"
            "    count     whole number                7\n"
            "    delay     number                      1.5\n"
            "    label     string                      \"awal\"\n"
            "    tint      colour                      [1, 0, 0, 1]\n"
            "    offset    vector                      [1, 2, 3]\n"
            "    pace      choice of \"pelan\", \"cepat\"  \"pelan\"\n"
            "    target    object                      null\n"
            "    probe     component probe             null\n"
            "    targets   list of object              []\n"
            "    numbers   list of whole number        []\n"
            "    switches  list of true/false          []\n"
            "    on_click  calls                       []\n");
  EXPECT_EQ(component_text(*registry.find("probe")),
            "probe: (no summary)\n  no fields\n  operations:\n    hit()\n    say(string)\n"
            "    count(whole number)\n    scale(number)\n    pick(object)\n    later()\n");
  // A rule that ties one field to another stands at the end of that field's line, after the
  // default.
  EXPECT_EQ(component_text(*registry.find("paired")),
            "paired: (no summary)\n"
            "  fields (name, kind, default):\n"
            "    keys    list of string        []\n"
            "    values  list of whole number  []  (needs a value for each entry of \"keys\")\n");
  EXPECT_EQ(component_text(*registry.find("seeker")),
            "seeker: (no summary)\n"
            "  no fields\n"
            "  Looks up the object named \"sound flip\" at run time; some scene must hold one.\n");
  // The type's own check is code, so the text can say that lint runs it but not what it looks for.
  const std::string parent = component_text(*registry.find("parent"));
  EXPECT_EQ(parent,
            "parent: Needs two children.\n  no fields\n"
            "  `antariksa lint` also checks how the scene around it is built.\n");
}

TEST(ComponentsReference, TheProgramPrintsOneTypeOrSaysWhichItMeant) {
  std::ostringstream out, err;
  EXPECT_EQ(run_program({"components", "audio_source"}, out, err), 0);
  EXPECT_EQ(out.str(), component_text(*described_engine().registry().find("audio_source")));
  std::ostringstream none, wrong;
  // One letter is left out of a real name: the exit code is 2 and the suggestion goes to the error
  // stream, the second one passed.
  EXPECT_EQ(run_program({"components", "audio_sorce"}, none, wrong), 2);
  EXPECT_EQ(wrong.str(),
            "antariksa components: there is no component type \"audio_sorce\"; did you mean "
            "\"audio_source\"?\n");
}

}  // namespace
}  // namespace antariksa
