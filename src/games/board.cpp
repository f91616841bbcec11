/*
 * Runs a turn of the board game as two routines that hand over to each other. The die flickers,
 * settles, hides its panel and calls mulai_jalan; the token's walk then changes pos step by step,
 * applies popups or slides, and finally switches on the object in player::dadu for the next throw.
 * The walk never moves the token itself: update glides it towards the square at pos. The character
 * carousel's button takes part through one stored preference, which the token reads at its start
 * to choose its figure.
 */
#include "games/board.hpp"

#include <algorithm>

#include "keys/preference_keys.hpp"
#include "lesson/carousel.hpp"
#include "platform/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/declare/registry.hpp"
#include "platform/media/audio_source.hpp"
#include "platform/toolkit/button.hpp"
#include "platform/toolkit/image.hpp"

namespace antariksa {

namespace {

// Each frame leaves 83% of the distance, so after 10 frames about 16% remains. The glide therefore
// depends on the frame rate, and a new target can take over midway.
constexpr float kGlide = 0.17f;  // of the remaining way, every frame
constexpr float kRulePause = 0.6f;
// With one pause before the first face and one between faces, 30 flickers take 30 pauses, about 3
// seconds.
constexpr int32_t kFlickers = 30;
constexpr float kFlickerPause = 0.1f;
constexpr float kSettlePause = 1.3f;

// The pointer refers to an entry of the constant table, so it stays valid after the return; null
// means the square has no rule.
const BoardRule* rule_for(int32_t square) {
  for (const BoardRule& rule : kBoardRules) {
    if (rule.square == square) return &rule;
  }
  return nullptr;
}

// Looks at direct children only and returns the first match, so a second child of the same name is
// not reached.
Object* child_named(const Object& parent, const std::string& name) {
  for (const auto& child : parent.children()) {
    if (child->name() == name) return child.get();
  }
  return nullptr;
}

void lint_popups(const player& self, std::vector<LintNote>& notes) {
  if (!self.parentobjects) {
    notes.push_back({"parentobjects", "no popup holder set; the board's slides open its popups"});
    return;
  }
  const Object& holder = *self.parentobjects;
  for (const BoardRule& rule : kBoardRules) {
    // The walk looks for a popup of the landing square before it looks for a rule, so a popup with
    // this name keeps the rule from being used.
    if (child_named(holder, popup_name(rule.square))) {
      notes.push_back({"parentobjects", "holds " + in_quotes(popup_name(rule.square)) +
                                            ", so the rule of square " +
                                            std::to_string(rule.square) + " never applies"});
    }
    if (rule.popup != 0 && !child_named(holder, popup_name(rule.popup))) {
      notes.push_back({"parentobjects", "holds no " + in_quotes(popup_name(rule.popup)) +
                                            ", which the slide from square " +
                                            std::to_string(rule.square) + " opens"});
    }
  }
}

void lint_player(const player& self, std::vector<LintNote>& notes) {
  if (!self.peta) {
    notes.push_back({"peta", "no board set"});
  } else if (self.peta->child_count() < static_cast<size_t>(kBoardSquares)) {
    notes.push_back({"peta", "the board holds " + std::to_string(self.peta->child_count()) +
                                 " squares; the walk needs " + std::to_string(kBoardSquares)});
  }
  lint_popups(self, notes);
  if (!self.popup_selesai) notes.push_back({"popup_selesai", "no finish popup set"});
  if (!self.dadu) notes.push_back({"dadu", "nothing set to switch on for the next throw"});
  if (self.object().child_count() == 0) notes.push_back({"", "the token has no character figures"});
  if (!self.object().get<AudioSource>()) {
    notes.push_back({"", "the token has no audio source for the step sound"});
  }
}

void lint_dadu(const dadu& self, std::vector<LintNote>& notes) {
  if (self.sprite.empty()) notes.push_back({"sprite", "no faces; the die cannot be thrown"});
  if (!self.player) notes.push_back({"player", "no token set to walk the result"});
  if (!self.object().get<Image>()) notes.push_back({"", "the die has no image to show its faces"});
  const Object* parent = self.object().parent();
  if (!parent || !parent->parent()) {
    notes.push_back({"", "the die sits less than two levels below a die panel"});
  }
}

// The image whose enabled state says whether a card can be chosen.
Image* lock_image(const Object& card) {
  // Index 2 is the third child; a card with fewer children yields null here, as does a third child
  // without an image.
  const Object* third = card.child(2);
  return third ? third->get<Image>() : nullptr;
}

void lint_select_character(const select_character& self, std::vector<LintNote>& notes) {
  if (!self.object().get<Button>()) notes.push_back({"", "the select button has no button"});
  if (!self.bank_karakter || !self.bank_karakter->get<swipe_control>()) {
    notes.push_back({"bank_karakter", "no character carousel (swipe_control) set"});
    return;
  }
  for (const auto& card : self.bank_karakter->children()) {
    if (!lock_image(*card)) {
      notes.push_back({"bank_karakter",
                       "the card " + in_quotes(card->name()) + " has no image on its third child"});
    }
  }
}

}  // namespace

std::string popup_name(int32_t square) { return "popup kotak " + std::to_string(square); }

void player::describe(TypeBuilder<player>& type) {
  type.summary(
          "The board-game token: shows the chosen character, walks the thrown squares and "
          "follows the board's popups and slides")
      .field("peta", &player::peta)
      .field("parentobjects", &player::parentobjects)
      .field("delay", &player::delay)
      .field("dadu", &player::dadu)
      .field("popup_selesai", &player::popup_selesai)
      .op("mulai_jalan", &player::mulai_jalan)
      .lint(lint_player);
}

void player::start() {
  const int32_t character = engine().prefs().get_int(kCharacter);
  // The sign is tested before the cast, because a negative number would turn into a huge unsigned
  // index.
  Object* figure = character >= 0 ? object().child(static_cast<size_t>(character)) : nullptr;
  if (!figure) {
    report_mistake(*this, "the stored character " + std::to_string(character) +
                              " is not one of the token's " +
                              std::to_string(object().child_count()) + " figures; none is shown");
    return;
  }
  figure->set_active(true);
}

void player::update() {
  if (pos < 0) return;  // off the board: the token stays where the author put it
  Object* square = peta ? peta->child(static_cast<size_t>(pos)) : nullptr;
  if (!square) {
    no_square_.report(*this, "the board has no square " + std::to_string(pos + 1) +
                                 "; the token stays where it is");
    return;
  }
  object().set_position(lerp(object().position(), square->position(), kGlide));
}

// Starts the walk and returns; the steps follow over later frames.
void player::mulai_jalan(int32_t jml_langkah) { start_routine(jalan(jml_langkah)); }

Routine player::jalan(int32_t n) {
  constexpr int32_t last = kBoardSquares - 1;
  // Once turned, the walk goes back for the rest of this throw. From pos 37 with 4 steps it visits
  // 38, 39, 38, 37. The next throw heads forward again, except from the last square, where its
  // first step already turns back.
  bool forward = true;
  for (int32_t i = 0; i < n; ++i) {
    if (pos < last && forward) {
      ++pos;
    } else {
      forward = false;
      // Only a die of more than 40 faces walks past the first square on the way back.
      pos = std::max(pos - 1, 0);
    }
    step_sound();
    co_await wait(delay);
  }

  // The order decides what a landing does: the finish comes first, then the square's own popup,
  // and a rule only if neither applies. Since pos counts from 0 and squares from 1, pos + 1 is the
  // square's number.
  if (pos == last) {
    open(popup_selesai.get(), "the finish popup");
  } else if (Object* popup = popup_of(pos + 1)) {
    popup->set_active(true);
  } else {
    co_await wait(kRulePause);
    if (const BoardRule* rule = rule_for(pos + 1)) {
      // A jump changes pos once, so the token glides straight to the new square with one sound;
      // the slides below go one square at a time.
      if (rule->jump != 0) {
        pos -= rule->jump;
        step_sound();
      }
      // The first 0 ends the slides. From square 18, pos 17 drops by 4 to 13 (square 14), then
      // after the extra pause by 2 to 11 (square 12), whose popup opens. Squares passed or reached
      // this way do not start rules of their own.
      for (size_t s = 0; s < rule->slides.size() && rule->slides[s] != 0; ++s) {
        if (s > 0) co_await wait(delay * 0.5f);
        for (int32_t k = 0; k < rule->slides[s]; ++k) {
          --pos;
          step_sound();
          co_await wait(delay * 0.5f);
        }
      }
      // The popup is named in the table, not derived from pos, so changing a slide's length means
      // changing its `popup` too.
      if (rule->popup != 0) open(popup_of(rule->popup), in_quotes(popup_name(rule->popup)));
    }
  }
  // Also after a missing popup, so that the game never stalls.
  open(dadu.get(), "dadu");
}

void player::step_sound() {
  if (auto* sound = object().get<AudioSource>()) {
    sound->play();
  } else {
    no_step_sound_.report(*this, "the token has no audio source for the step sound");
  }
}

Object* player::popup_of(int32_t square) const {
  return parentobjects ? child_named(*parentobjects, popup_name(square)) : nullptr;
}

void player::open(Object* popup, const std::string& what) {
  if (popup) {
    popup->set_active(true);
  } else {
    report_mistake(*this, what + " is missing; the walk goes on without it");
  }
}

void dadu::describe(TypeBuilder<dadu>& type) {
  type.summary(
          "The die: flickers through random faces, settles on one, hides the die panel and "
          "lets the token walk the result")
      .field("player", &dadu::player)
      .field("suara_bintang", &dadu::suara_bintang)
      .field("sprite", &dadu::sprite)
      .lint(lint_dadu);
}

void dadu::on_enable() {
  // An empty list has to stop here, since acak draws a face from 0 up to the list's size and
  // show_face uses it as an index.
  if (sprite.empty()) {
    report_mistake(*this, "sprite holds no faces; the die was not thrown");
    return;
  }
  start_routine(acak());
}

Routine dadu::acak() {
  Random& random = engine().random();
  const auto faces = static_cast<int32_t>(sprite.size());
  co_await wait(kFlickerPause);
  for (int32_t i = 1; i <= kFlickers; ++i) {
    show_face(random.range(0, faces));
    // The last flicker face is replaced by the result in the same frame.
    if (i < kFlickers) co_await wait(kFlickerPause);
  }
  // The result is a new draw, independent of the last flicker. It is an index, so face 0 means one
  // step; hence the + 1 when the walk starts.
  const int32_t result = random.range(0, faces);
  show_face(result);
  if (suara_bintang) suara_bintang->play();
  // The die's own source stops after `suara_bintang` starts, so that has to be a different source
  // to be heard.
  if (auto* own = object().get<AudioSource>()) own->stop();
  co_await wait(kSettlePause);

  // Nothing waits between hiding the panel and starting the walk, so both happen in the same
  // resumption. The walk is the token's routine, not the die's.
  Object* parent = object().parent();
  if (Object* panel = parent ? parent->parent() : nullptr) {
    panel->set_active(false);
  } else {
    report_mistake(*this, "the die has no die panel two levels up to hide");
  }
  if (player) {
    player->mulai_jalan(result + 1);
  } else {
    report_mistake(*this, "player is empty; nobody walks the " + std::to_string(result + 1));
  }
}

// `face` must be a valid index into `sprite`; it is not checked here.
void dadu::show_face(int32_t face) {
  if (auto* image = object().get<Image>()) {
    image->picture = sprite[static_cast<size_t>(face)];
  } else {
    no_image_.report(*this, "the die has no image to show its faces");
  }
}

void select_character::describe(TypeBuilder<select_character>& type) {
  type.summary(
          "On the character carousel's select button: usable only for a card whose third "
          "child's image is enabled; stores the choice under \"character\"")
      .field("bank_karakter", &select_character::bank_karakter)
      .op("select", &select_character::select)
      .lint(lint_select_character);
}

void select_character::update() {
  auto* button = object().get<Button>();
  swipe_control* bank = carousel();
  // A missing carousel was already reported by carousel(), so only the button is reported here.
  // Either way the function returns without changing the button's state.
  if (!button || !bank) {
    if (!button) mistake_.report(*this, "the select button has no button");
    return;
  }
  Object* card =
      bank->posisi >= 0 ? bank_karakter->child(static_cast<size_t>(bank->posisi)) : nullptr;
  const Image* image = card ? lock_image(*card) : nullptr;
  if (!image) {
    // A card that cannot say whether it is unlocked is not offered.
    mistake_.report(*this, "the card at slide " + std::to_string(bank->posisi) +
                               " has no image on its third child; it cannot be chosen");
  }
  // A missing card or image counts as locked, so the button is disabled rather than left in the
  // state of the previous card.
  button->interactable = image && image->enabled;
}

void select_character::select() {
  // The slide number is stored as it is, without testing the lock; that rests on the button being
  // disabled by update. player::start reads the same preference as a child index, so cards and
  // figures must be in the same order.
  if (swipe_control* bank = carousel()) engine().prefs().set_int(kCharacter, bank->posisi);
}

swipe_control* select_character::carousel() {
  swipe_control* bank = bank_karakter ? bank_karakter->get<swipe_control>() : nullptr;
  if (!bank) mistake_.report(*this, "bank_karakter carries no carousel (swipe_control)");
  return bank;
}

}  // namespace antariksa
