/*
 * Turns a command line into one run of the program and an exit code. run_program picks the
 * function named by the first word, or run_course when no command is given, and that function
 * reads its options through read_arguments into Arguments. Most commands then find the course
 * folder, build an engine and either step it themselves or hand it to the code that plays, checks
 * or describes. Trouble with the arguments, files or scenes is mostly thrown as a Failure, which
 * run_program prints under the command's name and turns into exit code 2. Options are checked
 * before an engine is built, so a typing mistake costs no start.
 */
#include "cli/program.hpp"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string_view>
#include <system_error>

#include "cli/components_reference.hpp"
#include "cli/course_engine.hpp"
#include "cli/lint.hpp"
#include "cli/monkey.hpp"
#include "cli/narrate.hpp"
#include "cli/playthrough.hpp"
#include "cli/program_files.hpp"
#include "platform/host/first_frame.hpp"
#include "platform/host/letterbox.hpp"
#include "platform/host/picture.hpp"
#include "platform/engine.hpp"
#include "platform/core/number_text.hpp"
#include "platform/data/file_text.hpp"
#include "platform/data/json_text.hpp"
#include "platform/data/scene_file.hpp"
#include "platform/services/browser.hpp"
#include "platform/services/places.hpp"
#include "platform/services/sandbox_ads.hpp"

namespace antariksa {

namespace {

namespace fs = std::filesystem;

// The numbers in this text are written by hand and must follow the code: 5 seconds is
// kDefaultSeconds, 1/60 is kDefaultDt, and the viewer's 3 seconds are set in run_course. The 1/60
// stands in the help of play, shot and monkey as well.
constexpr std::string_view kRunHelp =
    R"(usage: antariksa [--scenes DIR] [--prefs FILE] [--ads FILE] [--fullscreen] [--headless]
                 [--seconds N] [--dt SECONDS]
       antariksa play SCRIPT [--scenes DIR] [--prefs FILE] [--ads FILE] [--dt SECONDS] [--window]
       antariksa lint [DIR]
       antariksa index [DIR]
       antariksa shot SCENE OUT.png [--size WxH] [--frames N] [--script FILE] [--scenes DIR]
       antariksa components [TYPE] [--markdown]
       antariksa monkey [--scenes DIR] [--frames N] [--seed S] [--dt SECONDS] [--draw-every N]
       antariksa narrate [DIR]
       antariksa --version

With no command, runs the course in a window (1280x720, resizable) with sound, starting in
the scene "loading", until the course quits or the window is closed. The mouse is a finger;
the wheel, or a drag with Ctrl held, is two fingers spreading or closing around the pointer;
Escape is the back key. When no window can be opened it says so and runs headless.

Headless, it runs until the course quits or N seconds have passed. Either way it then prints
the scene it ended in, the log lines, the addresses it opened and the stored preferences.
Author mistakes are printed on stderr as they happen.

  --scenes DIR    folder of scene files (default: the course installed with this program,
                  else ./scenes)
  --prefs FILE    preference file (default: the user's own)
  --ads FILE      settings of the sandbox ad network (default: every ad loads after 0.1 s
                  and a pretend viewer closes each full-screen ad after 3 s)
  --fullscreen    the window fills the screen
  --headless      no window and no sound
  --seconds N     how long to run, in seconds of frames (headless default 5; in a window
                  there is no limit unless this is given)
  --dt SECONDS    length of one frame, headless (default 1/60; a window measures real time)

Commands:
  play        plays a playthrough script (antariksa play --help)
  lint        checks scene files (antariksa lint --help)
  shot        writes a picture of a scene (antariksa shot --help)
  components  describes the component types scene files can use (antariksa components --help)
  monkey      random taps, drags, pinches and typing over the course (antariksa monkey --help)
  narrate     speaks the texts of the "Dengarkan" buttons into clips (antariksa narrate --help)
)";

// The defaults told here live in shot(): 1280x720 and one frame. With both --script and --frames
// given, the script is played; the frame count is still checked for its range but has no effect.
constexpr std::string_view kShotHelp =
    R"(usage: antariksa shot SCENE OUT.png [--size WxH] [--frames N] [--script FILE]
                      [--scenes DIR] [--prefs FILE] [--dt SECONDS]

Opens SCENE, runs N frames (default 1), or plays the playthrough script FILE from SCENE
(its own start line wins), and writes what the camera shows as a PNG picture, drawn
offscreen. Exit code: 0 when the picture was written, 1 when it was but an expect of the
script failed, 2 when it could not be made or written.

  --size WxH      the picture's size in pixels (default 1280x720), letterboxed as a window
                  narrower than 4:3 shows the course
  --frames N      frames to run before the picture (default 1)
  --script FILE   a playthrough to play before the picture, instead of --frames
  --scenes DIR    folder of scene files (default: the course installed with this program,
                  else ./scenes)
  --prefs FILE    preference file to start from and write to (default: an empty store kept
                  in memory)
  --dt SECONDS    length of one frame (default 1/60)
)";

// play() prints the list of script lines right after this text, taken from script_command_help(),
// so a new script command needs no change here.
constexpr std::string_view kPlayHelp =
    R"(usage: antariksa play SCRIPT [--scenes DIR] [--prefs FILE] [--ads FILE] [--dt SECONDS]
                      [--window]

Plays the playthrough script headless on the course and checks its expects. A failed expect
prints file:line, what was expected and what was found, and the run goes on.
Exit code: 0 when every expect held, 1 when one failed, 2 on a script or scene error.

  --scenes DIR    folder of scene files (default: the course installed with this program,
                  else ./scenes)
  --prefs FILE    preference file to start from and write to (default: an empty store kept
                  in memory, so a playthrough never touches the user's data or the disk)
  --ads FILE      settings of the sandbox ad network (default: every ad loads after 0.1 s
                  and stays on screen until the script closes it)
  --dt SECONDS    length of one frame (default 1/60)
  --window        plays it in a window of 1280x720 at the engine's frame rate, the script's
                  presses and touches sent as window events; the frames still last --dt, so
                  the expects hold as they do headless. Closing the window stops the run.
                  When no window can be opened it says so and plays headless.
)";

constexpr std::string_view kLintHelp = R"(usage: antariksa lint [DIR]

Checks every scene file in DIR (default: the course installed with this program, else
./scenes) and prints each problem with its file and place.
Where DIR has an index, a file or folder that an index leaves out, a name an index holds with
nothing behind it, and a folder below DIR without an index are problems.
Exit code: 0 when there is none, 1 when there are problems, 2 when DIR or its index cannot be
read.
)";

constexpr std::string_view kIndexHelp = R"(usage: antariksa index [DIR]

Writes DIR/index.json (default: the course installed with this program, else ./scenes), which
names every file and folder in DIR, and an index.json in every folder below it (gambar/,
suara/), for the platforms where the program cannot list a folder. Once a folder has an index
the program reads the files it names, on every platform; write them again after adding,
removing or renaming a file (antariksa lint says when one is stale). Hidden files are left out.
Exit code: 0 when it is written, 2 when DIR cannot be read or the index cannot be written.
)";

constexpr std::string_view kNarrateHelp = R"(usage: antariksa narrate [DIR]

For every "Dengarkan" button (the component dengarkan) of the scene files in DIR (default:
the course installed with this program, else ./scenes), makes its clip, an .ogg file in DIR,
by speaking its text with espeak-ng in the Indonesian voice and encoding it with oggenc. A
clip is made only where it is missing or was made from another text (a made clip keeps its
text in its comment TEKS_NARASI); a clip without that comment is the author's own recording
and is kept. Each clip made or kept is printed.
Exit code: 0 when every clip is there, 1 when some could not be made, 2 when DIR cannot be
read or espeak-ng or oggenc is not installed.
)";

// The last sentence is left open on purpose: components() prints kComponentsPageCommand on the
// line below it, so the command is kept in one place. Text added at the end here would come
// between the two.
constexpr std::string_view kComponentsHelp = R"(usage: antariksa components [TYPE] [--markdown]

Describes the component types that scene files can use: what each does, its fields with
their kind and default, its operations with their argument, and what antariksa lint checks.
With TYPE, only that type. With --markdown, every type as the page docs/components.md; the
page is made again, from the repository's root, with
)";

// The range and default of --frames are repeated from monkey(), where whole_option enforces them,
// so a change there belongs here too.
constexpr std::string_view kMonkeyHelp =
    R"(usage: antariksa monkey [--scenes DIR] [--frames N] [--seed S] [--dt SECONDS]
                        [--draw-every N]

Plays the course headless with random taps, drags, two-finger pinches, typing and presses
of the back key, tapping buttons and areas more often than empty places, for N frames
(default 10000). When the course quits, the program starts again on the same preferences, as
a child reopening the app. It
fails on any author mistake the course reports and on a score below 0, and then prints the
seed and the last inputs (in playthrough notation) to repeat it.
Exit code: 0 when nothing went wrong, 1 when something did, 2 on a usage or scene error.

  --scenes DIR    folder of scene files (default: the course installed with this program,
                  else ./scenes)
  --frames N      how many frames to play, from 1 to 100000000 (default 10000)
  --seed S        the random seed, a whole number from 0 (default: a new one, printed)
  --dt SECONDS    length of one frame (default 1/60)
  --draw-every N  draws every Nth frame offscreen, as antariksa shot would, and fails on one
                  that cannot be drawn (default: draws nothing)
The preferences start empty and are kept in memory only.
)";

// The scene a run of the course opens first.
constexpr std::string_view kStartScene = "loading";
// Used when --dt is absent. Arguments::number returns a fallback without checking it, so this
// value has to lie between kShortestFrame and kLongestFrame by itself.
constexpr float kDefaultDt = 1.0f / 60;
// Limits a run without a window. In a window run_course passes 0 instead, unless --seconds was
// given.
constexpr float kDefaultSeconds = 5;
// A frame from a ten-thousandth of a second (a clock that still moves) to a second (the
// longest frame the engine counts); a run of at most a day (kLongestRun).
constexpr float kShortestFrame = 1e-4f;
// Both bounds are included, so --dt 1 is accepted.
constexpr float kLongestFrame = 1;

// Stops the program with a message in plain words.
struct Failure {
  // Holds no program name and no line end; run_program adds both when it prints the message.
  std::string message;
  bool usage = false;  // the arguments were wrong: point at --help
};

// The words and options after the command.
struct Arguments {
  // In the order given and without the command itself; read_arguments keeps their number within
  // the limit of the command.
  std::vector<std::string> words;
  // Keyed by the name with its dashes, as in "--dt". std::less<> lets flag() and option() look up
  // a string_view without making a string first.
  std::map<std::string, std::string, std::less<>> options;

  // Tells that the option was given, whatever its value; a flag is stored with an empty one.
  bool flag(std::string_view name) const { return options.contains(name); }
  std::optional<std::string> option(std::string_view name) const {
    const auto found = options.find(name);
    if (found == options.end()) return std::nullopt;
    return found->second;
  }
  // A number within [low, high].
  float number(std::string_view name, float fallback, float low, float high) const {
    // Text that was given must be a number to its last character. "0.02s" stops the reader at the
    // "s", so the end does not match and the option is refused instead of being cut to 0.02.
    const std::optional<std::string> text = option(name);
    if (!text) return fallback;
    float value = 0;
    // The comparisons below are written as !(value >= low) and not as value < low, because every
    // comparison with NaN is false: the negated form refuses NaN, the plain one would let it
    // through.
    const auto [end, error] = read_number(text->data(), text->data() + text->size(), value);
    if (error != std::errc() || end != text->data() + text->size() || !(value >= low) ||
        !(value <= high)) {
      // Writes a bound in the fixed layout, without an exponent, so that a small one such as
      // kShortestFrame is easy to read in the message.
      auto shown = [](float bound) {
        char buffer[64];
        return std::string(
            buffer, write_number(buffer, buffer + sizeof buffer, bound, NumberLayout::fixed).ptr);
      };
      throw Failure{std::string(name) + " needs a number from " + shown(low) + " to " +
                        shown(high) + ", not \"" + *text + "\"",
                    true};
    }
    // From here on the value is known to be finite and within the bounds, so callers need not
    // check it again.
    return value;
  }
  // One rule for the frame length, shared by play, shot, monkey and run_course, so that they
  // accept the same values.
  float frame_time() const { return number("--dt", kDefaultDt, kShortestFrame, kLongestFrame); }
  // The preference file the user named: not empty, and in a folder that exists (the user's
  // own data folder is made when missing, a folder named here is not).
  // A file named by an option; an empty name names nothing.
  std::optional<std::string> file_option(std::string_view name) const {
    std::optional<std::string> given = option(name);
    // An option written as "--prefs=" arrives here as an empty string, which is different from an
    // option that was not given: the first is a usage error, the second returns nullopt and the
    // caller takes its default.
    if (given && given->empty()) throw Failure{std::string(name) + " needs a file name", true};
    return given;
  }
  std::optional<fs::path> prefs_file() const {
    const std::optional<std::string> given = file_option("--prefs");
    if (!given) return std::nullopt;
    const fs::path file(*given);
    // For a bare name such as "prefs.json" the parent path is empty and means the current folder,
    // which needs no check. For "data/prefs.json" it is "data", which must already be there.
    const fs::path folder = file.parent_path();
    std::error_code ignored;
    // With an error code passed in, is_directory does not throw; a folder that cannot be looked at
    // counts as not being one, and the message below names it.
    if (!folder.empty() && !fs::is_directory(folder, ignored)) {
      throw Failure{"there is no folder " + folder.string() + " for the preference file"};
    }
    return file;
  }
  // Shared by the commands that take --scenes; those that take the folder as a word go through
  // folder_argument to the same lookup.
  Course scenes() const { return course(option("--scenes")); }

  // Static because folder_argument has a folder but no --scenes option to read it from. A folder
  // that was named is used or refused; the search through the usual places happens when none was
  // named.
  static Course course(const std::optional<std::string>& given) {
    if (given) {
      // The status is asked for once and both tests below use it, so they cannot disagree if the
      // folder changes in between.
      const fs::file_status status = fs::status(*given);  // a link loop throws, and is said so
      if (!fs::exists(status)) throw Failure{"there is no scene folder " + *given};
      if (!fs::is_directory(status)) {
        throw Failure{*given + " is not a folder, so it holds no scene files"};
      }
      // A named folder is paired with empty ProgramFiles, while the course found by the search
      // below carries the files it was found through.
      return course_at({}, *given);
    }
    const ProgramFiles files = program_files(program_folder());
    const fs::path course = find_course(files);
    if (course.empty()) {
      std::string places;
      // Lists the places that were tried, joined by commas. They are made absolute because a
      // relative place such as ./scenes depends on where the program was started, which the
      // message would otherwise hide.
      for (const fs::path& looked : files.courses) {
        places += (places.empty() ? "" : ", ") + fs::absolute(looked).string();
      }
      throw Failure{"cannot find the course: there is no scene folder in " + places};
    }
    return course_at(files, course);
  }
};

// `names` are the options that take a value, `flags` those that stand alone; --help is
// always understood.
Arguments read_arguments(const std::vector<std::string>& given, size_t from,
                         std::initializer_list<std::string_view> names, size_t max_words,
                         bool& help, std::initializer_list<std::string_view> flags = {}) {
  // Words and options may be mixed in any order. Reading starts at `from`: 1 skips the command's
  // own word, and 0 is for run_course, which has none.
  Arguments arguments;
  for (size_t i = from; i < given.size(); ++i) {
    const std::string& word = given[i];
    if (word == "--help" || word == "-h") {
      // Reading goes on after --help, so a later unknown option or surplus word still throws and
      // its message is shown in place of the help.
      help = true;
      continue;
    }
    if (!word.starts_with("-")) {
      // The limit is checked before the word is added, so with max_words 0, as for monkey, the
      // first plain word is refused. An empty string counts as a word, since it does not start
      // with a dash.
      if (arguments.words.size() == max_words) throw Failure{"unexpected \"" + word + "\"", true};
      arguments.words.push_back(word);
      continue;
    }
    if (std::find(flags.begin(), flags.end(), word) != flags.end()) {
      // Indexing the map creates the entry with an empty value, which is all that flag() looks
      // for.
      arguments.options[word];
      continue;
    }
    // Without "=" the position is npos and substr gives the whole word. "--dt=0.02" gives the name
    // "--dt" and the value "0.02"; a flag written with a value, such as "--window=1", ends up here
    // and is refused as unknown, because flags are not in `names`.
    const size_t equals = word.find('=');
    const std::string name = word.substr(0, equals);
    if (std::find(names.begin(), names.end(), name) == names.end()) {
      throw Failure{"unknown option " + name, true};
    }
    if (equals != std::string::npos) {
      arguments.options[name] = word.substr(equals + 1);
    } else if (i + 1 < given.size()) {
      // Takes the next word as the value and steps over it, even when it starts with a dash:
      // "--seed -5" stores "-5", which is judged later by whole_option. An option given twice
      // keeps its last value.
      arguments.options[name] = given[++i];
    } else {
      throw Failure{name + " needs a value", true};
    }
  }
  return arguments;
}

// The course's engine for a start of the program, its author mistakes printed on `err` as they
// are reported (from the preference file on) and the scene files it refused printed too.
CourseEngine started_course(CourseSetup setup, std::ostream& err) {
  // The setup is taken by value, so pointing its reports at `err` does not touch the caller's
  // copy. `err` itself is kept by address and must live as long as the engine may report.
  use_program_font(err);
  setup.reports = &err;
  CourseEngine built = course_engine(setup);
  for (const SceneProblem& problem : built.problems) err << problem.text() << '\n';
  return built;
}

// For callers that need the engine alone. Refused scene files have been printed by then, but the
// list of them is dropped, so the caller cannot tell that there were any.
std::unique_ptr<Engine> started_engine(const CourseSetup& setup, std::ostream& err) {
  return started_course(setup, err).engine;
}

// The starts of a run that plays the course only when every scene file can be used: the
// first start is made now, checking them, and handed out first; later starts are made afresh.
// Empty when a file was refused (each problem printed).
ProgramStart checked_starts(const CourseSetup& setup, std::ostream& err) {
  // The setup holds pointers to the course and the preference place, and the returned function
  // keeps a copy of it along with a reference to `err`. All three must outlive that function,
  // which is why play, shot and monkey hold them in locals until the run is over.
  CourseEngine built = started_course(setup, err);
  if (!built.problems.empty()) return nullptr;
  // The engine sits behind a shared pointer because a lambda that owned a unique_ptr could not be
  // copied. Copies of the function share the one first engine, so it is handed out once, whichever
  // copy is called first.
  auto first = std::make_shared<std::unique_ptr<Engine>>(std::move(built.engine));
  // Moving the engine out leaves the pointer empty, and this is how the second and later calls
  // know that they must build a new one.
  return [first, setup, &err] { return *first ? std::move(*first) : started_engine(setup, err); };
}

// A whole number within [low, high].
template <class N>
N whole_option(const Arguments& arguments, std::string_view name, N fallback, N low, N high) {
  // The fallback is returned unchecked and may lie outside the range on purpose: monkey uses 0 for
  // "draw nothing" although a --draw-every that is given must be at least 1.
  const std::optional<std::string> text = arguments.option(name);
  if (!text) return fallback;
  N value{};
  // std::from_chars skips no spaces and takes no plus sign, and for an unsigned N no minus sign
  // either. A number too large for N comes back as an error, so it cannot wrap around into the
  // range, and "12abc" is refused because the end is not reached.
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (error != std::errc() || end != text->data() + text->size() || value < low || value > high) {
    throw Failure{std::string(name) + " needs a whole number from " + std::to_string(low) + " to " +
                      std::to_string(high) + ", not \"" + *text + "\"",
                  true};
  }
  return value;
}

// Reads any small text file the user named; ads_script uses it for its settings too, so
// kMaxScriptBytes limits both. A missing file gets its own wording, while other problems are told
// with their reason.
std::string read_script(const std::string& file) {
  std::string text;
  if (const std::optional<FileProblem> problem = read_text_file(file, kMaxScriptBytes, text)) {
    throw Failure{problem->kind == FileProblem::Kind::Missing
                      ? "there is no file " + file
                      : "cannot read " + file + ": " + problem->reason};
  }
  return text;
}

// What the sandbox ad network does: `base`, steered by the settings file if one is given.
SandboxScript ads_script(const std::optional<std::string>& file, SandboxSettings base) {
  // With no settings file the base is the whole answer. The callers differ in it: play passes
  // default settings, while run_course passes a viewer with a display time of 3 seconds.
  SandboxScript script{std::move(base), {}};
  if (!file) return script;
  // Read as strictly as scene files: nothing after a NUL byte unseen, no key twice.
  const std::string text = read_script(*file);
  // A syntax error shows as a discarded document and not as an exception, so it has to be tested
  // before the document is used.
  const nlohmann::json document = parse_json_text(text);
  if (document.is_discarded()) throw Failure{*file + ": " + not_json(text)};
  // Repeated keys are looked for in the text, because the parsed document holds one value for each
  // key and no longer shows that there were two.
  if (const std::optional<std::string> key = first_duplicate_key(text)) {
    throw Failure{*file + ": " + *key + ": " + std::string(kRepeatedKey)};
  }
  try {
    // The reader gets the base settings along with the document. What it throws is turned into a
    // Failure below, so the message names the file and run_program can print it.
    return read_sandbox_script(document, script.settings);
  } catch (const std::exception& problem) {
    throw Failure{*file + ": " + problem.what()};
  }
}

// The window the course is shown in, when one was asked for and can be opened; otherwise one
// line says why not, and the caller goes on headless.
std::unique_ptr<Display> open_window(const DisplayOpener& open_display,
                                     const DisplayOptions& options, std::ostream& err) {
  // This reason stands when no opener was passed in at all. An opener is handed the string too, so
  // that it can put its own reason there.
  std::string why = "this program was built without one";
  std::unique_ptr<Display> display = open_display ? open_display(options, err, why) : nullptr;
  if (!display) err << "antariksa: no window (" << why << "), so it runs headless\n";
  return display;
}

// Checks the cheap things first: options, then the script's syntax, then the scene files, and only
// then opens a window. A script with a mistake is therefore refused before an engine is built or
// anything appears on the screen.
int play(const std::vector<std::string>& given, std::ostream& out, std::ostream& err,
         const DisplayOpener& open_display, const PictureWriter& write_picture) {
  bool help = false;
  const Arguments arguments =
      read_arguments(given, 1, {"--scenes", "--prefs", "--ads", "--dt"}, 1, help, {"--window"});
  if (help) {
    out << kPlayHelp
        << "\nScript lines (# starts a comment; PATH is names joined by /, in double\n"
           "quotes when a name holds a space):\n";
    // The list is made from the same table of commands at each call, with the usage on one line
    // and its explanation indented below.
    for (const ScriptCommandHelp& command : script_command_help()) {
      out << "  " << command.usage << "\n      " << command.help << '\n';
    }
    return 0;
  }
  if (arguments.words.empty() || arguments.words[0].empty()) {
    throw Failure{"missing the script to play", true};
  }
  const std::string& file = arguments.words[0];
  const float dt = arguments.frame_time();
  const Course scenes = arguments.scenes();
  const std::optional<fs::path> prefs = arguments.prefs_file();

  // The problems of the whole script are collected and printed together, so an author sees them
  // all in one go; a single one is enough to keep the script from being played.
  std::vector<ScriptProblem> problems;
  const Script script = parse_script(file, read_script(file), problems);
  for (const ScriptProblem& problem : problems) err << problem.text() << '\n';
  if (!problems.empty()) return static_cast<int>(PlayResult::Error);

  const PrefsPlace prefs_place{prefs};
  const SandboxScript ads = ads_script(arguments.file_option("--ads"), {});
  // Each start, the first and every restart, is the program started afresh on this device.
  const ProgramStart start =
      checked_starts({.course = &scenes, .prefs = &prefs_place, .ads = ads}, err);
  if (!start) {
    err << file << ": not played, because scene files in " << scenes.shown() << " were refused\n";
    return static_cast<int>(PlayResult::Error);
  }
  const std::unique_ptr<Display> display =
      arguments.flag("--window") ? open_window(open_display, {.resizable = false}, err) : nullptr;
  // Made in either case but used when there is no window, whether none was asked for or none could
  // be opened. With a window, its own driver sends the script's input.
  ScriptDriver headless(write_picture);
  const PlayReport report =
      run_script(start, script, dt, err, display ? &display->script_driver() : &headless);
  // The summary goes to `out`, while the single failures went to `err` during the run. The exit
  // code is the result's own number, so the values of PlayResult are part of what the help
  // promises.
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

// Splits at the first "x". "1280x720" gives 1280 and 720; in "1280x720x2" the second part is
// "720x2", which is not a number to its end, so the whole text is refused.
Screen read_size(const std::string& text) {
  const size_t x = text.find('x');
  Screen size;
  // Reads one side and tells whether it is usable: a whole number with nothing after it, from 1 to
  // 8192. An empty part, as in "x720", fails as well.
  const auto read = [&](std::string_view part, int& to) {
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), to);
    return error == std::errc() && end == part.data() + part.size() && to > 0 && to <= 8192;
  };
  // The test for npos has to come first: without an "x" there is no position to split at, and the
  // tests after it are then skipped.
  if (x == std::string::npos || !read(std::string_view(text).substr(0, x), size.width) ||
      !read(std::string_view(text).substr(x + 1), size.height)) {
    throw Failure{"--size needs WIDTHxHEIGHT in pixels, each 1 to 8192, not \"" + text + "\"",
                  true};
  }
  return size;
}

// Has two ways to the picture. With a script, the command is rewritten as a longer script and
// run_script does the rest, including the picture; without one, the scene is opened and stepped
// here and the picture is written directly.
int shot(const std::vector<std::string>& given, std::ostream& out, std::ostream& err,
         const PictureWriter& write_picture) {
  bool help = false;
  const Arguments arguments = read_arguments(
      given, 1, {"--size", "--frames", "--script", "--scenes", "--prefs", "--dt"}, 2, help);
  if (help) {
    out << kShotHelp;
    return 0;
  }
  if (arguments.words.size() < 2) throw Failure{"needs the scene and the picture's file", true};
  const std::string& scene = arguments.words[0];
  const std::string& picture = arguments.words[1];
  const float dt = arguments.frame_time();
  // int32_t is named outright because the literals must agree in type with the result. The lowest
  // value is 1, so at least one frame is asked for before the picture.
  const auto frames = whole_option<int32_t>(arguments, "--frames", 1, 1, 1'000'000);
  const Screen size = read_size(arguments.option("--size").value_or("1280x720"));
  const Course scenes = arguments.scenes();
  const std::optional<std::string> script_file = arguments.file_option("--script");

  const PrefsPlace prefs_place{arguments.prefs_file()};
  if (script_file) {
    // The script, from the scene asked for unless its own start line says otherwise, and a
    // picture at its end, as the playthrough line takes it.
    std::vector<ScriptProblem> problems;
    // The picture's size is a person's window, letterboxed as theirs would be.
    Script script = parse_script(*script_file,
                                 "start " + quote(scene) + "\nwindow " +
                                     std::to_string(size.width) + " " + std::to_string(size.height),
                                 problems);
    // The three parts are parsed separately, so the lines of the user's file keep their own
    // numbers in messages. For the scene "loading" and the default size the steps are: start
    // "loading", window 1280 720, the user's steps, then shot. The start line comes first so that
    // one in the user's script can follow and replace it.
    const Script played = parse_script(*script_file, read_script(*script_file), problems);
    const Script end = parse_script(*script_file, "shot " + quote(picture), problems);
    for (const ScriptProblem& problem : problems) err << problem.text() << '\n';
    if (!problems.empty()) return static_cast<int>(PlayResult::Error);
    script.steps.insert(script.steps.end(), played.steps.begin(), played.steps.end());
    // The closing shot is given the line number of the script's last step, or 0 for an empty
    // script, so that a problem with it points near the end of the user's file. Reading steps[0]
    // relies on the check above: parsing went through without a problem.
    script.steps.push_back(
        {played.steps.empty() ? 0 : played.steps.back().line, end.steps[0].action});
    const ProgramStart start = checked_starts(
        {.course = &scenes, .prefs = &prefs_place, .screen = letterbox(size).view}, err);
    if (!start) throw Failure{"scene files in " + scenes.shown() + " were refused"};
    ScriptDriver headless(write_picture);
    return static_cast<int>(run_script(start, script, dt, err, &headless).result);
  }
  // The picture is larger than what the course is shown in when bars are needed: the engine gets
  // the view as its screen, and the whole box goes to write_screenshot, so both must come from the
  // same size.
  const Letterbox box = letterbox(size);
  const CourseEngine shown =
      started_course({.course = &scenes, .prefs = &prefs_place, .screen = box.view}, err);
  if (!shown.problems.empty()) throw Failure{"scene files in " + scenes.shown() + " were refused"};
  Engine& engine = *shown.engine;
  if (!engine.open_scene(scene)) throw Failure{"cannot open the scene " + quote(scene)};
  // A course that quits early ends the loop, and the picture then shows the state it quit in; this
  // is not treated as an error.
  for (int i = 0; i < frames && !engine.quit_requested(); ++i) engine.step(dt);
  // An empty text means that the picture was written; anything else is the reason and becomes exit
  // code 2.
  if (const std::string problem = write_screenshot(engine, picture, write_picture, &box);
      !problem.empty()) {
    throw Failure{problem};
  }
  return 0;
}

// The course of a command whose one word is an optional course folder; none when `--help`
// asked for `help` instead, which is written to `out`.
std::optional<Course> folder_argument(const std::vector<std::string>& given,
                                      std::string_view help_text, std::ostream& out) {
  bool help = false;
  const Arguments arguments = read_arguments(given, 1, {}, 1, help);
  if (help) {
    out << help_text;
    return std::nullopt;
  }
  // A folder given as a word is held to the same rules as one given with --scenes, since both end
  // in Arguments::course.
  return Arguments::course(arguments.words.empty()
                               ? std::nullopt
                               : std::optional<std::string>(arguments.words[0]));
}

int lint(const std::vector<std::string>& given, std::ostream& out) {
  const std::optional<Course> course = folder_argument(given, kLintHelp, out);
  if (!course) return 0;
  // The engine is built without a course, as the folder to check is passed separately. It is a
  // temporary that lives until run_lint has returned, so run_lint must not keep a reference to it.
  return run_lint(*course_engine({}).engine, course->folder(), out);
}

// Writes the index of `folder` in the course's source, and of every folder below it.
void write_indexes(const FolderSource& files, const std::string& folder) {
  // Works from the top down: the folder's own index is written first, then those of the folders it
  // names. A failure stops the walk with an exception, and the indexes written up to then stay on
  // the disk.
  const FileListing entries = files.index_entries(folder);
  if (entries.problem) throw Failure{entries.problem->file + ": " + entries.problem->reason};
  const fs::path file = files.root() / fs::path(name_in(folder, kIndexFile));
  if (const auto problem = write_file_whole(file, index_text(entries.names))) {
    throw Failure{*problem};
  }
  for (const std::string& name : entries.names) {
    // A name that ends in kFolderMark stands for a folder. The mark is cut off before going down,
    // since name_in needs the plain name; left on, it would become part of the path.
    if (name.ends_with(kFolderMark)) {
      write_indexes(files, name_in(folder, name.substr(0, name.size() - kFolderMark.size())));
    }
  }
}

int narrate(const std::vector<std::string>& given, std::ostream& out, std::ostream& err) {
  const std::optional<Course> course = folder_argument(given, kNarrateHelp, out);
  if (!course) return 0;
  return run_narrate(*course_engine({}).engine, course->folder(), out, err);
}

int write_index(const std::vector<std::string>& given, std::ostream& out) {
  const std::optional<Course> course = folder_argument(given, kIndexHelp, out);
  if (!course) return 0;
  // Starts at the scene folder's name within the course's source and not at a path on the disk;
  // write_indexes puts the root in front when it writes.
  write_indexes(course->files, course->scenes);
  return 0;
}

int components(const std::vector<std::string>& given, std::ostream& out) {
  bool help = false;
  bool markdown = false;
  std::vector<std::string> rest;
  // --markdown is picked out by hand, so it may stand before or after the type, and what is left
  // is read as usual. The command's word goes back to the front below because read_arguments
  // starts at index 1.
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
  // The registry belongs to the engine, so the engine is held in a local for as long as types are
  // read from it. No course is needed to describe them.
  const std::unique_ptr<Engine> engine = course_engine({}).engine;
  const Registry& registry = engine->registry();
  if (arguments.words.empty()) {
    if (markdown) {
      out << components_page(registry);
      return 0;
    }
    // An empty line goes between two types but not before the first, so the output starts with
    // text.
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
    // The registry's nearest name is offered as a hint, which helps with a slip in spelling.
    throw Failure{"there is no component type \"" + name + "\"" +
                  did_you_mean(registry.nearest(name))};
  }
  out << component_text(*type);
  return 0;
}

int monkey(const std::vector<std::string>& given, std::ostream& out, std::ostream& err,
           const FrameDrawer& draw_frame) {
  bool help = false;
  const Arguments arguments =
      read_arguments(given, 1, {"--scenes", "--frames", "--seed", "--dt", "--draw-every"}, 0, help);
  if (help) {
    out << kMonkeyHelp;
    return 0;
  }
  MonkeyOptions options;
  options.frames = whole_option<int64_t>(arguments, "--frames", 10'000, 1, 100'000'000);
  // The random number is drawn even when --seed is given, because arguments are evaluated before
  // the call; it is then simply dropped. The upper limit is the full range of uint32_t, so a seed
  // printed by one run can be given to another.
  options.seed = whole_option<uint32_t>(arguments, "--seed", std::random_device{}(), 0,
                                        std::numeric_limits<uint32_t>::max());
  options.dt = arguments.frame_time();
  // Without the option this is 0, which stands outside the accepted range and so cannot be typed
  // in: "--draw-every 0" is refused.
  options.draw_every = whole_option<int64_t>(arguments, "--draw-every", 0, 1, 100'000'000);
  options.draw = draw_frame;
  const Course scenes = arguments.scenes();
  // Left without a file, so the preferences stay in memory. The same place is used for every
  // start, which is how a restarted course finds what it stored before it quit.
  const PrefsPlace prefs;
  const ProgramStart start = checked_starts({.course = &scenes, .prefs = &prefs}, err);
  if (!start) {
    err << "antariksa monkey: not run, because scene files in " << scenes.shown()
        << " were refused\n";
    return 2;
  }
  return run_monkey(start, options, out, err);
}

// Prints one fact a line in a fixed order: the scene, the log, the opened addresses, the
// preferences. Texts are quoted, so one with spaces stays recognisable as a single item.
void print_results(Engine& engine, std::ostream& out) {
  out << "scene " << quote(engine.scene_name()) << '\n';
  for (const std::string& line : engine.log().lines()) out << "log " << quote(line) << '\n';
  // The addresses are listed when the engine's browser is one that records them; with another kind
  // the cast gives null and the lines are left out.
  if (const auto* browser = dynamic_cast<const RecordingBrowser*>(&engine.browser())) {
    for (const std::string& url : browser->opened()) out << "opened " << quote(url) << '\n';
  }
  for (const auto& [key, value] : engine.prefs().values()) {
    out << "pref " << quote(key) << ' ' << value_text(value) << '\n';
  }
}

// The user's own preference file. Its folder, which nobody else makes, is made when missing;
// one that cannot be made is reported when the first save fails.
fs::path user_prefs_file() {
  fs::path file = preference_folder() / "prefs.json";
  std::error_code ignored;
  fs::create_directories(file.parent_path(), ignored);
  return file;
}

int run_course(const std::vector<std::string>& given, std::ostream& out, std::ostream& err,
               const DisplayOpener& open_display) {
  bool help = false;
  const Arguments arguments =
      read_arguments(given, 0, {"--scenes", "--prefs", "--ads", "--seconds", "--dt"}, 0, help,
                     {"--fullscreen", "--headless"});
  if (help) {
    out << kRunHelp;
    return 0;
  }
  const float dt = arguments.frame_time();
  // Read and checked before a window is tried, so a wrong --seconds is refused in either mode. The
  // default matters without a window only.
  const float seconds = arguments.number("--seconds", kDefaultSeconds, kShortestFrame, kLongestRun);
  const Course scenes = arguments.scenes();

  const std::optional<fs::path> prefs = arguments.prefs_file();
  const PrefsPlace prefs_place{prefs ? *prefs : user_prefs_file()};
  SandboxSettings viewer;
  viewer.display_seconds = 3;
  // Only the start-up scene is read before the first frame; the rest of the course when the
  // course first asks for another scene, and at the latest when the run ends.
  CourseEngine started = started_course({.course = &scenes,
                                         .prefs = &prefs_place,
                                         .ads = ads_script(arguments.file_option("--ads"), viewer),
                                         .first_scene = std::string(kStartScene)},
                                        err);
  std::unique_ptr<Engine>& course = started.engine;
  Engine& engine = *course;
  // Opened before any window, so a course that cannot start ends with a message instead of an
  // empty window.
  if (!engine.open_scene(std::string(kStartScene))) {
    throw Failure{"the course in " + scenes.shown() + " has no usable start-up scene " +
                  quote(kStartScene)};
  }
  // Declared outside the branch below because the engine is given the display's browser, and
  // print_results still asks the engine for it after the run.
  std::unique_ptr<Display> display =
      open_display && !arguments.flag("--headless")
          ? open_window(open_display, {.fullscreen = arguments.flag("--fullscreen")}, err)
          : nullptr;
  if (display) {
    // A child's links really open; the results still list them.
    engine.set_browser(display->browser());
    // 0 stands for no limit, and it is chosen by asking whether the option was given, as `seconds`
    // holds the default of 5 otherwise. A false result means that the run has not ended yet, so
    // there are no results to print and the objects must stay alive.
    if (!display->run(engine, arguments.option("--seconds") ? seconds : 0)) {
      // A page's frames go on after the run returned, for as long as the page is open.
      static_cast<void>(course.release());
      static_cast<void>(display.release());
      return 0;
    }
  } else {
    const double until = static_cast<double>(seconds);
    // The slack of a thousandth of a frame absorbs rounding. With frames of 1/60 for 5 seconds,
    // the sum after 300 frames may fall a hair short of 5, and without the slack a 301st would
    // run. When the time is no multiple of the frame, the last one goes past it: 1 second in
    // frames of 0.3 takes four.
    while (!engine.quit_requested() && engine.unscaled_time() + dt * 1e-3 < until) {
      engine.step(dt);
      mark_first_frame();
    }
  }
  // A refused file leaves the rest of the course playable; the exit code still tells.
  const bool all_scenes = started.read_rest() && started.problems.empty();
  print_results(engine, out);
  return all_scenes ? 0 : 2;
}

}  // namespace

// Both streams and the ways to open a window, write a picture and draw a frame are passed in, so
// this code does not depend on how they are done. Exceptions other than Failure and
// filesystem_error pass through to the caller.
int run_program(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                const DisplayOpener& open_display, const PictureWriter& write_picture,
                const FrameDrawer& draw_frame) {
  // Empty when there are no arguments, which leads to run_course below just as an option in first
  // place does.
  const std::string command = arguments.empty() ? "" : arguments[0];
  // The program's commands, each by the word that names it.
  const std::pair<std::string_view, std::function<int()>> commands[] = {
      {"play", [&] { return play(arguments, out, err, open_display, write_picture); }},
      {"lint", [&] { return lint(arguments, out); }},
      {"index", [&] { return write_index(arguments, out); }},
      {"shot", [&] { return shot(arguments, out, err, write_picture); }},
      {"components", [&] { return components(arguments, out); }},
      {"monkey", [&] { return monkey(arguments, out, err, draw_frame); }},
      {"narrate", [&] { return narrate(arguments, out, err); }},
  };
  const auto named = std::find_if(std::begin(commands), std::end(commands),
                                  [&](const auto& entry) { return entry.first == command; });
  // Used in front of every error message and in the hint, so a mistake in the options of play says
  // "see antariksa play --help" and points at the right text.
  const std::string program = named != std::end(commands) ? "antariksa " + command : "antariksa";
  // Recognised when it stands alone. Together with other arguments it reaches run_course, whose
  // options do not include it, and is refused there.
  if (arguments.size() == 1 && command == "--version") {
    out << "antariksa " << ANTARIKSA_VERSION << '\n';
    return 0;
  }
  try {
    // Called inside the try block, so that a Failure from any command gets the same treatment.
    if (named != std::end(commands)) return named->second();
    if (!command.empty() && !command.starts_with("-")) {
      std::string names;
      // Built from the table, so the message follows when a command is added. Each name is put
      // after ", ", the first separator is cut off and the last is replaced, which gives "play,
      // lint, index, shot, components, monkey and narrate". The cut comes before rfind looks for
      // the position, so the two agree.
      for (const auto& entry : commands) names += ", " + std::string(entry.first);
      names.erase(0, 2).replace(names.rfind(", "), 2, " and ");
      throw Failure{"unknown command \"" + command + "\"; the commands are " + names, true};
    }
    return run_course(arguments, out, err, open_display);
  } catch (const Failure& failure) {
    err << program << ": " << failure.message << '\n';
    // The hint is for wrong arguments; a missing folder or an unreadable file would not be
    // explained by the help.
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
