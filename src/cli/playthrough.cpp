#include "cli/playthrough.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <type_traits>
#include <utility>

#include "platform/engine.hpp"
#include "platform/core/number_text.hpp"
#include "platform/declare/binding.hpp"
#include "platform/declare/registry.hpp"
#include "platform/media/audio_source.hpp"
#include "platform/media/camera.hpp"
#include "platform/media/sprite.hpp"
#include "platform/services/browser.hpp"
#include "platform/services/sandbox_ads.hpp"
#include "platform/toolkit/image.hpp"
#include "platform/toolkit/input_field.hpp"
#include "platform/toolkit/text.hpp"
#include "platform/toolkit/text_layout.hpp"

namespace antariksa {

namespace {

// Why a line or a step cannot be used; the parser and the runner add the file and line.
struct Refusal {
  std::string message;
};

// Where the pointer goes: the centre of the object at `path`, or `pixels` when there is no path.
struct Spot {
  std::string path;
  Vec2 pixels;
};

constexpr float kVectorTolerance = 0.001f;
constexpr double kRotationTolerance = 0.01;  // degrees
constexpr float kColourTolerance = 0.002f;

std::string vector_text(Vec3 v, bool with_z) {
  return "(" + number_text(v.x) + ", " + number_text(v.y) +
         (with_z ? ", " + number_text(v.z) : "") + ")";
}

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

double parse_double(const std::string& text, std::string_view what) {
  double value = 0;
  const char* begin = text.data() + (text.starts_with('+') ? 1 : 0);
  const auto [end, error] = read_number(begin, text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    throw Refusal{std::string(what) + " must be a number, not " + quote(text)};
  }
  return value;
}

float parse_real(const std::string& text, std::string_view what) {
  float value = 0;
  const auto [end, error] = read_number(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range && end == text.data() + text.size()) {
    // A number, but not one a 32-bit float holds: say which way it misses.
    double wide = 0;
    read_number(text.data(), text.data() + text.size(), wide);
    throw Refusal{std::string(what) + " " + quote(text) +
                  (std::fabs(wide) < 1 ? " is too close to 0 for a 32-bit number; write 0 or a "
                                         "larger number"
                                       : " is too large for a 32-bit number")};
  }
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    throw Refusal{std::string(what) + " must be a number, not " + quote(text)};
  }
  return value;
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Words are separated by spaces; a word in double quotes may hold spaces, \" and \\.
std::vector<std::string> split_words(std::string_view line) {
  std::vector<std::string> words;
  size_t i = 0;
  for (;;) {
    while (i < line.size() && is_space(line[i])) ++i;
    if (i == line.size()) return words;
    std::string word;
    if (line[i] == '"') {
      bool closed = false;
      for (++i; i < line.size() && !closed;) {
        char c = line[i++];
        if (c == '"') {
          closed = true;
          continue;
        }
        if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) c = line[i++];
        word += c;
      }
      if (!closed) throw Refusal{"a quoted word has no closing quote"};
      if (i < line.size() && !is_space(line[i])) {
        throw Refusal{"a closing quote must be followed by a space"};
      }
    } else {
      while (i < line.size() && !is_space(line[i])) word += line[i++];
    }
    words.push_back(std::move(word));
  }
}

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

}  // namespace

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
    return engine_->world_to_screen(object(spot.path).position());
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

namespace {

std::string missing_object(const std::string& path) { return "no object at " + quote(path); }

std::optional<std::string> text_of(const Object& object) {
  for (const auto& component : object.components()) {
    if (const auto* label = dynamic_cast<const TextLabel*>(component.get())) return label->text;
    if (const auto* field = dynamic_cast<const InputFieldBase*>(component.get()))
      return field->text;
  }
  return std::nullopt;
}

// The colour of the object's image, sprite or label, in that order.
std::optional<Colour> colour_of(const Object& object) {
  if (const auto* image = object.get<Image>()) return image->colour;
  if (const auto* sprite = object.get<Sprite>()) return sprite->colour;
  if (const auto* label = object.get<TextLabel>()) return label->colour;
  return std::nullopt;
}

std::string colour_text(Colour c) {
  return "(" + number_text(c.r) + ", " + number_text(c.g) + ", " + number_text(c.b) + ", " +
         number_text(c.a) + ")";
}

// The angle between two rotations, in degrees; in double, since near 0 a float acos of the
// dot product cannot tell a hundredth of a degree.
double degrees_between(Quat a, Quat b) {
  const double dot =
      std::fabs(double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z + double(a.w) * b.w);
  const Quat d = a.conjugate() * b;
  const double sine = std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z);
  return 2.0 * std::atan2(sine, dot) * 180.0 / 3.14159265358979323846;
}

// Angles as a failed expect shows them: to a ten-thousandth of a degree, so that 30 does not
// read 29.999998.
Vec3 rounded(Vec3 degrees) {
  auto round = [](float v) { return static_cast<float>(std::round(double(v) * 1e4) / 1e4); };
  return {round(degrees.x), round(degrees.y), round(degrees.z)};
}

const char* truth(bool value) { return value ? "true" : "false"; }

// Runs an expect on the object at `path`: its check when the object exists, else one failed
// line that says it does not.
template <class Check>
void expect_on(ScriptRun& run, const std::string& path, const std::string& expected,
               const Check& check) {
  if (const Object* target = run.find(path)) return check(*target);
  run.check(false, expected, missing_object(path));
}

// The script's word read as the operation's argument; find_call_target judges the fit.
Argument argument_for(ScriptRun& run, const OperationInfo& operation,
                      const std::optional<std::string>& given) {
  if (!given) return {};
  const std::string what = "the argument of " + quote(operation.name);
  switch (operation.argument) {
    case ArgumentKind::Int:
      return parse_whole<int32_t>(*given, what);
    case ArgumentKind::Float:
      return parse_real(*given, what);
    case ArgumentKind::Object:
      return Ref<Object>(&run.object(*given));
    default:
      return *given;
  }
}

// The operation runs through the same lookup as a binding in a scene file, but a call that
// cannot run stops the playthrough instead of being skipped.
void perform_call(ScriptRun& run, const std::string& path, const std::string& component,
                  const std::string& operation, const std::optional<std::string>& argument) {
  Object& target = run.object(path);
  const TypeInfo* type = run.engine().registry().find(component);
  const OperationInfo* info = type ? type->operation(operation) : nullptr;
  const Call call{Ref<Object>(&target), component, operation,
                  info ? argument_for(run, *info, argument) : Argument{}};
  const CallTarget reached = find_call_target(call);
  if (!reached.problem.empty()) throw Refusal{reached.problem};
  reached.operation->call(*reached.component, call.argument);
}

void store(Preferences& prefs, const std::string& key, const Preferences::Value& value) {
  if (const auto* whole = std::get_if<int32_t>(&value)) {
    prefs.set_int(key, *whole);
  } else if (const auto* real = std::get_if<float>(&value)) {
    prefs.set_float(key, *real);
  } else {
    prefs.set_string(key, std::get<std::string>(value));
  }
}

// A key never written reads as its type's zero, as components see it; a key stored with
// another type does not match.
void expect_pref(ScriptRun& run, const std::string& key, const Preferences::Value& wanted) {
  const auto& values = run.world().prefs().values();
  const auto stored = values.find(key);
  Preferences::Value zero = wanted;
  std::visit([](auto& value) { value = {}; }, zero);
  const bool passed = stored == values.end() ? wanted == zero : stored->second == wanted;
  run.check(passed, "pref " + quote(key) + " " + value_text(wanted),
            stored == values.end() ? "nothing stored" : value_text(stored->second));
}

void expect_log(ScriptRun& run, const std::string& line) {
  const Log& log = run.world().log();
  const auto& lines = log.lines();
  run.check(log.contains(line), "log line " + quote(line),
            lines.empty()
                ? "no log lines"
                : std::to_string(lines.size()) + " other lines, the last " + quote(lines.back()));
}

void expect_opened(ScriptRun& run, const std::string& url) {
  const auto* browser = dynamic_cast<const RecordingBrowser*>(&run.world().browser());
  if (!browser) throw Refusal{"this browser does not record what it opens"};
  const auto& opened = browser->opened();
  std::string found;
  for (const std::string& address : opened) found += (found.empty() ? "" : ", ") + quote(address);
  run.check(std::find(opened.begin(), opened.end(), url) != opened.end(),
            "the browser to open " + quote(url), found.empty() ? "nothing opened" : found);
}

void expect_vector(ScriptRun& run, const std::string& what, const std::string& path, Vec3 wanted,
                   bool with_z, Vec3 (*read)(const Object&)) {
  const std::string expected = what + " of " + quote(path) + " " + vector_text(wanted, with_z);
  expect_on(run, path, expected, [&](const Object& target) {
    const Vec3 found = read(target);
    const bool passed = std::fabs(found.x - wanted.x) <= kVectorTolerance &&
                        std::fabs(found.y - wanted.y) <= kVectorTolerance &&
                        (!with_z || std::fabs(found.z - wanted.z) <= kVectorTolerance);
    run.check(passed, expected, vector_text(found, with_z));
  });
}

SandboxAds& sandbox(Engine& engine) {
  auto* network = dynamic_cast<SandboxAds*>(&engine.ads());
  if (!network) throw Refusal{"the ads SDK is not the sandbox network, which a script can steer"};
  return *network;
}

AdFormat ad_format(Words& words) {
  const std::string name = words.word("the ad format");
  if (const std::optional<AdFormat> format = ad_format_named(name)) return *format;
  std::string names;
  for (const auto& entry : ad_format_names()) names += (names.empty() ? "" : ", ") + entry.first;
  throw Refusal{"the ad format must be one of " + names + ", not " + quote(name)};
}

std::optional<AdFormat> optional_ad_format(Words& words) {
  if (words.left() == 0) return std::nullopt;
  return ad_format(words);
}

// The sandbox answers false when there is no ad for the line to act on.
void steer_ads(ScriptRun& run, bool (*act)(SandboxAds&), const char* missing) {
  if (!act(sandbox(run.world()))) throw Refusal{missing};
}

using Reader = ScriptAction (*)(Words&);

// One entry per command: its words, how it is written, and the reader that checks a line's
// arguments and returns what the line does.
struct Command {
  std::string_view name;
  std::string_view usage;
  Reader read;
};

const Command kCommands[] = {
    {"start", "start SCENE",
     [](Words& words) -> ScriptAction {
       std::string scene = words.word("the scene name");
       return [scene](ScriptRun& run) { run.start_in(scene); };
     }},
    {"prefs clear", "prefs clear",
     [](Words&) -> ScriptAction { return [](ScriptRun& run) { run.engine().prefs().clear(); }; }},
    {"prefs set", "prefs set KEY int|float|string VALUE",
     [](Words& words) -> ScriptAction {
       std::string key = words.word("the key");
       Preferences::Value value = words.pref_value();
       return [key, value](ScriptRun& run) { store(run.engine().prefs(), key, value); };
     }},
    {"seed", "seed N",
     [](Words& words) -> ScriptAction {
       const auto seed = words.whole<uint32_t>("the seed");
       return [seed](ScriptRun& run) { run.engine().random().seed(seed); };
     }},
    {"frames", "frames N",
     [](Words& words) -> ScriptAction {
       const auto count = words.whole<uint32_t>("the number of frames");
       if (count > kMostFrames) {
         throw Refusal{"the number of frames can be at most " + std::to_string(kMostFrames)};
       }
       return [count](ScriptRun& run) { run.frames(count); };
     }},
    {"wait", "wait SECONDS",
     [](Words& words) -> ScriptAction {
       const float seconds = words.real("the seconds");
       if (seconds < 0) throw Refusal{"the seconds cannot be negative"};
       if (seconds > kLongestWait) {
         throw Refusal{"the seconds can be at most " + number_text(kLongestWait)};
       }
       return [seconds](ScriptRun& run) { run.wait(seconds); };
     }},
    {"restart", "restart",
     [](Words&) -> ScriptAction { return [](ScriptRun& run) { run.restart(); }; }},
    {"screen", "screen W H",
     [](Words& words) -> ScriptAction {
       const auto width = words.whole<uint32_t>("the width");
       const auto height = words.whole<uint32_t>("the height");
       constexpr uint32_t kLargest = 1u << 16;
       if (width == 0 || height == 0 || width > kLargest || height > kLargest) {
         throw Refusal{"the screen must be from 1 to " + std::to_string(kLargest) +
                       " pixels each way"};
       }
       return [width, height](ScriptRun& run) {
         run.screen({static_cast<int>(width), static_cast<int>(height)});
       };
     }},
    {"timescale", "timescale X",
     [](Words& words) -> ScriptAction {
       const float scale = words.real("the time scale");
       if (scale < 0) throw Refusal{"the time scale cannot be negative"};
       return [scale](ScriptRun& run) { run.engine().set_time_scale(scale); };
     }},
    {"tap", "tap PATH [secondary]",
     [](Words& words) -> ScriptAction {
       const int button = words.trailing("secondary") ? kSecondaryButton : kPrimaryButton;
       const Spot spot{words.word("the object path"), {}};
       return [spot, button](ScriptRun& run) {
         run.press(spot, button);
         run.release();
       };
     }},
    {"press", "press PATH [secondary] | press X Y [secondary]",
     [](Words& words) -> ScriptAction {
       const int button = words.trailing("secondary") ? kSecondaryButton : kPrimaryButton;
       const Spot spot = words.spot();
       return [spot, button](ScriptRun& run) { run.press(spot, button); };
     }},
    {"move", "move PATH | move X Y",
     [](Words& words) -> ScriptAction {
       const Spot spot = words.spot();
       return [spot](ScriptRun& run) { run.move(spot); };
     }},
    {"release", "release",
     [](Words&) -> ScriptAction { return [](ScriptRun& run) { run.release(); }; }},
    {"back", "back",
     [](Words&) -> ScriptAction {
       return [](ScriptRun& run) {
         run.engine().input().press_back();
         run.frame();
       };
     }},
    {"touches", "touches X1 Y1 X2 Y2 ...",
     [](Words& words) -> ScriptAction {
       if (words.left() % 2 != 0) throw Refusal{"each touch needs an X and a Y"};
       if (words.left() / 2 > Input::kMostFingers) {
         throw Refusal{"a touch screen reports at most " + std::to_string(Input::kMostFingers) +
                       " fingers, not " + std::to_string(words.left() / 2)};
       }
       std::vector<Vec2> touches;
       while (words.left() > 0) touches.push_back({words.real("X"), words.real("Y")});
       return [touches](ScriptRun& run) { run.touches(touches); };
     }},
    {"type", "type \"TEXT\"",
     [](Words& words) -> ScriptAction {
       std::string text = words.word("the text");
       return [text](ScriptRun& run) {
         // One character at a time, as keys are typed; a handler may move the focus.
         for (const std::string_view character : utf8_characters(text)) {
           InputFieldBase* field = focused_input_field(run.world());
           if (!field) throw Refusal{"no input field has the focus (a tap on one gives it)"};
           field->type_text(character);
         }
       };
     }},
    {"call", "call PATH COMPONENT.OPERATION [ARG]",
     [](Words& words) -> ScriptAction {
       std::string path = words.word("the object path");
       const std::string target = words.word("COMPONENT.OPERATION");
       const size_t dot = target.find('.');
       if (dot == 0 || dot == std::string::npos || dot + 1 == target.size()) {
         throw Refusal{"the operation must be written COMPONENT.OPERATION, not " + quote(target)};
       }
       std::optional<std::string> argument;
       if (words.left() > 0) argument = words.word("the argument");
       return
           [path, component = target.substr(0, dot), operation = target.substr(dot + 1),
            argument](ScriptRun& run) { perform_call(run, path, component, operation, argument); };
     }},
    {"set", "set PATH active|inactive",
     [](Words& words) -> ScriptAction {
       std::string path = words.word("the object path");
       const bool active = words.choice("the state", {"active", "inactive"}) == 0;
       return [path, active](ScriptRun& run) { run.object(path).set_active(active); };
     }},
    {"ads next", "ads next FORMAT fill|fail \"MESSAGE\"|none [LATENCY]",
     [](Words& words) -> ScriptAction {
       const AdFormat format = ad_format(words);
       SandboxOutcome outcome;
       outcome.kind =
           static_cast<SandboxOutcome::Kind>(words.choice("the outcome", {"fill", "fail", "none"}));
       if (outcome.kind == SandboxOutcome::Kind::Fail) outcome.message = words.word("the message");
       const bool timed = words.left() > 0;
       const double latency = timed ? parse_double(words.word("the latency"), "the latency") : 0;
       if (latency < 0) throw Refusal{"the latency cannot be negative"};
       return [format, outcome, timed, latency](ScriptRun& run) {
         SandboxAds& network = sandbox(run.engine());
         SandboxOutcome next = outcome;
         next.latency = timed ? latency : network.settings().load.latency;
         network.next_load(format, next);
       };
     }},
    {"ads close", "ads close",
     [](Words&) -> ScriptAction {
       return [](ScriptRun& run) {
         steer_ads(
             run, [](SandboxAds& ads) { return ads.close(); },
             "no full-screen ad is on screen to close");
       };
     }},
    {"ads reward", "ads reward AMOUNT",
     [](Words& words) -> ScriptAction {
       const double amount = parse_double(words.word("the amount"), "the amount");
       return [amount](ScriptRun& run) {
         if (!sandbox(run.world()).reward(amount)) {
           throw Refusal{"no shown rewarded ad is left to grant a reward"};
         }
       };
     }},
    {"ads impression", "ads impression [FORMAT]",
     [](Words& words) -> ScriptAction {
       const std::optional<AdFormat> format = optional_ad_format(words);
       return [format](ScriptRun& run) {
         if (!sandbox(run.world()).impression(format)) {
           throw Refusal{"there is no ad to record an impression"};
         }
       };
     }},
    {"ads paid", "ads paid CURRENCY VALUE [FORMAT]",
     [](Words& words) -> ScriptAction {
       AdValue value{words.word("the currency code"), words.whole<int64_t>("the value")};
       const std::optional<AdFormat> format = optional_ad_format(words);
       return [value, format](ScriptRun& run) {
         if (!sandbox(run.world()).paid(value, format)) {
           throw Refusal{"there is no ad to receive a paid event"};
         }
       };
     }},
    {"ads app", "ads app foreground|background",
     [](Words& words) -> ScriptAction {
       // Reported as the window reports it, before the next frame.
       const bool background = words.choice("the state", {"foreground", "background"}) == 1;
       return [background](ScriptRun& run) { run.world().input().set_in_background(background); };
     }},
    {"clock", "clock +HOURS",
     [](Words& words) -> ScriptAction {
       const double hours = parse_double(words.word("the hours"), "the hours");
       if (std::fabs(hours) > kMostClockHours) {
         throw Refusal{"the hours can be at most " + std::to_string(static_cast<int64_t>(kMostClockHours)) +
                       " either way (a hundred years)"};
       }
       const auto seconds = static_cast<int64_t>(std::llround(hours * 3600));
       return [seconds](ScriptRun& run) { run.move_clock(seconds); };
     }},
    {"expect pref", "expect pref KEY int|float|string VALUE",
     [](Words& words) -> ScriptAction {
       std::string key = words.word("the key");
       Preferences::Value value = words.pref_value();
       return [key, value](ScriptRun& run) { expect_pref(run, key, value); };
     }},
    {"expect active", "expect active PATH true|false",
     [](Words& words) -> ScriptAction {
       std::string path = words.word("the object path");
       const bool wanted = words.flag("the state");
       return [path, wanted](ScriptRun& run) {
         const std::string expected = quote(path) + " active " + truth(wanted);
         expect_on(run, path, expected, [&](const Object& target) {
           const bool active = target.active_in_hierarchy();
           run.check(active == wanted, expected, truth(active));
         });
       };
     }},
    {"expect exists", "expect exists PATH true|false",
     [](Words& words) -> ScriptAction {
       std::string path = words.word("the object path");
       const bool wanted = words.flag("whether it exists");
       return [path, wanted](ScriptRun& run) {
         const bool exists = run.find(path) != nullptr;
         run.check(exists == wanted, quote(path) + " exists " + truth(wanted), truth(exists));
       };
     }},
    {"expect text", "expect text PATH \"TEXT\"",
     [](Words& words) -> ScriptAction {
       std::string path = words.word("the object path");
       std::string text = words.word("the text");
       return [path, text](ScriptRun& run) {
         const std::string expected = "text " + quote(text) + " on " + quote(path);
         expect_on(run, path, expected, [&](const Object& target) {
           const std::optional<std::string> shown = text_of(target);
           run.check(shown == text, expected,
                     shown ? quote(*shown) : "no label or input field there");
         });
       };
     }},
    {"expect scene", "expect scene NAME",
     [](Words& words) -> ScriptAction {
       std::string name = words.word("the scene name");
       return [name](ScriptRun& run) {
         const std::string& current = run.world().scene_name();
         run.check(current == name, "scene " + quote(name), quote(current));
       };
     }},
    {"expect log", "expect log \"LINE\"",
     [](Words& words) -> ScriptAction {
       std::string line = words.word("the log line");
       return [line](ScriptRun& run) { expect_log(run, line); };
     }},
    {"expect position", "expect position PATH X Y [Z]",
     [](Words& words) -> ScriptAction {
       std::string path = words.word("the object path");
       const bool with_z = words.left() > 2;
       const Vec3 wanted = words.vector(true);
       return [path, wanted, with_z](ScriptRun& run) {
         expect_vector(run, "position", path, wanted, with_z,
                       [](const Object& o) { return o.position(); });
       };
     }},
    {"expect scale", "expect scale PATH X Y Z",
     [](Words& words) -> ScriptAction {
       std::string path = words.word("the object path");
       const Vec3 wanted = words.vector(false);
       return [path, wanted](ScriptRun& run) {
         expect_vector(run, "scale", path, wanted, true,
                       [](const Object& o) { return o.local_scale(); });
       };
     }},
    {"expect rotation", "expect rotation PATH X Y Z",
     [](Words& words) -> ScriptAction {
       std::string path = words.word("the object path");
       const Vec3 wanted = words.vector(false);
       return [path, wanted](ScriptRun& run) {
         const std::string expected =
             "rotation of " + quote(path) + " " + vector_text(wanted, true);
         expect_on(run, path, expected, [&](const Object& target) {
           const Quat found = target.rotation();
           run.check(degrees_between(found, Quat::euler(wanted)) <= kRotationTolerance, expected,
                     vector_text(rounded(found.to_euler()), true));
         });
       };
     }},
    {"expect colour", "expect colour PATH R G B A",
     [](Words& words) -> ScriptAction {
       std::string path = words.word("the object path");
       const Colour wanted{words.real("R"), words.real("G"), words.real("B"), words.real("A")};
       return [path, wanted](ScriptRun& run) {
         const std::string expected = "colour of " + quote(path) + " " + colour_text(wanted);
         expect_on(run, path, expected, [&](const Object& target) {
           const std::optional<Colour> found = colour_of(target);
           const bool passed = found && std::fabs(found->r - wanted.r) <= kColourTolerance &&
                               std::fabs(found->g - wanted.g) <= kColourTolerance &&
                               std::fabs(found->b - wanted.b) <= kColourTolerance &&
                               std::fabs(found->a - wanted.a) <= kColourTolerance;
           run.check(passed, expected,
                     found ? colour_text(*found) : "no image, sprite or label there");
         });
       };
     }},
    {"expect playing", "expect playing PATH true|false",
     [](Words& words) -> ScriptAction {
       std::string path = words.word("the object path");
       const bool wanted = words.flag("whether it plays");
       return [path, wanted](ScriptRun& run) {
         const std::string expected = quote(path) + " playing " + truth(wanted);
         expect_on(run, path, expected, [&](const Object& target) {
           const AudioSource* source = target.get<AudioSource>();
           const bool playing = source && source->is_playing();
           run.check(source && playing == wanted, expected,
                     source ? truth(playing) : "no audio source there");
         });
       };
     }},
    {"expect volume", "expect volume PATH V",
     [](Words& words) -> ScriptAction {
       std::string path = words.word("the object path");
       const float wanted = words.real("the volume");
       return [path, wanted](ScriptRun& run) {
         const std::string expected = "volume of " + quote(path) + " " + number_text(wanted);
         expect_on(run, path, expected, [&](const Object& target) {
           const AudioSource* source = target.get<AudioSource>();
           run.check(source && std::fabs(source->volume - wanted) <= kVectorTolerance, expected,
                     source ? number_text(source->volume) : "no audio source there");
         });
       };
     }},
    {"expect camera", "expect camera SIZE",
     [](Words& words) -> ScriptAction {
       const float wanted = words.real("the size");
       return [wanted](ScriptRun& run) {
         const Camera* camera = run.world().main_camera();
         run.check(camera && std::fabs(camera->orthographic_size - wanted) <= kVectorTolerance,
                   "main camera size " + number_text(wanted),
                   camera ? number_text(camera->orthographic_size) : "no main camera");
       };
     }},
    {"expect frame_rate", "expect frame_rate N",
     [](Words& words) -> ScriptAction {
       const auto wanted = words.whole<int32_t>("the frame rate");
       return [wanted](ScriptRun& run) {
         const int rate = run.world().target_frame_rate();
         run.check(rate == wanted, "frame rate " + std::to_string(wanted), std::to_string(rate));
       };
     }},
    {"expect opened", "expect opened \"URL\"",
     [](Words& words) -> ScriptAction {
       std::string url = words.word("the address");
       return [url](ScriptRun& run) { expect_opened(run, url); };
     }},
    {"expect quit", "expect quit true|false",
     [](Words& words) -> ScriptAction {
       const bool wanted = words.flag("whether it quit");
       return [wanted](ScriptRun& run) {
         const bool quit = run.world().quit_requested();
         run.check(quit == wanted, std::string("quit ") + (wanted ? "true" : "false"),
                   quit ? "true" : "false");
       };
     }},
    {"shot", "shot OUT.png",
     [](Words& words) -> ScriptAction {
       std::string path = words.word("the picture's file");
       return [path](ScriptRun& run) {
         if (const std::string problem = run.driver().shot(run.world(), path); !problem.empty()) {
           throw Refusal{problem};
         }
       };
     }},
    {"expect ad", "expect ad FORMAT shown|loaded|none",
     [](Words& words) -> ScriptAction {
       const AdFormat format = ad_format(words);
       const auto wanted =
           static_cast<SandboxAds::Seen>(words.choice("the state", {"none", "loaded", "shown"}));
       return [format, wanted](ScriptRun& run) {
         static constexpr const char* kNames[] = {"none", "loaded", "shown"};
         const SandboxAds::Seen seen = sandbox(run.world()).seen(format);
         run.check(seen == wanted,
                   "ad " + ad_format_names()[static_cast<size_t>(format)].first + " " +
                       kNames[static_cast<int>(wanted)],
                   kNames[static_cast<int>(seen)]);
       };
     }},
};

// The command a line names, and how many of its words the name takes.
std::pair<const Command*, size_t> find_command(const std::vector<std::string>& words) {
  const std::string two = words.size() > 1 ? words[0] + " " + words[1] : "";
  for (const Command& command : kCommands) {
    if (command.name == two) return {&command, 2};
  }
  std::string group;
  std::vector<std::string> names;
  for (const Command& command : kCommands) {
    if (command.name == words[0]) return {&command, 1};
    names.emplace_back(command.name);
    if (command.name.starts_with(words[0] + " ")) {
      group += (group.empty() ? "" : ", ") + std::string(command.name.substr(words[0].size() + 1));
    }
  }
  if (!group.empty()) {
    throw Refusal{quote(words[0]) + " must be followed by one of: " + group};
  }
  throw Refusal{"unknown command " + quote(words[0]) + did_you_mean(nearest_name(words[0], names))};
}

}  // namespace

std::string number_text(float value) {
  char buffer[32];
  const auto end = write_number(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

std::string ScriptProblem::text() const {
  return file + (line > 0 ? ":" + std::to_string(line) : "") + ": " + message;
}

std::string value_text(const Preferences::Value& value) {
  if (const auto* whole = std::get_if<int32_t>(&value)) return "int " + std::to_string(*whole);
  if (const auto* real = std::get_if<float>(&value)) return "float " + number_text(*real);
  return "string " + quote(std::get<std::string>(value));
}

std::string quote(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::vector<std::string_view> script_usages() {
  std::vector<std::string_view> usages;
  for (const Command& command : kCommands) usages.push_back(command.usage);
  return usages;
}

Script parse_script(std::string file, std::string_view text, std::vector<ScriptProblem>& problems) {
  Script script{std::move(file), {}};
  // Some editors begin a UTF-8 file with a byte-order mark; it is not part of the first line.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  int number = 0;
  for (size_t begin = 0; begin <= text.size();) {
    const size_t end = std::min(text.find('\n', begin), text.size());
    const std::string_view line = text.substr(begin, end - begin);
    begin = end + 1;
    ++number;
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos || line[first] == '#') continue;
    try {
      std::vector<std::string> words = split_words(line);
      const auto [command, name_words] = find_command(words);
      Words arguments(std::vector<std::string>(
          words.begin() + static_cast<std::ptrdiff_t>(name_words), words.end()));
      try {
        ScriptAction action = command->read(arguments);
        arguments.finish();
        script.steps.push_back({number, std::move(action)});
      } catch (const Refusal& refusal) {
        throw Refusal{refusal.message + " (usage: " + std::string(command->usage) + ")"};
      }
    } catch (const Refusal& refusal) {
      problems.push_back({script.file, number, refusal.message});
    }
  }
  return script;
}

PlayReport run_script(Engine& engine, const Script& script, float dt, std::ostream& report,
                      ScriptDriver* driver) {
  ScriptDriver headless;
  return ScriptRun(engine, script, dt, report, driver ? *driver : headless).run();
}

PlayReport run_script(const ProgramStart& start, const Script& script, float dt,
                      std::ostream& report, ScriptDriver* driver) {
  ScriptDriver headless;
  return ScriptRun(start, script, dt, report, driver ? *driver : headless).run();
}

}  // namespace antariksa
