#include "cli/program.hpp"

#include <stdlib.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <string_view>
#include <system_error>

#include "cli/components_reference.hpp"
#include "cli/lint.hpp"
#include "cli/monkey.hpp"
#include "cli/playthrough.hpp"
#include "components.hpp"
#include "platform/core/engine.hpp"
#include "platform/data/file_text.hpp"
#include "platform/data/scene_file.hpp"
#include "platform/services/browser.hpp"

#ifndef ANTARIKSA_SCENES_DIR
#define ANTARIKSA_SCENES_DIR "scenes"
#endif

namespace antariksa {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kRunHelp =
    R"(usage: antariksa [--scenes DIR] [--prefs FILE] [--seconds N] [--dt SECONDS]
       antariksa play SCRIPT [--scenes DIR] [--prefs FILE] [--dt SECONDS]
       antariksa lint [DIR]
       antariksa components [TYPE] [--markdown]
       antariksa monkey [--scenes DIR] [--frames N] [--seed S] [--dt SECONDS]

With no command, runs the course headless: it starts in the scene "loading" and runs until
the course quits or N seconds have passed, then prints the scene it ended in, the log lines,
the addresses it opened and the stored preferences. Author mistakes are printed on stderr as
they happen.

  --scenes DIR    folder of scene files (default: ./scenes if there is one, else the course
                  this program was built with)
  --prefs FILE    preference file (default: the user's own)
  --seconds N     how long to run, in seconds of frames (default 5)
  --dt SECONDS    length of one frame (default 1/60)

Commands:
  play        plays a playthrough script (antariksa play --help)
  lint        checks scene files (antariksa lint --help)
  components  describes the component types scene files can use (antariksa components --help)
  monkey      random taps, drags, pinches and typing over the course (antariksa monkey --help)
)";

constexpr std::string_view kPlayHelp =
    R"(usage: antariksa play SCRIPT [--scenes DIR] [--prefs FILE] [--dt SECONDS]

Plays the playthrough script headless on the course and checks its expects. A failed expect
prints file:line, what was expected and what was found, and the run goes on.
Exit code: 0 when every expect held, 1 when one failed, 2 on a script or scene error.

  --scenes DIR    folder of scene files (default: ./scenes if there is one, else the course
                  this program was built with)
  --prefs FILE    preference file to start from and write to (default: a new, empty one that
                  is removed afterwards, so a playthrough never touches the user's data)
  --dt SECONDS    length of one frame (default 1/60)
)";

constexpr std::string_view kLintHelp = R"(usage: antariksa lint [DIR]

Checks every scene file in DIR (default: ./scenes if there is one, else the course this program
was built with) and prints each problem with its file and place.
Exit code: 0 when there is none, 1 when there are problems, 2 when DIR cannot be read.
)";

constexpr std::string_view kComponentsHelp = R"(usage: antariksa components [TYPE] [--markdown]

Describes the component types that scene files can use: what each does, its fields with
their kind and default, its operations with their argument, and what antariksa lint checks.
With TYPE, only that type. With --markdown, every type as the page docs/components.md; the
page is made again, from the repository's root, with
)";

constexpr std::string_view kMonkeyHelp =
    R"(usage: antariksa monkey [--scenes DIR] [--frames N] [--seed S] [--dt SECONDS]

Plays the course headless with random taps, drags, two-finger pinches and typing, tapping
buttons and areas more often than empty places, for N frames (default 10000). When the course
quits, the program starts again on the same preferences, as a child reopening the app. It
fails on any author mistake the course reports and on a score below 0, and then prints the
seed and the last inputs (in playthrough notation) to repeat it.
Exit code: 0 when nothing went wrong, 1 when something did, 2 on a usage or scene error.

  --scenes DIR    folder of scene files (default: ./scenes if there is one, else the course
                  this program was built with)
  --frames N      how many frames to play, from 1 to 100000000 (default 10000)
  --seed S        the random seed, a whole number from 0 (default: a new one, printed)
  --dt SECONDS    length of one frame (default 1/60)
The preferences live in a new, empty file that is removed afterwards.
)";

constexpr float kDefaultDt = 1.0f / 60;
constexpr float kDefaultSeconds = 5;
// A frame from a ten-thousandth of a second (a clock that still moves) to a second (the
// longest frame the engine counts); a run of at most a day.
constexpr float kShortestFrame = 1e-4f;
constexpr float kLongestFrame = 1;
constexpr float kLongestRun = 86400;

// Stops the program with a message in plain words.
struct Failure {
  std::string message;
  bool usage = false;  // the arguments were wrong: point at --help
};

// The words and options after the command.
struct Arguments {
  std::vector<std::string> words;
  std::map<std::string, std::string, std::less<>> options;

  std::optional<std::string> option(std::string_view name) const {
    const auto found = options.find(name);
    if (found == options.end()) return std::nullopt;
    return found->second;
  }
  // A number within [low, high].
  float number(std::string_view name, float fallback, float low, float high) const {
    const std::optional<std::string> text = option(name);
    if (!text) return fallback;
    float value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc() || end != text->data() + text->size() || !(value >= low) ||
        !(value <= high)) {
      auto shown = [](float bound) {
        char buffer[64];
        return std::string(
            buffer,
            std::to_chars(buffer, buffer + sizeof buffer, bound, std::chars_format::fixed).ptr);
      };
      throw Failure{std::string(name) + " needs a number from " + shown(low) + " to " +
                        shown(high) + ", not \"" + *text + "\"",
                    true};
    }
    return value;
  }
  float frame_time() const { return number("--dt", kDefaultDt, kShortestFrame, kLongestFrame); }
  // The preference file the user named: not empty, and in a folder that exists (the user's
  // own data folder is made when missing, a folder named here is not).
  std::optional<fs::path> prefs_file() const {
    const std::optional<std::string> given = option("--prefs");
    if (!given) return std::nullopt;
    if (given->empty()) throw Failure{"--prefs needs a file name", true};
    const fs::path file(*given);
    const fs::path folder = file.parent_path();
    std::error_code ignored;
    if (!folder.empty() && !fs::is_directory(folder, ignored)) {
      throw Failure{"there is no folder " + folder.string() + " for the preference file"};
    }
    return file;
  }
  fs::path scenes() const { return scene_folder(option("--scenes")); }

  static fs::path scene_folder(const std::optional<std::string>& given) {
    const fs::path folder = given                        ? fs::path(*given)
                            : fs::is_directory("scenes") ? fs::path("scenes")
                                                         : fs::path(ANTARIKSA_SCENES_DIR);
    if (!fs::is_directory(folder)) throw Failure{"there is no scene folder " + folder.string()};
    return folder;
  }
};

// `names` are the options that take a value; --help is always understood.
Arguments read_arguments(const std::vector<std::string>& given, size_t from,
                         std::initializer_list<std::string_view> names, size_t max_words,
                         bool& help) {
  Arguments arguments;
  for (size_t i = from; i < given.size(); ++i) {
    const std::string& word = given[i];
    if (word == "--help" || word == "-h") {
      help = true;
      continue;
    }
    if (!word.starts_with("-")) {
      if (arguments.words.size() == max_words) throw Failure{"unexpected \"" + word + "\"", true};
      arguments.words.push_back(word);
      continue;
    }
    const size_t equals = word.find('=');
    const std::string name = word.substr(0, equals);
    if (std::find(names.begin(), names.end(), name) == names.end()) {
      throw Failure{"unknown option " + name, true};
    }
    if (equals != std::string::npos) {
      arguments.options[name] = word.substr(equals + 1);
    } else if (i + 1 < given.size()) {
      arguments.options[name] = given[++i];
    } else {
      throw Failure{name + " needs a value", true};
    }
  }
  return arguments;
}

// A folder of its own for a playthrough's preference file, removed afterwards.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "antariksa-play-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
      throw Failure{"cannot make a temporary folder for the preferences: " +
                    std::string(std::strerror(errno))};
    }
    path_ = pattern;
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Author mistakes printed as they are reported (from the preference file on), every component
// type and the folder's scenes. Returns whether every scene file could be used.
bool prepare(Engine& engine, const fs::path& prefs, const fs::path& scenes, std::ostream& err) {
  engine.diagnostics().set_sink([&err](const std::string& line) { err << line << '\n'; });
  engine.prefs().open(prefs);
  register_components(engine.registry());
  const std::vector<SceneProblem> problems = register_scene_folder(engine, scenes);
  for (const SceneProblem& problem : problems) err << problem.text() << '\n';
  return problems.empty();
}

// Whether every scene file in the folder can be used; each problem is printed.
bool scenes_usable(const fs::path& scenes, std::ostream& err) {
  Engine engine;
  register_components(engine.registry());
  const std::vector<SceneProblem> problems = register_scene_folder(engine, scenes);
  for (const SceneProblem& problem : problems) err << problem.text() << '\n';
  return problems.empty();
}

std::string read_script(const std::string& file) {
  std::string text;
  if (const auto reason = read_text_file(file, kMaxScriptBytes, text)) {
    std::error_code ignored;
    throw Failure{fs::exists(fs::symlink_status(file, ignored))
                      ? "cannot read " + file + ": " + *reason
                      : "there is no file " + file};
  }
  return text;
}

int play(const std::vector<std::string>& given, std::ostream& out, std::ostream& err) {
  bool help = false;
  const Arguments arguments = read_arguments(given, 1, {"--scenes", "--prefs", "--dt"}, 1, help);
  if (help) {
    out << kPlayHelp
        << "\nScript lines (# starts a comment; PATH is names joined by /, in double\n"
           "quotes when a name holds a space):\n";
    for (const std::string_view usage : script_usages()) out << "  " << usage << '\n';
    return 0;
  }
  if (arguments.words.empty()) throw Failure{"missing the script to play", true};
  const std::string& file = arguments.words[0];
  const float dt = arguments.frame_time();
  const fs::path scenes = arguments.scenes();
  const std::optional<fs::path> prefs = arguments.prefs_file();

  std::vector<ScriptProblem> problems;
  const Script script = parse_script(file, read_script(file), problems);
  for (const ScriptProblem& problem : problems) err << problem.text() << '\n';
  if (!problems.empty()) return static_cast<int>(PlayResult::Error);

  std::optional<TemporaryFolder> own_prefs;
  const fs::path prefs_file = prefs ? *prefs : own_prefs.emplace().path() / "prefs.json";
  if (!scenes_usable(scenes, err)) {
    err << file << ": not played, because scene files in " << scenes.string() << " were refused\n";
    return static_cast<int>(PlayResult::Error);
  }
  // Each start, the first and every restart, is the program started afresh on this device.
  const ProgramStart start = [&]() {
    auto engine = std::make_unique<Engine>();
    prepare(*engine, prefs_file, scenes, err);
    return engine;
  };
  const PlayReport report = run_script(start, script, dt, err);
  switch (report.result) {
    case PlayResult::Passed:
      out << file << ": passed, " << report.expects << " expects\n";
      break;
    case PlayResult::ExpectFailed:
      out << file << ": " << report.failed << " of " << report.expects << " expects failed\n";
      break;
    case PlayResult::Error:
      out << file << ": stopped by an error\n";
      break;
  }
  return static_cast<int>(report.result);
}

int lint(const std::vector<std::string>& given, std::ostream& out) {
  bool help = false;
  const Arguments arguments = read_arguments(given, 1, {}, 1, help);
  if (help) {
    out << kLintHelp;
    return 0;
  }
  const fs::path folder = Arguments::scene_folder(
      arguments.words.empty() ? std::nullopt : std::optional<std::string>(arguments.words[0]));
  Engine engine;
  register_components(engine.registry());
  return run_lint(engine, folder, out);
}

int components(const std::vector<std::string>& given, std::ostream& out) {
  bool help = false;
  bool markdown = false;
  std::vector<std::string> rest;
  for (size_t i = 1; i < given.size(); ++i) {
    if (given[i] == "--markdown") {
      markdown = true;
    } else {
      rest.push_back(given[i]);
    }
  }
  rest.insert(rest.begin(), "components");
  const Arguments arguments = read_arguments(rest, 1, {}, 1, help);
  if (help) {
    out << kComponentsHelp << "  " << kComponentsPageCommand << '\n';
    return 0;
  }
  Engine engine;
  register_components(engine.registry());
  const Registry& registry = engine.registry();
  if (arguments.words.empty()) {
    if (markdown) {
      out << components_page(registry);
      return 0;
    }
    bool first = true;
    for (const auto& [name, type] : registry.types()) {
      out << (first ? "" : "\n") << component_text(*type);
      first = false;
    }
    return 0;
  }
  if (markdown) throw Failure{"--markdown describes every type; leave out the type", true};
  const std::string& name = arguments.words[0];
  const TypeInfo* type = registry.find(name);
  if (!type) {
    throw Failure{"there is no component type \"" + name + "\"" +
                  did_you_mean(registry.nearest(name))};
  }
  out << component_text(*type);
  return 0;
}

// A whole number within [low, high].
template <class N>
N whole_option(const Arguments& arguments, std::string_view name, N fallback, N low, N high) {
  const std::optional<std::string> text = arguments.option(name);
  if (!text) return fallback;
  N value{};
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (error != std::errc() || end != text->data() + text->size() || value < low || value > high) {
    throw Failure{std::string(name) + " needs a whole number from " + std::to_string(low) + " to " +
                      std::to_string(high) + ", not \"" + *text + "\"",
                  true};
  }
  return value;
}

int monkey(const std::vector<std::string>& given, std::ostream& out, std::ostream& err) {
  bool help = false;
  const Arguments arguments =
      read_arguments(given, 1, {"--scenes", "--frames", "--seed", "--dt"}, 0, help);
  if (help) {
    out << kMonkeyHelp;
    return 0;
  }
  MonkeyOptions options;
  options.frames = whole_option<int64_t>(arguments, "--frames", 10'000, 1, 100'000'000);
  options.seed = whole_option<uint32_t>(arguments, "--seed", std::random_device{}(), 0,
                                        std::numeric_limits<uint32_t>::max());
  options.dt = arguments.frame_time();
  const fs::path scenes = arguments.scenes();
  if (!scenes_usable(scenes, err)) {
    err << "antariksa monkey: not run, because scene files in " << scenes.string()
        << " were refused\n";
    return 2;
  }
  const TemporaryFolder prefs;
  const ProgramStart start = [&]() {
    auto engine = std::make_unique<Engine>();
    prepare(*engine, prefs.path() / "prefs.json", scenes, err);
    return engine;
  };
  return run_monkey(start, options, out, err);
}

void print_results(Engine& engine, std::ostream& out) {
  out << "scene " << quote(engine.scene_name()) << '\n';
  for (const std::string& line : engine.log().lines()) out << "log " << quote(line) << '\n';
  if (const auto* browser = dynamic_cast<const RecordingBrowser*>(&engine.browser())) {
    for (const std::string& url : browser->opened()) out << "opened " << quote(url) << '\n';
  }
  for (const auto& [key, value] : engine.prefs().values()) {
    out << "pref " << quote(key) << ' ' << value_text(value) << '\n';
  }
}

int run_course(const std::vector<std::string>& given, std::ostream& out, std::ostream& err) {
  bool help = false;
  const Arguments arguments =
      read_arguments(given, 0, {"--scenes", "--prefs", "--seconds", "--dt"}, 0, help);
  if (help) {
    out << kRunHelp;
    return 0;
  }
  const float dt = arguments.frame_time();
  const float seconds = arguments.number("--seconds", kDefaultSeconds, kShortestFrame, kLongestRun);
  const fs::path scenes = arguments.scenes();

  const std::optional<fs::path> prefs = arguments.prefs_file();
  Engine engine;
  // A refused file leaves the rest of the course playable; the exit code still tells.
  const bool all_scenes =
      prepare(engine, prefs ? *prefs : Preferences::default_file(), scenes, err);
  if (!engine.open_scene("loading")) {
    throw Failure{"the course in " + scenes.string() + " has no usable start-up scene \"loading\""};
  }
  const double until = static_cast<double>(seconds);
  while (!engine.quit_requested() && engine.unscaled_time() + dt * 1e-3 < until) engine.step(dt);
  print_results(engine, out);
  return all_scenes ? 0 : 2;
}

}  // namespace

int run_program(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  const std::string command = arguments.empty() ? "" : arguments[0];
  const bool named =
      command == "play" || command == "lint" || command == "components" || command == "monkey";
  const std::string program = named ? "antariksa " + command : "antariksa";
  try {
    if (command == "play") return play(arguments, out, err);
    if (command == "lint") return lint(arguments, out);
    if (command == "components") return components(arguments, out);
    if (command == "monkey") return monkey(arguments, out, err);
    if (!command.empty() && !command.starts_with("-")) {
      throw Failure{
          "unknown command \"" + command + "\"; the commands are play, lint, components and monkey",
          true};
    }
    return run_course(arguments, out, err);
  } catch (const Failure& failure) {
    err << program << ": " << failure.message << '\n';
    if (failure.usage) err << "see " << program << " --help\n";
    return 2;
  } catch (const fs::filesystem_error& error) {
    // A folder or file that the system cannot reach (a link loop, a vanished drive).
    err << program << ": " << (error.path1().empty() ? "" : error.path1().string() + ": ")
        << error.code().message() << '\n';
    return 2;
  }
}

}  // namespace antariksa
