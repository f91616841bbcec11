/*
 * Runs quiz questions: one panel is picked at random, its answer is judged, and a countdown can
 * close it. Enabling a panel makes its buttons ready; jawab() then locks them, shows and scores
 * the result, and starts a delayed close. The countdown works on its own: it restores its starting
 * time whenever it is enabled and switches off `soal` when the time is up, whether or not an
 * answer was given.
 */
#include "games/quiz.hpp"

#include <cmath>
#include <cstdint>

#include "keys/preference_keys.hpp"
#include "games/question.hpp"
#include "platform/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/declare/registry.hpp"
#include "platform/media/audio_source.hpp"
#include "platform/toolkit/button.hpp"
#include "platform/toolkit/image.hpp"
#include "platform/toolkit/text.hpp"

namespace antariksa {

namespace {

// A button with a marker child (index 1) shows the result by the marker, others by colour.
bool has_marker(const Object& button) { return button.child_count() >= 2; }

// Cuts off the fraction and pads by the uncut value: 9.99 gives "09" and 10 gives "10". A value
// just below zero, such as -0.01, gives "00", which is what the label shows in the frame where the
// seconds run out.
std::string two_digits(float value) {
  const double whole = std::trunc(static_cast<double>(value));
  // Beyond what a countdown can hold the digits would be meaningless; keep them in range.
  const auto shown = static_cast<int64_t>(std::clamp(whole, -1e15, 1e15));
  return (value < 10 ? "0" : "") + std::to_string(shown);
}

}  // namespace

std::string timer_label(float menit, float detik) {
  return two_digits(menit) + " : " + two_digits(detik);
}

void jawab_kuis::describe(TypeBuilder<jawab_kuis>& type) {
  type.summary(
          "a quiz question: `jawab(button)` locks the answers, shows right or wrong, changes the "
          "score and closes the panel")
      .field("reset", &jawab_kuis::reset)
      .field("benar", &jawab_kuis::benar)
      .field("salah", &jawab_kuis::salah)
      .field("suarabenar", &jawab_kuis::suarabenar)
      .sound()
      .field("suarasalah", &jawab_kuis::suarasalah)
      .sound()
      .field("kunci_jawaban", &jawab_kuis::kunci_jawaban)
      .field("parenttombol", &jawab_kuis::parenttombol)
      .op("jawab", &jawab_kuis::jawab)
      .finds(kFlipSound)
      .lint([](const jawab_kuis& self, std::vector<LintNote>& notes) {
        if (!self.object().get<AudioSource>()) {
          notes.push_back({"", "its object has no audio_source for the answer's sound"});
        }
        if (!self.parenttombol) {
          notes.push_back(
              {"parenttombol", "is empty; it must name the parent of the answer buttons"});
          // Without the parent there are no buttons to search, so the key check below would report
          // a misleading second note.
          return;
        }
        bool key_found = false;
        for (const auto& button : self.parenttombol->children()) {
          key_found = key_found || button->name() == self.kunci_jawaban;
          if (!button->get<Button>() || !button->get<Image>()) {
            notes.push_back(
                {"parenttombol", "answer \"" + button->name() + "\" needs a button and an image"});
          }
        }
        if (!key_found) {
          notes.push_back({"kunci_jawaban", "no answer button is named \"" + self.kunci_jawaban +
                                                "\"; every answer is wrong"});
        }
      });
}

// Undoes what the last answer left behind: the clip, the result colour and the lock on the
// buttons. A button that lacks one of its two components is reported, but the one it has is still
// made ready.
void jawab_kuis::on_enable() {
  if (auto* source = object().get<AudioSource>()) {
    source->clip.clear();
  } else {
    report_mistake(*this, "its object has no audio source");
  }
  if (!parenttombol) {
    report_mistake(*this, "parenttombol is empty; the answers were not made ready");
    return;
  }
  for (const auto& button : parenttombol->children()) {
    auto* image = button->get<Image>();
    auto* clickable = button->get<Button>();
    if (!image || !clickable) {
      report_mistake(*this, "answer \"" + button->name() + "\" needs a button and an image");
    }
    // A button with a marker never had its colour changed by jawab(), so its image is left as it
    // is.
    if (image && !has_marker(*button)) image->colour = reset;
    if (clickable) clickable->interactable = true;
  }
}

// The order matters in two places: the buttons are locked before anything else happens, and the
// clip is chosen before play() is called at the end. A missing image or audio source is reported,
// but the answer is still scored and the panel still closes.
void jawab_kuis::jawab(Object* tombol) {
  if (!tombol) {
    report_mistake(*this, "jawab was called without an answer button");
    return;
  }
  // Locked at once: a second answer would start a second close.
  if (Object* answers = tombol->parent()) {
    for (const auto& button : answers->children()) {
      if (auto* clickable = button->get<Button>()) clickable->interactable = false;
    }
  } else {
    report_mistake(*this, "answer \"" + tombol->name() + "\" has no parent; the answers stay open");
  }
  // The answer is judged by the button's object name, so renaming a button without changing
  // kunci_jawaban makes it wrong.
  const bool right = tombol->name() == kunci_jawaban;
  auto* source = object().get<AudioSource>();
  if (source) source->clip = right ? suarabenar : suarasalah;
  if (has_marker(*tombol)) {
    // The same marker child is switched on for a right and for a wrong answer; what it looks like
    // belongs to the button.
    tombol->child(1)->set_active(true);
  } else if (auto* image = tombol->get<Image>()) {
    image->colour = right ? benar : salah;
  } else {
    report_mistake(*this, "answer \"" + tombol->name() + "\" has no image to show the result");
  }
  Preferences& prefs = engine().prefs();
  if (right) {
    raise_score(prefs, 25);
  } else if (prefs.get_int(kScore) >= 1) {
    prefs.set_int(kScore, prefs.get_int(kScore) - 1);
  }
  if (source) {
    source->play();
  } else {
    report_mistake(*this, "its object has no audio source; the answer made no sound");
  }
  start_routine(tutup());
}

Routine jawab_kuis::tutup() {
  co_await wait(kCloseDelay);
  play_flip_sound(*this);
  // Closes the object that carries this component, so it has to sit on the panel itself.
  object().set_active(false);
}

void random_soal::describe(TypeBuilder<random_soal>& type) {
  type.summary(
          "on the parent of the question panels: shows one of them at random when it starts; the "
          "last one is never shown")
      .lint([](const random_soal& self, std::vector<LintNote>& notes) {
        const size_t count = self.object().child_count();
        if (count == 0) notes.push_back({"", "its object has no question panels"});
        if (count == 1)
          notes.push_back(
              {"", "its object has one question panel only; there is nothing to choose"});
      });
}

// Draws up to n - 2 inclusive, so the last child never moves and never comes first.
void random_soal::start() {
  Object& panels = object();
  // Checked first because child(0) is used below without a further test.
  if (panels.child_count() == 0) {
    report_mistake(*this, "its object has no question panels; none was shown");
    return;
  }
  // With four panels i runs from 0 to 2 and top is 2. With a single panel the loop is not entered,
  // so the unsigned count minus 2 is never computed below zero, and that panel is shown.
  for (size_t i = 0; i + 1 < panels.child_count(); ++i) {
    const float top = static_cast<float>(panels.child_count() - 2);
    const auto j = static_cast<size_t>(std::trunc(engine().random().range(0.0f, top)));
    panels.child(i)->set_sibling_index(j);
  }
  // Only the first child is switched on and none is switched off, so the panels have to start
  // inactive for just one to show.
  panels.child(0)->set_active(true);
}

void timer::describe(TypeBuilder<timer>& type) {
  type.summary(
          "a countdown in minutes and seconds on an advanced text label; closes `soal` when the "
          "time is up")
      .field("detik", &timer::detik)
      .field("menit", &timer::menit)
      .field("soal", &timer::soal)
      .lint([](const timer& self, std::vector<LintNote>& notes) {
        if (!self.soal) notes.push_back({"soal", "is empty; the end of the time closes nothing"});
        if (!self.object().get<RichText>()) {
          notes.push_back({"", "its object has no rich_text to show the time"});
        }
      });
}

void timer::awake() {
  // Keeps the configured time, because count_down() uses up detik and menit themselves. It must be
  // taken before the first on_enable(), which copies it back.
  detik_save = detik;
  menit_save = menit;
}

void timer::on_enable() {
  detik = detik_save;
  menit = menit_save;
}

void timer::update() {
  // Counts before writing the label, so the text shows this frame's time.
  count_down();
  if (auto* label = object().get<RichText>()) {
    label->text = timer_label(menit, detik);
  } else {
    no_label_.report(*this, "its object has no rich text label; the time is not shown");
  }
}

// The seconds run down to below 0, then the next minute starts at 60, so 60 shows for one
// frame; with no minute left the seconds stay at 0 and the question closes.
void timer::count_down() {
  // With 1 minute and 0.01 seconds left, a frame of 0.02 gives -0.01. The next frame skips this
  // branch, sets 60 seconds and lowers the minutes to 0.
  if (detik >= 0) {
    detik -= engine().delta_time();
    return;
  }
  detik = 60;
  if (menit > 0) {
    menit -= 1;
    return;
  }
  // Replaces the 60 set above, so the label reads "00 : 00" when the time is up.
  detik = 0;
  if (soal) {
    soal->set_active(false);
  } else {
    // If this object stays active, the seconds go below 0 again and this branch comes back; the
    // reporter is a MistakeOnce member for that reason.
    no_soal_.report(*this, "soal is empty; the end of the time closed nothing");
  }
}

}  // namespace antariksa
