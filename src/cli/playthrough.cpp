/*
 * Turns script text into steps and hands the steps to a run. The parser cuts the text into lines
 * and each line into words, finds the command's row in the table, and lets that row's reader turn
 * the remaining words into an action. Nothing acts on an engine while parsing; the actions are
 * only stored, and run_script passes them to ScriptRun. Helpers here and in the readers report bad
 * input by throwing Refusal, which parse_script catches per line, so one pass gathers the problems
 * of the whole script. The functions that print values write them in the form the parser reads
 * back.
 */
#include "cli/playthrough.hpp"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <utility>

#include "cli/playthrough_commands.hpp"
#include "platform/core/number_text.hpp"
#include "platform/declare/registry.hpp"
#include "platform/engine.hpp"

namespace antariksa {

// Steps over one leading plus sign before reading, so "+5" reads as 5. The result is always
// finite; anything else throws Refusal with `what` naming the argument.
double parse_double(const std::string& text, std::string_view what) {
  double value = 0;
  const char* begin = text.data() + (text.starts_with('+') ? 1 : 0);
  const auto [end, error] = read_number(begin, text.data() + text.size(), value);
  // The end must be the end of the text: "5x" stops at the x and is refused instead of passing as
  // 5. The finite test stops an infinity or a NaN that the reader may accept.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    throw Refusal{std::string(what) + " must be a number, not " + quote(text)};
  }
  return value;
}

// Unlike parse_double, this does not step over a plus sign, and it tells a number that misses the
// float range from text that is no number.
float parse_real(const std::string& text, std::string_view what) {
  float value = 0;
  const auto [end, error] = read_number(text.data(), text.data() + text.size(), value);
  // The end is compared here too, so that "1e50x" falls through to the "must be a number" message
  // below.
  if (error == std::errc::result_out_of_range && end == text.data() + text.size()) {
    // A number, but not one a 32-bit float holds: say which way it misses.
    double wide = 0;
    // Reads the text again as a double only to choose the message: "1e50" gives a magnitude above
    // 1 and is too large, "1e-50" gives one below 1 and is too close to 0.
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

namespace {

// The carriage return counts as a space so that files with Windows line ends leave none on a
// line's last word. A newline cannot occur, as parse_script has already cut the text there.
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Words are separated by spaces; a word in double quotes may hold spaces, \" and \\.
std::vector<std::string> split_words(std::string_view line) {
  std::vector<std::string> words;
  size_t i = 0;
  for (;;) {
    while (i < line.size() && is_space(line[i])) ++i;
    // Spaces were skipped just before, so trailing spaces add no empty word.
    if (i == line.size()) return words;
    std::string word;
    // A quote opens a quoted word only as its first character; inside a bare word, as in a"b, it
    // is an ordinary character.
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
        // Without this, "a"b would silently become the two words a and b.
        throw Refusal{"a closing quote must be followed by a space"};
      }
    } else {
      while (i < line.size() && !is_space(line[i])) word += line[i++];
    }
    // An empty pair of quotes arrives here as an empty word and is kept, which is how a script
    // passes an empty text as an argument.
    words.push_back(std::move(word));
  }
}

using Reader = ScriptAction (*)(Words&);

// One entry per command: its words, how it is written, what it does, and the reader that checks
// a line's arguments and returns what the line does. A new command is a row here and its reader
// in the file of its kind (playthrough_input.cpp and so on), declared in playthrough_commands.hpp.
struct Command {
  // One word, or two joined by a single space; find_command compares it exactly with the line's
  // words joined the same way.
  std::string_view name;
  // Also appended to the error of a line whose arguments are refused.
  std::string_view usage;
  std::string_view help;  // what the line does, in one line of `play --help`
  Reader read;
};

// The order of rows is the order of the help list. It does not affect which command is found,
// since names are compared whole.
const Command kCommands[] = {
    {"start", "start SCENE",
     "the scene to start in (default loading), before any line that runs a frame", read_start},
    {"prefs clear", "prefs clear", "empties the preference store", read_prefs_clear},
    {"prefs set", "prefs set KEY int|float|string VALUE", "stores a value under KEY",
     read_prefs_set},
    {"seed", "seed N", "seeds the shared random generator", read_seed},
    {"frames", "frames N", "runs N frames (at most 10000000)", read_frames},
    {"wait", "wait SECONDS", "runs frames until that much unscaled time has passed (at most 86400)",
     read_wait},
    {"restart", "restart",
     "stops the program and starts it again with the same preferences and screen", read_restart},
    {"screen", "screen W H",
     "sets the screen size in pixels from the next frame on (default 1280 720)", read_screen},
    {"window", "window W H",
     "a window of that size from the next frame on, the screen its view inside the bars that a "
     "window narrower than 4:3 shows; pixels of later lines count in the window",
     read_window},
    {"timescale", "timescale X",
     "sets the engine's time scale (0 or more), without running a frame", read_timescale},
    {"tap", "tap PATH [secondary]",
     "presses at the object's centre and releases, running a frame after each", read_tap},
    {"press", "press PATH [secondary] | press X Y [secondary]",
     "moves the pointer there, holds the button down and runs a frame", read_press},
    {"move", "move PATH | move X Y", "moves the pointer there, held or not, and runs a frame",
     read_move},
    {"release", "release", "releases every button held and runs a frame", read_release},
    {"back", "back", "presses the back key (Escape, a phone's back button) and runs a frame",
     read_back},
    {"touches", "touches X1 Y1 X2 Y2 ...",
     "the fingers on the screen from the next frame on (at most 20, or none)", read_touches},
    {"type", "type \"TEXT\"",
     "types into the focused input field, a character at a time, without a frame", read_type},
    {"call", "call PATH COMPONENT.OPERATION [ARG]",
     "calls a component's operation as a scene binding would, without a frame", read_call},
    {"set", "set PATH active|inactive", "switches the object on or off, without running a frame",
     read_set},
    {"ads next", "ads next FORMAT fill|fail \"MESSAGE\"|none [LATENCY]",
     "how the sandbox ad network answers the next load of FORMAT", read_ads_next},
    {"ads close", "ads close", "closes the full-screen ad on screen", read_ads_close},
    {"ads reward", "ads reward AMOUNT", "the last shown rewarded ad grants AMOUNT, once",
     read_ads_reward},
    {"ads impression", "ads impression [FORMAT]",
     "an impression of the ad on screen (or the last of FORMAT, or the banner)",
     read_ads_impression},
    {"ads paid", "ads paid CURRENCY VALUE [FORMAT]",
     "the same ad earns VALUE, a whole number, in CURRENCY", read_ads_paid},
    {"ads app", "ads app foreground|background",
     "the application moves to the foreground or the background", read_ads_app},
    {"clock", "clock +HOURS",
     "moves the wall clock by HOURS (- moves it back) from 10:00 on 1 July 2026", read_clock},
    {"expect pref", "expect pref KEY int|float|string VALUE",
     "checks the stored value exactly; a key never written reads as 0 or empty", read_expect_pref},
    {"expect active", "expect active PATH true|false",
     "checks whether the object is active in the hierarchy", read_expect_active},
    {"expect exists", "expect exists PATH true|false",
     "checks whether an object is at PATH, active or not", read_expect_exists},
    {"expect text", "expect text PATH \"TEXT\"",
     "checks the text of the object's label or input field", read_expect_text},
    {"expect scene", "expect scene NAME", "checks the scene that is open", read_expect_scene},
    {"expect log", "expect log \"LINE\"", "checks that some log line so far is LINE",
     read_expect_log},
    {"expect position", "expect position PATH X Y [Z]",
     "checks the world position, within 0.001 (without Z only x and y)", read_expect_position},
    {"expect scale", "expect scale PATH X Y Z", "checks the local scale, within 0.001",
     read_expect_scale},
    {"expect rotation", "expect rotation PATH X Y Z",
     "checks the world rotation in Euler degrees, within 0.01 degrees", read_expect_rotation},
    {"expect colour", "expect colour PATH R G B A",
     "checks the colour of the object's image, sprite or label, within 0.002", read_expect_colour},
    {"expect playing", "expect playing PATH true|false",
     "checks whether the object's audio source is playing", read_expect_playing},
    {"expect volume", "expect volume PATH V",
     "checks the volume of the object's audio source, within 0.001", read_expect_volume},
    {"expect camera", "expect camera SIZE",
     "checks the main camera's orthographic size, within 0.001", read_expect_camera},
    {"expect onscreen", "expect onscreen PATH true|false",
     "checks whether the whole rectangle of the object's interface element or hit area is in "
     "the view",
     read_expect_onscreen},
    {"expect frame_rate", "expect frame_rate N", "checks the engine's target frame rate",
     read_expect_frame_rate},
    {"expect opened", "expect opened \"URL\"", "checks that the browser was asked to open URL",
     read_expect_opened},
    {"expect quit", "expect quit true|false", "checks whether the program was asked to quit",
     read_expect_quit},
    {"shot", "shot OUT.png",
     "writes a picture of what the camera shows now, without running a frame", read_shot},
    {"expect ad", "expect ad FORMAT shown|loaded|none",
     "checks whether an ad of FORMAT is on screen, ready to show, or neither", read_expect_ad},
};

// The command a line names, and how many of its words the name takes.
std::pair<const Command*, size_t> find_command(const std::vector<std::string>& words) {
  // Needs at least one word, which parse_script ensures by skipping blank lines. With a single
  // word `two` is empty and matches no row. Two-word names are tried over the whole table first,
  // so they win over a one-word name.
  const std::string two = words.size() > 1 ? words[0] + " " + words[1] : "";
  for (const Command& command : kCommands) {
    if (command.name == two) return {&command, 2};
  }
  std::string group;
  std::vector<std::string> names;
  for (const Command& command : kCommands) {
    if (command.name == words[0]) return {&command, 1};
    names.emplace_back(command.name);
    // Collects the second words of a group in case the line names only its first word correctly:
    // "prefs" alone gathers "clear, set". The space in the prefix keeps a name that merely begins
    // with the same letters out of the group.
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

// The string ends at the returned pointer, because the rest of the buffer is uninitialised.
std::string number_text(float value) {
  char buffer[32];
  const auto end = write_number(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

// A line of 0 stands for a problem with no line of its own and is left out: "a.txt:7: message"
// against "a.txt: message".
std::string ScriptProblem::text() const {
  return file + (line > 0 ? ":" + std::to_string(line) : "") + ": " + message;
}

// The string case is the untested remainder, so another alternative added to the value type needs
// its own branch here, or std::get throws.
std::string value_text(const Preferences::Value& value) {
  if (const auto* whole = std::get_if<int32_t>(&value)) return "int " + std::to_string(*whole);
  if (const auto* real = std::get_if<float>(&value)) return "float " + number_text(*real);
  return "string " + quote(std::get<std::string>(value));
}

// The inverse of the quoted branch of split_words: it escapes exactly the two characters that
// branch unescapes, so the two must change together.
std::string quote(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// The views point at the string literals of the table, so they stay valid after the call.
std::vector<ScriptCommandHelp> script_command_help() {
  std::vector<ScriptCommandHelp> commands;
  for (const Command& command : kCommands) commands.push_back({command.usage, command.help});
  return commands;
}

Script parse_script(std::string file, std::string_view text, std::vector<ScriptProblem>& problems) {
  // `file` is moved from here on, so the problems below take the name from `script`.
  Script script{std::move(file), {}};
  // Some editors begin a UTF-8 file with a byte-order mark; it is not part of the first line.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  int number = 0;
  // The `<=` lets the last line through when no newline follows it. For "a\nb" the lines begin at
  // 0 and 2, then `begin` becomes 4, past the size of 3, and the loop ends. A final newline gives
  // one more, empty line, which is skipped.
  for (size_t begin = 0; begin <= text.size();) {
    const size_t end = std::min(text.find('\n', begin), text.size());
    const std::string_view line = text.substr(begin, end - begin);
    begin = end + 1;
    ++number;
    // A # begins a comment only as the first visible character; later in a line it belongs to a
    // word.
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos || line[first] == '#') continue;
    try {
      std::vector<std::string> words = split_words(line);
      const auto [command, name_words] = find_command(words);
      Words arguments(std::vector<std::string>(
          words.begin() + static_cast<std::ptrdiff_t>(name_words), words.end()));
      // The inner try adds the usage, which is known only once the command is found. Errors in
      // quoting or in the command's name go straight to the outer catch without one.
      try {
        ScriptAction action = command->read(arguments);
        // Comes after the reader has taken its words and before the step is stored, so a refusal
        // here leaves no step behind.
        arguments.finish();
        script.steps.push_back({number, std::move(action)});
      } catch (const Refusal& refusal) {
        throw Refusal{refusal.message + " (usage: " + std::string(command->usage) + ")"};
      }
    } catch (const Refusal& refusal) {
      // The loop goes on to the next line, so the returned script may lack steps; callers must
      // look at `problems` before running it.
      problems.push_back({script.file, number, refusal.message});
    }
  }
  return script;
}

PlayReport run_script(Engine& engine, const Script& script, float dt, std::ostream& report,
                      ScriptDriver* driver) {
  // Declared before the ScriptRun so that it outlives the run, which is a temporary that ends with
  // the return statement.
  ScriptDriver headless;
  return ScriptRun(engine, script, dt, report, driver ? *driver : headless).run();
}

// Differs from the overload above only in handing over the factory instead of one engine, which is
// what makes `restart` possible.
PlayReport run_script(const ProgramStart& start, const Script& script, float dt,
                      std::ostream& report, ScriptDriver* driver) {
  ScriptDriver headless;
  return ScriptRun(start, script, dt, report, driver ? *driver : headless).run();
}

}  // namespace antariksa
