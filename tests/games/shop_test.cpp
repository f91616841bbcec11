/*
 * Drives the shop through a scene built from JSON text, so parsing, building and buying are tested
 * together. visit parses, registers and opens the scene and steps a frame; buy then calls
 * beli_planet with the price label, the same argument the button's binding names. The outcome is
 * read from the stored score, the value stored under the item's name, and the item's look. The
 * last two tests use read_price and the lint checks without opening the scene.
 */
#include "games/shop.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "keys/preference_keys.hpp"
#include "platform/data/scene_file.hpp"
#include "platform/media/audio_source.hpp"
#include "platform/toolkit/image.hpp"
#include "platform/toolkit/text.hpp"
#include "support/engine_fixture.hpp"

namespace antariksa {
namespace {

// One item, "mars", priced by its label; the shop's sounds and notice beside it.
std::string shop_scene(const std::string& price, const std::string& item = "mars") {
  // Price and item are spliced in unescaped, so a quote or backslash in either would break the
  // JSON.
  return R"({"scene": "toko", "objects": [
    {"name": "toko", "components": [
      {"type": "beli", "berhasilbeli1": "suara 1", "berhasilbeli2": "suara 2",
       "feeduangkurang": "kurang"}]},
    {"name": "suara 1", "components": [{"type": "audio_source", "clip": "koin"}]},
    {"name": "suara 2", "components": [{"type": "audio_source", "clip": "hore"}]},
    {"name": "kurang", "active": false},
    {"name": ")" +
         item + R"(", "children": [
      {"name": "gambar", "components": [{"type": "image", "enabled": false}], "children": [
        {"name": "tombol beli", "id": "tombol", "components": [
          {"type": "rect"},
          {"type": "tombol_beli"},
          {"type": "button", "on_click": [{"target": "toko", "component": "beli",
            "operation": "beli_planet", "argument": {"object": "#harga"}}]}], "children": [
          {"name": "harga", "id": "harga", "components": [
            {"type": "rich_text", "text": ")" +
         price + R"("}]}]}]}]}]})";
}

class ShopTest : public EngineFixture {
 protected:
  // Registers the shop scene and opens it, as a visit from another scene would.
  void visit(const std::string& price = "100", const std::string& item = "mars") {
    SceneProblem problem;
    document = parse_scene("toko.json", shop_scene(price, item), problem);
    // A fatal assertion leaves only visit; the calling test goes on.
    ASSERT_TRUE(problem.reason.empty()) << problem.text();
    // The builder captures its own copy, so the next visit can reassign document without changing
    // a scene already registered.
    const SceneDocument scene = document;
    engine().register_scene("toko", [scene](Engine& e) { return build_scene(e, scene); });
    ASSERT_TRUE(engine().open_scene("toko"));
    step();
  }

  void buy() {
    call(at("toko"), "beli", "beli_planet", Ref<Object>(&at("mars/gambar/tombol beli/harga")));
  }

  // The result is dereferenced unchecked: the path must exist, so a visit has to come first.
  Object& at(const std::string& path) { return *engine().find_path(path); }
  // Not the negation of for_sale_look: with button and picture both on, or both off, neither
  // holds.
  bool owned_look() {
    return !at("mars/gambar/tombol beli").active_self() && at("mars/gambar").get<Image>()->enabled;
  }
  bool for_sale_look() {
    return at("mars/gambar/tombol beli").active_self() && !at("mars/gambar").get<Image>()->enabled;
  }

  SceneDocument document;
};

TEST_F(ShopTest, BuyingNeedsAScoreAboveThePrice) {
  struct Case {
    int32_t score;
    const char* price;
    bool bought;
    int32_t score_after;
  };
  // The comparison is strict: 100 for 100 is refused, 101 for 100 leaves 1, and even a free item
  // needs a score above 0. The spaces in " 250 " are ignored, leaving 750 of 1000.
  for (const Case& c :
       {Case{100, "100", false, 100}, Case{101, "100", true, 1}, Case{40, "250", false, 40},
        Case{1000, " 250 ", true, 750}, Case{0, "0", false, 0}}) {
    SCOPED_TRACE(std::to_string(c.score) + " for " + c.price);
    // Without this, the "mars" bought in the second case would still be owned in the third.
    prefs().clear();
    prefs().set_int("skor", c.score);
    visit(c.price);
    buy();
    EXPECT_EQ(prefs().get_int("skor"), c.score_after);
    EXPECT_EQ(prefs().get_int("mars"), c.bought ? 1 : 0);
    EXPECT_EQ(c.bought ? owned_look() : for_sale_look(), true);
    EXPECT_EQ(at("kurang").active_self(), !c.bought);
    EXPECT_EQ(at("suara 1").get<AudioSource>()->is_playing(), c.bought);
    EXPECT_EQ(at("suara 2").get<AudioSource>()->is_playing(), c.bought);
  }
}

TEST_F(ShopTest, AnItemBoughtStaysBoughtInTheNextVisitAndTheNextRun) {
  prefs().set_int("skor", 825);
  visit("300");
  buy();
  step();  // the store writes itself at the end of the frame
  visit("300");
  EXPECT_TRUE(owned_look());
  restart();
  visit("300");
  EXPECT_TRUE(owned_look());
  EXPECT_EQ(prefs().get_int("skor"), 525);
}

TEST_F(ShopTest, OnlyAStoredOneMeansOwned) {
  for (int32_t stored : {0, 1, 2, -1}) {
    SCOPED_TRACE(stored);
    prefs().set_int("mars", stored);
    visit();
    EXPECT_EQ(stored == 1 ? owned_look() : for_sale_look(), true);
  }
}

TEST_F(ShopTest, APriceThatIsNoWholeNumberIsReportedAndNothingIsBought) {
  // The last price is all digits but exceeds the 32-bit maximum, 2147483647, so it counts as
  // unreadable too.
  for (const char* price : {"seratus", "", "12.5", "100 poin", "99999999999"}) {
    SCOPED_TRACE(price);
    // Earlier prices left their own lines; clearing them lets the count below cover this price
    // alone.
    engine().diagnostics().clear();
    prefs().set_int("skor", 825);
    visit(price);
    buy();
    EXPECT_EQ(prefs().get_int("skor"), 825);
    EXPECT_TRUE(for_sale_look());
    // An unreadable price must not pass for a score that is too low, so the notice stays off.
    EXPECT_FALSE(at("kurang").active_self());
    ASSERT_EQ(engine().diagnostics().lines().size(), 1u);
    EXPECT_NE(engine().diagnostics().lines()[0].find("is not a whole number"), std::string::npos);
  }
}

TEST_F(ShopTest, ALabelOutsideAnItemIsReportedAndCostsNothing) {
  prefs().set_int("skor", 825);
  visit();
  Object& loose = engine().create("harga lepas");
  // The price is readable and affordable, so only the missing item around the label can stop the
  // purchase.
  loose.add<RichText>().text = "10";
  call(at("toko"), "beli", "beli_planet", Ref<Object>(&loose));
  // An empty reference is reported as well, which makes the second line.
  call(at("toko"), "beli", "beli_planet", Ref<Object>());
  EXPECT_EQ(prefs().get_int("skor"), 825);
  EXPECT_EQ(engine().diagnostics().lines().size(), 2u);
}

TEST_F(ShopTest, ReadPriceTakesDecimalWholeNumbersOnly) {
  EXPECT_EQ(read_price("150"), 150);
  EXPECT_EQ(read_price("\t42\n"), 42);
  EXPECT_EQ(read_price("-5"), -5);
  EXPECT_EQ(read_price("1e3"), std::nullopt);
  EXPECT_EQ(read_price("  "), std::nullopt);
  EXPECT_EQ(read_price("0x10"), std::nullopt);
}

TEST_F(ShopTest, LintReportsPricesThatAreNoNumberAndItemsNamedLikeTheApplicationsKeys) {
  auto notes = [this](const std::string& price, const std::string& item) {
    SceneProblem problem;
    // check_scene yields the built components, and each one's type supplies the lint checks to run
    // on it. Messages are gathered in component order, so the expectations below can compare whole
    // lists.
    const BuiltScene built =
        check_scene(engine(), parse_scene("toko.json", shop_scene(price, item), problem));
    std::vector<std::string> lines;
    for (const BuiltComponent& entry : built.components) {
      std::vector<LintNote> found;
      for (const auto& check : entry.component->type()->lint_checks) {
        check(*entry.component, found);
      }
      for (const LintNote& note : found) lines.push_back(note.message);
    }
    return lines;
  };
  EXPECT_EQ(notes("100", "mars"), std::vector<std::string>{});
  EXPECT_EQ(notes("seratus", "mars"),
            std::vector<std::string>{R"(the price "seratus" of "harga" is not a whole number)"});
  EXPECT_EQ(
      notes("100", "skor"),
      std::vector<std::string>{
          R"(the item is named "skor", a key the application keeps; buying it would write 1 over it)"});
  // Every key the application keeps, a new one too, is refused.
  for (const std::string_view key : kApplicationKeys) {
    SCOPED_TRACE(key);
    // The price 100 is valid, so the single note must come from the item's name.
    EXPECT_EQ(notes("100", std::string(key)).size(), 1u);
  }
}

}  // namespace
}  // namespace antariksa
