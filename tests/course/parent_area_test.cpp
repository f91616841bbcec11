/*
 * Covers a gate that asks a multiplication before it opens an area. Activating the gate's object
 * poses a question with three choices; a wrong choice writes a message and poses a new question,
 * and the right one shows the area and hides the gate. The tests read question and choices back
 * from the labels, so they need no knowledge of the numbers drawn.
 */
#include "course/parent_area.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/toolkit/text.hpp"
#include "support/engine_fixture.hpp"

namespace antariksa {
namespace {

class ParentGateTest : public EngineFixture {
 protected:
  ParentGateTest() {
    // Kept inactive until the fields are wired, so that the first question is posed by the test,
    // after it has seeded the generator.
    gate_object.set_active(false);
    auto& made = gate_object.add<gerbang_ortu>();
    question.add<Text>();
    message.add<Text>();
    made.soal = &question;
    made.pesan = &message;
    for (int i = 0; i < 3; ++i) {
      Object& button = engine().create("pilihan " + std::to_string(i + 1));
      engine().create("label").set_parent(&button);
      button.child(0)->add<Text>();
      made.pilihan.push_back(&button);
    }
    made.terbuka = {&area};
    made.tutup = {&gate_object};
    area.set_active(false);
    gate = &made;
  }

  int32_t shown(size_t i) const { return std::stoi(gate->pilihan[i]->child(0)->get<Text>()->text); }
  // The product the question asks for, read back from "7 × 8 = ?".
  int32_t asked() const {
    const std::string& text = question.get<Text>()->text;
    // std::stoi stops at the first character that is no digit, so "7 × 8 = ?" gives 7. The
    // multiplication sign takes two bytes in UTF-8 and the space one, hence + 3 to reach the 8.
    return std::stoi(text) * std::stoi(text.substr(text.find("× ") + 3));
  }
  // Finds the first button whose number matches the product, or the first that does not; nullptr
  // when there is none.
  Object* button_showing(bool right) const {
    for (size_t i = 0; i < 3; ++i) {
      if ((shown(i) == asked()) == right) return gate->pilihan[i].get();
    }
    return nullptr;
  }

  Object& gate_object = engine().create("gerbang");
  Object& question = engine().create("soal");
  Object& message = engine().create("pesan");
  Object& area = engine().create("area");
  gerbang_ortu* gate = nullptr;
};

TEST_F(ParentGateTest, ThreeDifferentChoicesOneRightAWrongOneAsksAnewTheRightOneOpens) {
  for (uint32_t seed = 0; seed < 20; ++seed) {
    SCOPED_TRACE(seed);
    engine().random().seed(seed);
    gate_object.set_active(true);
    area.set_active(false);
    EXPECT_EQ((std::set<int32_t>{shown(0), shown(1), shown(2)}).size(), 3u);
    ASSERT_NE(button_showing(true), nullptr);

    gate->jawab(button_showing(false));
    EXPECT_EQ(message.get<Text>()->text, "Belum tepat. Minta bantuan orang dewasa, ya.");
    EXPECT_FALSE(area.active_self());
    // Looked up again, since the wrong answer has replaced the question and the choices.
    gate->jawab(button_showing(true));
    EXPECT_TRUE(area.active_self());
    EXPECT_FALSE(gate_object.active_self());
  }
}

}  // namespace
}  // namespace antariksa
