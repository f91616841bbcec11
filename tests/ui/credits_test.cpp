/*
 * Checks how credits rows fill themselves from the lists in AppConfig, chosen by the row's object
 * name, with a copy of the row for each further entry. The fixture makes the settings and a hidden
 * list; a test fills the settings, adds a row and then calls show(), since the rows read the
 * settings when they start. Results are read from the list's children by index, so the order of
 * the objects matters throughout.
 */
#include "ui/credits.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/browser.hpp"
#include "platform/toolkit/text.hpp"
#include "support/engine_fixture.hpp"
#include "ui/app_config.hpp"

namespace antariksa {
namespace {

class CreditsTest : public EngineFixture {
 protected:
  // The list is hidden from the beginning, so that no row starts before its test has filled the
  // settings. The heading and the line take indices 0 and 1, which puts the first row at 2.
  CreditsTest() : settings(engine().create(APP_CONFIG_OBJECT).add<AppConfig>()) {
    list = &engine().create("daftar");
    list->set_active(false);
    engine().create("judul", list);
    engine().create("garis", list);
  }

  // A row with its label, after the heading and the line, then one more object below.
  Object& row(const std::string& name) {
    Object& object = engine().create(name, list);
    // A marker address: a row that was never filled can be told by it from one whose address was
    // emptied.
    object.add<linkassets>().link = "awal";
    engine().create("label", &object).add<Text>();
    engine().create("bawah", list);
    return object;
  }
  // Showing the list lets its rows start, and the frame after it gives them time to make their
  // copies.
  void show() {
    list->set_active(true);
    step();
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& child : list->children()) out.push_back(child->name());
    return out;
  }
  static std::string label(const Object& row) { return row.child(0)->get<Text>()->text; }
  static std::string address(const Object& row) { return row.get<linkassets>()->link; }
  const std::vector<std::string>& opened() {
    // The cast is unchecked and relies on the fixture's engine having a RecordingBrowser.
    return static_cast<RecordingBrowser&>(engine().browser()).opened();
  }

  // Refers to a component the engine owns, so it must not be used after a test destroys that
  // object.
  AppConfig& settings;
  Object* list;
};

TEST_F(CreditsTest, CopiesGoDirectlyAfterTheRowSoTheyEndInReverseOrder) {
  settings.teksuiasset = {"A", "B", "C"};
  settings.linkuiasset = {"https://a/", "https://b/", "https://c/"};
  row("ui");
  show();
  // Each copy goes in right behind the row and pushes the earlier ones down: "ui2" with B comes
  // first, then "ui3" with C lands between "ui" and "ui2".
  EXPECT_EQ(names(), (std::vector<std::string>{"judul", "garis", "ui", "ui3", "ui2", "bawah"}));
  const std::vector<std::string> labels{"A", "C", "B"};
  const std::vector<std::string> addresses{"https://a/", "https://c/", "https://b/"};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(label(*list->child(2 + i)), labels[i]);
    EXPECT_EQ(address(*list->child(2 + i)), addresses[i]);
  }
  // A copy does not fill itself again when its own component starts.
  step(2);
  EXPECT_EQ(list->child_count(), 6u);
}

// The maker takes the place of entry 0, so "X" is not shown at all and copying begins with "Y" as
// "partner2".
TEST_F(CreditsTest, ThePartnerRowAlwaysShowsTheMakerAndPartnersFollowFromTheSecondEntry) {
  settings.tekspartner = {"X", "Y"};
  settings.linkpartner = {"https://x/", "https://y/"};
  Object& partner = row("partner");
  show();
  EXPECT_EQ(names(), (std::vector<std::string>{"judul", "garis", "partner", "partner2", "bawah"}));
  EXPECT_EQ(label(partner), kMakerCreditLine);
  EXPECT_EQ(address(partner), kMakerWebAddress);
  EXPECT_EQ(label(*list->child(3)), "Y");
  EXPECT_EQ(address(*list->child(3)), "https://y/");
}

TEST_F(CreditsTest, AnEmptyListHidesTheRowAndTheTwoObjectsBeforeIt) {
  for (const char* name : {"sound", "partner"}) {
    SCOPED_TRACE(name);
    Object& object = row(name);
    show();
    EXPECT_FALSE(object.active_self());
    EXPECT_FALSE(list->child(0)->active_self());
    EXPECT_FALSE(list->child(1)->active_self());
    // Index 3 is the object below the row: only what stands before the row is hidden with it.
    EXPECT_TRUE(list->child(3)->active_self());
    if (std::string(name) == "partner") {
      EXPECT_EQ(address(object), kMakerWebAddress);
    }
    // The list is put back for the next name. With the row gone, the object below it has moved up
    // to index 2, so the second call removes that one and leaves the heading and the line, which
    // are shown again.
    engine().destroy(object);
    engine().destroy(*list->child(2));
    list->set_active(false);
    for (size_t i = 0; i < 2; ++i) list->child(i)->set_active(true);
  }
  EXPECT_TRUE(engine().diagnostics().lines().empty());
}

TEST_F(CreditsTest, AnyOtherRowNameLeavesTheRowAsTheAuthorSetIt) {
  settings.teksuiasset = {"A"};
  settings.linkuiasset = {"https://a/"};
  // Names match by case, so "UI" is not "ui" although a list for "ui" is filled. The four children
  // are the heading, the line, this row and the object below.
  Object& other = row("UI");
  show();
  EXPECT_EQ(list->child_count(), 4u);
  EXPECT_EQ(label(other), "");
  EXPECT_EQ(address(other), "awal");
}

TEST_F(CreditsTest, AClickOnARowOrACopyOpensItsOwnAddress) {
  settings.teks3dasset = {"Bumi", "Bulan"};
  settings.link3dasset = {"https://bumi/", "https://bulan/"};
  row("3D").add<UiRect>();
  show();
  Object& copy = *list->child(3);
  ASSERT_EQ(copy.name(), "3D2");
  // Row and copy lie on the same spot, so the row has to go for the tap to reach the copy.
  engine().destroy(*list->child(2));
  tap();  // the copy lies at the origin as its row did
  EXPECT_EQ(opened(), std::vector<std::string>{"https://bulan/"});
  // The second tap opens the new address, so a row reads its address at the click and not once at
  // its start.
  call(copy, "linkassets", "setlink", std::string("https://baru/"));
  tap();
  EXPECT_EQ(opened().back(), "https://baru/");
}

TEST_F(CreditsTest, AShortLinkListLeavesTheRowWithoutAnAddressAndReports) {
  // Two labels share one link. The copy for B must end with an empty address, not with the one of
  // A that its row carries.
  settings.teksuiasset = {"A", "B"};
  settings.linkuiasset = {"https://a/"};
  row("ui");
  show();
  EXPECT_EQ(label(*list->child(3)), "B");
  EXPECT_EQ(address(*list->child(3)), "");
  EXPECT_EQ(engine().diagnostics().lines().size(), 1u);
}

TEST_F(CreditsTest, WithoutAppConfigTheRowStaysAsItIsAndReports) {
  // This has to come before show(), because the row looks for the settings when it starts.
  engine().destroy(settings.object());
  row("ui");
  show();
  EXPECT_EQ(list->child_count(), 4u);
  EXPECT_EQ(engine().diagnostics().lines().size(), 1u);
}

}  // namespace
}  // namespace antariksa
