/*
 * Checks where link buttons get the address they open and that AppConfig, which holds the shared
 * ones, outlives its scene. Buttons are tapped, or an operation is called by name, and the
 * recording browser tells what was opened. A button takes its address when it starts, so a test
 * needs config() before the first frame, and the button's own link set by then too.
 */
#include "ui/links.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/browser.hpp"
#include "support/engine_fixture.hpp"
#include "ui/app_config.hpp"

namespace antariksa {
namespace {

class LinksTest : public EngineFixture {
 protected:
  // Left to each test to call, so that one can do without AppConfig. The three addresses differ,
  // so the one opened tells which field was read.
  AppConfig& config() {
    auto& component = engine().create(APP_CONFIG_OBJECT).add<AppConfig>();
    component.linkrating = "https://toko.example/nilai";
    component.linkmoregame = "https://toko.example/lainnya";
    component.linkweb = "https://web.example/";
    return component;
  }
  const std::vector<std::string>& opened() {
    return static_cast<RecordingBrowser&>(engine().browser()).opened();
  }
};

TEST_F(LinksTest, AppConfigSurvivesSceneLoads) {
  config();
  add_scene("next");
  step();
  engine().load_scene("next");
  step();
  EXPECT_NE(engine().find(APP_CONFIG_OBJECT), nullptr);
}

TEST_F(LinksTest, BukalinkTakesItsAddressByTheExactNameOfItsObject) {
  config();
  struct Case {
    const char* name;
    const char* opens;
  };
  // The last three names miss by capitals, by a trailing space or altogether, and the button then
  // opens its own "sendiri".
  for (const Case c :
       {Case{"review", "https://toko.example/nilai"}, Case{"rate", "https://toko.example/nilai"},
        Case{"more game", "https://toko.example/lainnya"},
        Case{"more apps", "https://toko.example/lainnya"}, Case{"web", "https://web.example/"},
        Case{"More Apps", "sendiri"}, Case{"web ", "sendiri"}, Case{"tombol", "sendiri"}}) {
    SCOPED_TRACE(c.name);
    for (const bool interface : {false, true}) {
      Object& button = interface ? interface_element(c.name) : pressable(c.name);
      button.add<bukalink>().link = "sendiri";
      tap();
      // Stops the test here if nothing was opened, since back() on an empty vector is undefined.
      ASSERT_FALSE(opened().empty());
      EXPECT_EQ(opened().back(), c.opens);
      engine().destroy(button);
    }
  }
  EXPECT_TRUE(engine().diagnostics().lines().empty());
}

TEST_F(LinksTest, BukalinkKeepsTheAddressItTookAtStart) {
  AppConfig& settings = config();
  Object& button = pressable("web");
  button.add<bukalink>();
  step();
  // The frame before this let the button start, so the new address comes too late for it.
  settings.linkweb = "https://baru.example/";
  tap();
  EXPECT_EQ(opened().back(), "https://web.example/");
}

TEST_F(LinksTest, BukalinkWithoutAppConfigKeepsItsOwnAddressAndReports) {
  // "rate" is one of the names that take their address from AppConfig, so its absence is reported
  // while the button still works.
  Object& button = pressable("rate");
  button.add<bukalink>().link = "sendiri";
  tap();
  EXPECT_EQ(opened().back(), "sendiri");
  EXPECT_EQ(engine().diagnostics().lines().size(), 1u);
}

TEST_F(LinksTest, OpenUrlOpensItsArgumentUnchangedEvenWhenEmpty) {
  Object& holder = engine().create("tautan");
  holder.add<open_url>();
  // The space and the quotes must arrive without being escaped, and the empty address must still
  // count as an opening of its own.
  call(holder, "open_url", "goto_url", std::string("https://a.example/?q=1&r=\"x y\""));
  call(holder, "open_url", "goto_url", std::string());
  EXPECT_EQ(opened(), (std::vector<std::string>{"https://a.example/?q=1&r=\"x y\"", ""}));
}

}  // namespace
}  // namespace antariksa
