// What the playthrough commands share: the refusal of a line, the words of a line, the state
// of one run, and each command's reader, in one file per kind of command.
#pragma once

#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "cli/playthrough.hpp"
#include "platform/engine.hpp"

namespace antariksa {

// Why a line or a step cannot be used; the parser and the runner add the file and line.
struct Refusal {
  std::string message;
};

// Where the pointer goes: the centre of the object at `path`, or `pixels` when there is no path.
struct Spot {
  std::string path;
  Vec2 pixels;
};

template <class N>
N parse_whole(const std::string& text, std::string_view what) {
  N value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) {
    throw Refusal{std::string(what) + " must be a whole number" +
                  (std::is_unsigned_v<N> ? " from 0 up" : "") + ", not " + quote(text)};
  }
  return value;
}

double parse_double(const std::string& text, std::string_view what);
float parse_real(const std::string& text, std::string_view what);

// The arguments of one line, taken in order by a command's reader.
class Words {
 public:
  explicit Words(std::vector<std::string> words) : words_(std::move(words)) {}

  size_t left() const { return words_.size() - next_; }
  std::string word(std::string_view what) {
    if (left() == 0) throw Refusal{"missing " + std::string(what)};
    return words_[next_++];
  }
  template <class N>
  N whole(std::string_view what) {
    return parse_whole<N>(word(what), what);
  }
  float real(std::string_view what) { return parse_real(word(what), what); }
  // The position of the word among `options`.
  size_t choice(std::string_view what, std::initializer_list<std::string_view> options) {
    const std::string given = word(what);
    std::string listed;
    for (size_t i = 0; i < options.size(); ++i) {
      const std::string_view option = options.begin()[i];
      if (given == option) return i;
      listed += (i == 0 ? "" : i + 1 == options.size() ? " or " : ", ") + std::string(option);
    }
    throw Refusal{std::string(what) + " must be " + listed + ", not " + quote(given)};
  }
  bool flag(std::string_view what) { return choice(what, {"true", "false"}) == 0; }
  // Takes `word` off the end of the line when it is there after at least one other word.
  bool trailing(std::string_view word) {
    if (left() < 2 || words_.back() != word) return false;
    words_.pop_back();
    return true;
  }
  // An object path, or screen pixels X Y.
  Spot spot() {
    if (left() == 2) return {{}, {real("X"), real("Y")}};
    return {word("an object path or X Y"), {}};
  }
  Vec3 vector(bool z_optional) {
    Vec3 v{real("X"), real("Y"), 0};
    if (!z_optional || left() > 0) v.z = real("Z");
    return v;
  }
  Preferences::Value pref_value() {
    switch (choice("the type", {"int", "float", "string"})) {
      case 0:
        return whole<int32_t>("the value");
      case 1:
        return real("the value");
      default:
        return word("the value");
    }
  }
  void finish() const {
    if (left() > 0) throw Refusal{"unexpected " + quote(words_[next_]) + " after the arguments"};
  }

 private:
  std::vector<std::string> words_;
  size_t next_ = 0;
};

// The state of one playthrough: the engine, the line being run, and the expects so far.
class ScriptRun {
 public:
  // A playthrough's wall clock stands still at 10:00 on 1 July 2026 and moves only when a
  // line moves it, so that what depends on the time of day is repeatable.
  ScriptRun(Engine& engine, const Script& script, float dt, std::ostream& report,
            ScriptDriver& driver)
      : engine_(&engine), script_(script), dt_(dt), report_(report), driver_(driver) {
    set_clock(kClockStart);
  }
  ScriptRun(const ProgramStart& start, const Script& script, float dt, std::ostream& report,
            ScriptDriver& driver)
      : owned_(start()),
        engine_(owned_.get()),
        start_(start),
        script_(script),
        dt_(dt),
        report_(report),
        driver_(driver) {
    set_clock(kClockStart);
  }

  // Before the start scene opens, only the services (preferences, random, input) are used.
  Engine& engine() { return *engine_; }
  ScriptDriver& driver() { return driver_; }

  PlayReport run() {
    try {
      for (const ScriptStep& step : script_.steps) {
        line_ = step.line;
        step.action(*this);
      }
      open();
    } catch (const Refusal& refusal) {
      report_ << ScriptProblem{script_.file, line_, refusal.message}.text() << '\n';
      outcome_.result = PlayResult::Error;
      return outcome_;
    }
    if (outcome_.failed > 0) outcome_.result = PlayResult::ExpectFailed;
    return outcome_;
  }

  void start_in(std::string scene) {
    if (opened_) {
      throw Refusal{
          "start must come before the first line that runs a frame or looks at the scene"};
    }
    start_scene_ = std::move(scene);
  }

  // The engine with the start scene open.
  Engine& world() {
    open();
    return *engine_;
  }

  // Once the program has been asked to quit, no more frames run; checks still do.
  void frame() {
    open();
    if (engine_->quit_requested()) return;
    check_time_left(dt_);
    played_ += dt_;
    if (!driver_.frame(*engine_, dt_)) throw Refusal{"the window was closed"};
  }

  // A line that would take the run past its longest time is refused before it runs a frame.
  // A millionth of slack absorbs the rounding of summed frame lengths.
  void check_time_left(double seconds) const {
    if (played_ + seconds > kLongestRun * (1 + 1e-6)) {
      throw Refusal{"a playthrough plays at most " + number_text(kLongestRun) +
                    " seconds of frames in all, and this line would take it past that"};
    }
  }

  void frames(uint32_t count) {
    check_time_left(static_cast<double>(count) * dt_);
    for (uint32_t i = 0; i < count; ++i) frame();
  }

  void wait(float seconds) {
    check_time_left(seconds);
    open();
    const double until = engine_->unscaled_time() + seconds;
    // A thousandth of a frame absorbs the rounding of summed frame lengths.
    while (!engine_->quit_requested() && engine_->unscaled_time() + dt_ * 1e-3 < until) frame();
  }

  // The program stops as a child closing the app would (what is stored stays on the device)
  // and starts again on the same device: same preference file, same screen, all else anew.
  void restart() {
    if (!start_) throw Refusal{"this playthrough cannot restart the program"};
    engine_->prefs().save();
    const Screen screen = engine_->screen();
    const LocalTime time = clock_->now();  // the device's clock goes on
    owned_.reset();
    owned_ = start_();
    engine_ = owned_.get();
    engine_->screen() = screen;
    set_clock(time);
    opened_ = false;
    start_scene_ = kDefaultStart;
  }

  Object* find(const std::string& path) { return world().find_path(path); }
  Object& object(const std::string& path) {
    if (Object* found = find(path)) return *found;
    throw Refusal{"there is no object at " + quote(path)};
  }

  void press(const Spot& spot, int button) {
    driver_.set_pointer(*engine_, screen_point(spot));
    driver_.set_button(*engine_, true, button);
    frame();
  }
  void move(const Spot& spot) {
    driver_.set_pointer(*engine_, screen_point(spot));
    frame();
  }
  // Releases every button held.
  void release() {
    for (int button = 0; button < kPointerButtons; ++button) {
      if (engine_->input().button_held(button)) driver_.set_button(*engine_, false, button);
    }
    frame();
  }
  void touches(const std::vector<Vec2>& positions) { driver_.set_touches(*engine_, positions); }
  void screen(Screen size) { driver_.set_screen(*engine_, size); }
  void window(Screen size) { driver_.set_window(*engine_, size); }

  void move_clock(int64_t seconds) {
    clock_->set(local_time_at(calendar_seconds(clock_->now()) + seconds));
  }

  void check(bool passed, const std::string& expected, const std::string& found) {
    ++outcome_.expects;
    if (passed) return;
    ++outcome_.failed;
    report_
        << ScriptProblem{script_.file, line_, "expected " + expected + ", found " + found}.text()
        << '\n';
  }

 private:
  void open() {
    if (opened_) return;
    opened_ = true;
    const size_t reported = engine_->diagnostics().lines().size();
    if (!engine_->has_scene(start_scene_)) {
      throw Refusal{"there is no scene named " + quote(start_scene_) + " to start in"};
    }
    if (!engine_->open_scene(start_scene_)) {
      const auto& lines = engine_->diagnostics().lines();
      throw Refusal{"cannot start in " + quote(start_scene_) +
                    (lines.size() > reported ? ": " + lines.back() : "")};
    }
  }

  // Without a main camera the engine maps the pointer one pixel to one world unit, and so
  // does this.
  Vec2 screen_point(const Spot& spot) {
    if (spot.path.empty()) return spot.pixels;
    return driver_.letterbox(*engine_).to_window(
        engine_->world_to_screen(object(spot.path).position()));
  }

  void set_clock(LocalTime time) {
    auto clock = std::make_unique<FixedClock>(time);
    clock_ = clock.get();
    engine_->set_clock(std::move(clock));
  }

  static constexpr const char* kDefaultStart = "loading";
  static constexpr LocalTime kClockStart{2026, 7, 1, 10, 0, 0};

  std::unique_ptr<Engine> owned_;  // the program, when this run starts it itself
  Engine* engine_;
  ProgramStart start_;
  const Script& script_;
  FixedClock* clock_;
  float dt_;
  std::ostream& report_;
  ScriptDriver& driver_;
  std::string start_scene_ = kDefaultStart;
  bool opened_ = false;
  PlayReport outcome_;
  int line_ = 0;
  double played_ = 0;  // seconds of frames run, across restarts
};

// Each reader checks a line's arguments and returns what the line does; kCommands in
// playthrough.cpp lists them all, with their words and usage.

// playthrough_program.cpp
ScriptAction read_start(Words& words);
ScriptAction read_seed(Words& words);
ScriptAction read_restart(Words&);
ScriptAction read_screen(Words& words);
ScriptAction read_window(Words& words);
ScriptAction read_call(Words& words);
ScriptAction read_set(Words& words);

// playthrough_time.cpp
ScriptAction read_frames(Words& words);
ScriptAction read_wait(Words& words);
ScriptAction read_timescale(Words& words);
ScriptAction read_clock(Words& words);

// playthrough_input.cpp
ScriptAction read_tap(Words& words);
ScriptAction read_press(Words& words);
ScriptAction read_move(Words& words);
ScriptAction read_release(Words&);
ScriptAction read_back(Words&);
ScriptAction read_touches(Words& words);
ScriptAction read_type(Words& words);

// playthrough_files.cpp
ScriptAction read_prefs_clear(Words&);
ScriptAction read_prefs_set(Words& words);
ScriptAction read_shot(Words& words);

// playthrough_ads.cpp
ScriptAction read_ads_next(Words& words);
ScriptAction read_ads_close(Words&);
ScriptAction read_ads_reward(Words& words);
ScriptAction read_ads_impression(Words& words);
ScriptAction read_ads_paid(Words& words);
ScriptAction read_ads_app(Words& words);
ScriptAction read_expect_ad(Words& words);

// playthrough_expectations.cpp
ScriptAction read_expect_pref(Words& words);
ScriptAction read_expect_active(Words& words);
ScriptAction read_expect_exists(Words& words);
ScriptAction read_expect_text(Words& words);
ScriptAction read_expect_scene(Words& words);
ScriptAction read_expect_log(Words& words);
ScriptAction read_expect_position(Words& words);
ScriptAction read_expect_scale(Words& words);
ScriptAction read_expect_rotation(Words& words);
ScriptAction read_expect_colour(Words& words);
ScriptAction read_expect_playing(Words& words);
ScriptAction read_expect_volume(Words& words);
ScriptAction read_expect_camera(Words& words);
ScriptAction read_expect_onscreen(Words& words);
ScriptAction read_expect_frame_rate(Words& words);
ScriptAction read_expect_opened(Words& words);
ScriptAction read_expect_quit(Words& words);

}  // namespace antariksa
