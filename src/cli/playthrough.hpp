// Playthrough scripts: a line-based text file that drives the engine headless and checks what
// happened. Lesson authors test their lessons with them, and the end-to-end tests are written
// in them.
//
//   start loading
//   wait 2.5
//   expect scene main
//   tap "Canvas/tombol musik"
//   expect pref bgm_volume float 0
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/data/preferences.hpp"
#include "platform/host/script_driver.hpp"

namespace antariksa {

class Engine;
class ScriptRun;

// A line the parser cannot use, or a step the runner cannot perform.
struct ScriptProblem {
  std::string file;
  int line = 0;
  std::string message;
  std::string text() const;  // "file:line: message"
};

using ScriptAction = std::function<void(ScriptRun&)>;

struct ScriptStep {
  int line = 0;
  ScriptAction action;
};

struct Script {
  std::string file;
  std::vector<ScriptStep> steps;
};

// Scripts larger than this are refused unread.
inline constexpr size_t kMaxScriptBytes = size_t{4} << 20;
// The most one `frames` line runs (two days at 60 frames a second) and the longest `wait`
// (a day), so that a slip of the keyboard cannot make a run without end.
inline constexpr uint32_t kMostFrames = 10'000'000;
inline constexpr float kLongestWait = 86400;
// The most game time a run plays, in seconds of frames: the program's `--seconds` and a whole
// playthrough (every line and every restart together), so that no script runs for days.
inline constexpr float kLongestRun = 86400;
// How far one `clock` line moves the wall clock: a hundred years either way.
inline constexpr double kMostClockHours = 876'000;

// A command as `play --help` shows it: how it is written and what it does.
struct ScriptCommandHelp {
  std::string_view usage;
  std::string_view help;
};
// Every command, in the order of the command table.
std::vector<ScriptCommandHelp> script_command_help();

// Every bad line is added to `problems`; the script is usable only when none was added.
Script parse_script(std::string file, std::string_view text, std::vector<ScriptProblem>& problems);

// How a playthrough ended; the result is also the program's exit code.
enum class PlayResult { Passed = 0, ExpectFailed = 1, Error = 2 };
struct PlayReport {
  PlayResult result = PlayResult::Passed;
  int expects = 0;  // expects checked
  int failed = 0;
};

// Runs the script on an engine whose scenes are registered, `dt` seconds per frame. Failed
// expects ("file:line: expected …, found …") and the error that stops a run are written to
// `report`; the run goes on after a failed expect and stops at an error. A `restart` line
// stops such a run with an error. Without a driver the run is headless.
PlayReport run_script(Engine& engine, const Script& script, float dt, std::ostream& report,
                      ScriptDriver* driver = nullptr);

// Starts the program: a new engine with its components, scenes and preference file.
using ProgramStart = std::function<std::unique_ptr<Engine>()>;
// The same on engines that `start` makes: one at first, and a new one at each `restart`.
PlayReport run_script(const ProgramStart& start, const Script& script, float dt,
                      std::ostream& report, ScriptDriver* driver = nullptr);

// Values written as a script writes them, so that printed results can be pasted into one.
// Double quotes around `text`, with `"` and `\` escaped.
std::string quote(std::string_view text);
// The shortest text that reads back as the same float: "0.7", "825".
std::string number_text(float value);
// "int 825", "float 0.7", "string \"Budi\"".
std::string value_text(const Preferences::Value& value);

}  // namespace antariksa
