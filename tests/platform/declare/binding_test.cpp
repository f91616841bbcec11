/*
 * Checks how calls from a binding reach operations on a component. The fixture puts one Probe on
 * an object, and tests pass calls to `invoke`, singly or as a list. Probe writes each operation to
 * the engine's log, so the log shows what ran, while the diagnostics show what was skipped and
 * why.
 */
#include "platform/declare/binding.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/scene_fixtures.hpp"

namespace antariksa {
namespace {

class BindingTest : public ::testing::Test {
 protected:
  BindingTest() {
    samples::register_samples(engine.registry());
    canvas.add<samples::Probe>();
  }

  Call to_canvas(std::string component, std::string operation, Argument argument = {}) {
    return Call{&canvas, std::move(component), std::move(operation), std::move(argument)};
  }

  // Must stay above `canvas`: members are initialised in order, and `canvas` is a reference
  // obtained from this engine.
  Engine engine{sandbox_services};
  Object& canvas = engine.create("Canvas");
};

TEST_F(BindingTest, ACallHandsItsArgumentToTheOperation) {
  struct Case {
    Call call;
    std::string line;
  };
  // A whole number given to a float operation is converted, so 2 arrives as 2.000000; the next
  // test shows that 1.0f for a whole number is refused.
  const std::vector<Case> cases{
      {to_canvas("probe", "hit"), "hit"},
      {to_canvas("probe", "say", std::string("halo")), "say halo"},
      {to_canvas("probe", "count", int32_t{-4}), "count -4"},
      {to_canvas("probe", "scale", 0.5f), "scale 0.500000"},
      {to_canvas("probe", "scale", int32_t{2}), "scale 2.000000"},
      {to_canvas("probe", "pick", Ref<Object>(&canvas)), "pick Canvas"},
  };
  for (const Case& c : cases) {
    engine.log().clear();
    invoke(engine, c.call);
    EXPECT_EQ(engine.log().lines(), std::vector<std::string>{c.line}) << c.line;
  }
  // Diagnostics are not cleared in the loop, so this covers every case.
  EXPECT_TRUE(engine.diagnostics().lines().empty());
}

TEST_F(BindingTest, AnOperationThatIsARoutineRunsOnItsComponent) {
  invoke(engine, to_canvas("probe", "later"));
  engine.step(0.4f);
  EXPECT_FALSE(engine.log().contains("later"));
  // The routine waits 0.5 s: 0.4 falls short, 0.4 + 0.2 = 0.6 passes it.
  engine.step(0.2f);
  EXPECT_TRUE(engine.log().contains("later"));
}

TEST_F(BindingTest, ACallThatCannotRunIsSkippedAndReportedAndTheNextOneRuns) {
  Object& gone = engine.create("hilang");
  gone.add<samples::Probe>();
  // Built while the object still exists, so that the call outlives its target.
  Call to_gone{&gone, "probe", "hit", {}};
  engine.destroy(gone);

  struct Case {
    Call call;
    std::string report;
  };
  const std::vector<Case> cases{
      {to_gone, "binding probe.hit skipped: its target is gone"},
      {to_canvas("prob", "hit"),
       R"(binding prob.hit skipped: there is no component type "prob"; did you mean "probe"?)"},
      {to_canvas("sample", "hit"),
       R"(binding sample.hit skipped: "Canvas" has no "sample" component)"},
      {to_canvas("probe", "hti"),
       R"(binding probe.hti skipped: "probe" has no operation "hti"; did you mean "hit"?)"},
      {to_canvas("probe", "say", int32_t{1}),
       R"(binding probe.say skipped: "probe.say" takes a string; the call gives a whole number)"},
      {to_canvas("probe", "count", 1.0f),
       R"(binding probe.count skipped: "probe.count" takes a whole number; the call gives a number)"},
  };
  for (const Case& c : cases) {
    engine.log().clear();
    engine.diagnostics().clear();
    // The log must hold exactly one "hit", from the second call: the first ran nothing and did not
    // stop the list.
    invoke(engine, Bindings{c.call, to_canvas("probe", "hit")});
    EXPECT_EQ(engine.diagnostics().lines(), std::vector<std::string>{c.report});
    EXPECT_EQ(engine.log().lines(), std::vector<std::string>{"hit"}) << c.report;
  }
}

}  // namespace
}  // namespace antariksa
