#include "cli/playthrough.hpp"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <utility>

#include "cli/playthrough_commands.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/number_text.hpp"
#include "platform/data/registry.hpp"

namespace antariksa {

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

namespace {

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

using Reader = ScriptAction (*)(Words&);

// One entry per command: its words, how it is written, and the reader that checks a line's
// arguments and returns what the line does.
struct Command {
  std::string_view name;
  std::string_view usage;
  Reader read;
};

const Command kCommands[] = {
    {"start", "start SCENE", read_start},
    {"prefs clear", "prefs clear", read_prefs_clear},
    {"prefs set", "prefs set KEY int|float|string VALUE", read_prefs_set},
    {"seed", "seed N", read_seed},
    {"frames", "frames N", read_frames},
    {"wait", "wait SECONDS", read_wait},
    {"restart", "restart", read_restart},
    {"screen", "screen W H", read_screen},
    {"timescale", "timescale X", read_timescale},
    {"tap", "tap PATH [secondary]", read_tap},
    {"press", "press PATH [secondary] | press X Y [secondary]", read_press},
    {"move", "move PATH | move X Y", read_move},
    {"release", "release", read_release},
    {"back", "back", read_back},
    {"touches", "touches X1 Y1 X2 Y2 ...", read_touches},
    {"type", "type \"TEXT\"", read_type},
    {"call", "call PATH COMPONENT.OPERATION [ARG]", read_call},
    {"set", "set PATH active|inactive", read_set},
    {"ads next", "ads next FORMAT fill|fail \"MESSAGE\"|none [LATENCY]", read_ads_next},
    {"ads close", "ads close", read_ads_close},
    {"ads reward", "ads reward AMOUNT", read_ads_reward},
    {"ads impression", "ads impression [FORMAT]", read_ads_impression},
    {"ads paid", "ads paid CURRENCY VALUE [FORMAT]", read_ads_paid},
    {"ads app", "ads app foreground|background", read_ads_app},
    {"clock", "clock +HOURS", read_clock},
    {"expect pref", "expect pref KEY int|float|string VALUE", read_expect_pref},
    {"expect active", "expect active PATH true|false", read_expect_active},
    {"expect exists", "expect exists PATH true|false", read_expect_exists},
    {"expect text", "expect text PATH \"TEXT\"", read_expect_text},
    {"expect scene", "expect scene NAME", read_expect_scene},
    {"expect log", "expect log \"LINE\"", read_expect_log},
    {"expect position", "expect position PATH X Y [Z]", read_expect_position},
    {"expect scale", "expect scale PATH X Y Z", read_expect_scale},
    {"expect rotation", "expect rotation PATH X Y Z", read_expect_rotation},
    {"expect colour", "expect colour PATH R G B A", read_expect_colour},
    {"expect playing", "expect playing PATH true|false", read_expect_playing},
    {"expect volume", "expect volume PATH V", read_expect_volume},
    {"expect camera", "expect camera SIZE", read_expect_camera},
    {"expect frame_rate", "expect frame_rate N", read_expect_frame_rate},
    {"expect opened", "expect opened \"URL\"", read_expect_opened},
    {"expect quit", "expect quit true|false", read_expect_quit},
    {"shot", "shot OUT.png", read_shot},
    {"expect ad", "expect ad FORMAT shown|loaded|none", read_expect_ad},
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

void ScriptDriver::set_pointer(Engine& engine, Vec2 position) {
  engine.input().set_pointer(position);
}

void ScriptDriver::set_button(Engine& engine, bool held, int button) {
  engine.input().set_button(held, button);
}

void ScriptDriver::set_touches(Engine& engine, const std::vector<Vec2>& positions) {
  engine.input().set_touches(positions);
}

void ScriptDriver::set_screen(Engine& engine, Screen screen) { engine.screen() = screen; }

bool ScriptDriver::frame(Engine& engine, float dt) {
  engine.step(dt);
  return true;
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
