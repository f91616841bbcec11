/*
 * Plays the course with random input until the frame limit or the first failure. Each act sets
 * pointer, touch, key or text input on the engine, notes it in a short history, and in most cases
 * steps frames. After every step, and after typing, the diagnostics and the score are checked, and
 * a failure prints the history with the seed and frame count that repeat it. When the course asks
 * to quit, a new engine is started and play goes on, with the frame count running on across
 * starts.
 */
#include "cli/monkey.hpp"

#include <cmath>
#include <deque>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "keys/preference_keys.hpp"
#include "platform/engine.hpp"
#include "platform/host/picture.hpp"
#include "platform/media/draw_list.hpp"
#include "platform/core/random.hpp"
#include "platform/input/hit_area.hpp"
#include "platform/toolkit/input_field.hpp"
#include "platform/toolkit/ui_rect.hpp"

namespace antariksa {

namespace {

// Enough of the last inputs to replay what led to a failure.
constexpr size_t kRemembered = 40;
// What a child might type, a few letters beyond plain ASCII among them.
constexpr const char* kTyped[] = {"a", "B", "7", " ", "é", "ñ", "ü", "ß", "🙂", "Budi", "-"};

class Monkey {
 public:
  // `start` and `report` are kept as references and must outlive the monkey, whereas the options
  // are copied.
  Monkey(const ProgramStart& start, const MonkeyOptions& options, std::ostream& report)
      : start_(start), options_(options), random_(options.seed), report_(report) {}

  // Returns 0 when the frame limit is reached without a failure, 1 when play found one, and 2 when
  // the start-up scene could not be opened.
  int run() {
    restart();
    while (frames_ < options_.frames && !failed_) act();
    if (!failed_) return 0;
    return cannot_start_ ? 2 : 1;
  }
  int64_t frames() const { return frames_; }
  size_t scenes() const { return scenes_.size(); }
  int64_t starts() const { return starts_; }

 private:
  void restart() {
    // The old engine is destroyed before the next is made, so two never exist at the same time.
    engine_.reset();
    engine_ = start_();
    ++starts_;
    // Lines reported while the engine was being built are counted as known. Those that opening the
    // scene adds come after this count, so the next check fails on them.
    reported_ = engine_->diagnostics().lines().size();
    if (!engine_->open_scene("loading")) {
      cannot_start_ = true;
      fail("the course has no usable start-up scene \"loading\"");
    }
    note("restart");
  }

  // One thing a child does, chosen at random.
  void act() {
    // The repeated cases are weights: of the eleven numbers, three tap anywhere, two tap on an
    // element, and 9 and 10 fall through to idling.
    switch (pick(11)) {
      case 0:
      case 1:
      case 2:
        tap(somewhere());
        break;
      case 3:
      case 4:
        tap(on_something());
        break;
      case 5:
        drag();
        break;
      case 6:
        pinch();
        break;
      case 7:
        type();
        break;
      case 8:
        back();
        break;
      default:
        idle(1 + pick(40));
        break;
    }
  }

  // The result must stay below `below`, since callers use it to index arrays of that size.
  int pick(int below) { return random_.range(0, below); }
  // Whole pixels, so that the inputs printed replay exactly.
  float between(float low, float high) { return std::round(random_.range_half_open(low, high)); }

  Vec2 somewhere() {
    const Screen& screen = engine_->screen();
    return {between(0, static_cast<float>(screen.width)),
            between(0, static_cast<float>(screen.height))};
  }
  // The centre of an interface element or hit area, where buttons are.
  Vec2 on_something() {
    std::vector<Vec3> centres;
    for (const UiRect* rect : engine_->live_ui_rects())
      centres.push_back(rect->object().position());
    for (const HitArea* area : engine_->live_hit_areas()) {
      centres.push_back(area->object().position());
    }
    // With nothing on the screen to aim at, any point will do, and `pick` is not asked to choose
    // among none.
    if (centres.empty()) return somewhere();
    const Vec3 centre = centres[static_cast<size_t>(pick(static_cast<int>(centres.size())))];
    const Vec2 at = engine_->world_to_screen(centre);
    return {std::round(at.x), std::round(at.y)};
  }

  // Takes two frames, one with the button down and one with it up, so that the engine sees both
  // states.
  void tap(Vec2 at) {
    press(at);
    release();
  }
  void press(Vec2 at) {
    engine_->input().set_pointer(at);
    engine_->input().set_button(true);
    note("press " + number_text(at.x) + " " + number_text(at.y));
    frame();
  }
  void release() {
    engine_->input().set_button(false);
    note("release");
    frame();
  }
  void drag() {
    Vec2 at = on_something();
    press(at);
    const Vec2 step{between(-30, 30), between(-30, 30)};
    // The loop counts down to 0 inclusive, so a pick of 0 still makes one move. The pointer may
    // leave the screen, as nothing holds it inside.
    for (int i = pick(20); i >= 0 && !failed_; --i) {
      at = at + step;
      engine_->input().set_pointer(at);
      note("move " + number_text(at.x) + " " + number_text(at.y));
      frame();
    }
    if (!failed_) release();
  }
  // Two fingers moving apart or together about a point.
  void pinch() {
    const Vec2 centre = somewhere();
    const float grow = between(-8, 8);
    float apart = between(20, 200);
    for (int i = pick(20); i >= 0 && !failed_; --i) {
      // `apart` is the distance from the centre to each finger, half the gap between them. The
      // lower bound keeps the fingers from crossing: from 20 with a change of -8 it goes 12, 4, 1
      // and then stays at 1.
      apart = std::max(1.0f, apart + grow);
      const std::vector<Vec2> touches{{centre.x - apart, centre.y}, {centre.x + apart, centre.y}};
      engine_->input().set_touches(touches);
      note("touches " + number_text(touches[0].x) + " " + number_text(touches[0].y) + " " +
           number_text(touches[1].x) + " " + number_text(touches[1].y));
      frame();
    }
    // An empty list lifts both fingers, and the frame after it lets the engine see that before the
    // next act.
    engine_->input().set_touches(std::vector<Vec2>{});
    note("touches");
    if (!failed_) frame();
  }
  void type() {
    InputFieldBase* field = focused_input_field(*engine_);
    // Without a focused field there is nowhere to type, so a tap is made instead, which may give a
    // field the focus.
    if (!field) return tap(on_something());
    const std::string text = kTyped[pick(static_cast<int>(std::size(kTyped)))];
    field->type_text(text);
    note("type " + quote(text));
    // Typing steps no frame, so what it caused is checked here directly.
    check();
  }
  // The phone's back button; no script line presses it, so the note is a comment.
  void back() {
    engine_->input().press_back();
    note("# the back key");
    frame();
  }
  void idle(int count) {
    note("frames " + std::to_string(count));
    for (int i = 0; i < count && !failed_; ++i) frame();
  }

  void frame() {
    // An act that is under way at the limit goes on setting input, but no further frame is
    // stepped. A repeat with the printed frame count therefore ends on the frame that failed.
    if (frames_ >= options_.frames) return;
    engine_->step(options_.dt);
    ++frames_;
    scenes_.insert(engine_->scene_name());
    check();
    // With `draw_every` at 60, frames 60, 120 and so on are drawn; 0 or less turns drawing off.
    if (!failed_ && options_.draw_every > 0 && frames_ % options_.draw_every == 0) {
      if (const std::string problem = draw_frame(); !problem.empty()) fail(problem);
    }
    // The restart comes after the check, so a problem on the last frame before quitting is still
    // caught in the engine that had it.
    if (!failed_ && engine_->quit_requested()) restart();
  }

  std::string draw_frame() {
    if (!options_.draw) return "this build has no SDL backend, so it cannot draw pictures";
    build_draw_list(*engine_, drawn_);
    return options_.draw(drawn_);
  }

  void check() {
    const auto& lines = engine_->diagnostics().lines();
    // Any new line is a failure, and the first one not yet counted is the one shown.
    if (lines.size() > reported_) return fail("the course reported: " + lines[reported_]);
    const int32_t score = engine_->prefs().get_int(kScore);
    if (score < 0) fail("the score fell below 0, to " + std::to_string(score));
  }

  void note(std::string input) {
    recent_.push_back(std::move(input));
    if (recent_.size() > kRemembered) recent_.pop_front();
  }

  void fail(const std::string& what) {
    // Only the first failure is printed, because a later one may merely follow from it and the
    // history would no longer end at the cause.
    if (failed_) return;
    failed_ = true;
    report_ << "monkey: " << what << "\nmonkey: in scene " << quote(engine_->scene_name())
            << " after " << frames_ << " frames; to repeat it: antariksa monkey --seed "
            << options_.seed << " --frames " << frames_ << "\nmonkey: the last inputs:\n";
    for (const std::string& input : recent_) report_ << "  " << input << '\n';
  }

  const ProgramStart& start_;
  MonkeyOptions options_;
  Random random_;
  std::ostream& report_;
  std::unique_ptr<Engine> engine_;
  size_t reported_ = 0;
  int64_t frames_ = 0;
  int64_t starts_ = 0;
  std::set<std::string> scenes_;
  std::deque<std::string> recent_;
  DrawList drawn_;
  bool failed_ = false;
  bool cannot_start_ = false;  // a scene error, not something the monkey's play found
};

}  // namespace

int run_monkey(const ProgramStart& start, const MonkeyOptions& options, std::ostream& out,
               std::ostream& report) {
  Monkey monkey(start, options, report);
  const int result = monkey.run();
  // The summary is written for a failed run too, and calls both 1 and 2 "a problem"; only the
  // returned code tells them apart.
  out << "monkey: seed " << options.seed << ", " << monkey.frames() << " frames, "
      << monkey.scenes() << " scenes seen, " << monkey.starts()
      << " starts: " << (result == 0 ? "no problem" : "a problem") << '\n';
  return result;
}

}  // namespace antariksa
