#include "cli/narrate.hpp"

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cerrno>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "course/read_aloud.hpp"
#include "platform/data/file_text.hpp"
#include "platform/data/scene_file.hpp"
#include "platform/media/sound_file.hpp"

extern char** environ;

namespace antariksa {

namespace {

namespace fs = std::filesystem;

// The comment of a made clip that holds the text it was made from, so that the clip itself
// says when it is out of date, and a recording (which has none) is never spoken over.
constexpr std::string_view kTextComment = "TEKS_NARASI";

struct Narration {
  std::string clip;
  std::string teks;
  std::string where;  // "file: /json/path", for messages
};

// Why a clip could not be made; `missing_tool` when a tool is not installed, which no other
// clip can do without either.
struct SpeakProblem {
  std::string reason;
  bool missing_tool = false;
};

// Runs a program with these arguments, no shell between; why not, when it failed.
std::optional<SpeakProblem> run_tool(const std::vector<std::string>& arguments) {
#ifdef __EMSCRIPTEN__
  // A page starts no programs; clips are made on the desktop and built into the page.
  return SpeakProblem{arguments[0] + " cannot be started in a page: narrate on the desktop", true};
#else
  constexpr int kCouldNotStart = 127;
  const auto not_installed = [&arguments] {
    return SpeakProblem{arguments[0] + " is not installed (tools/setup-debian installs it)", true};
  };
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  if (const int error = ::posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ)) {
    if (error == ENOENT) return not_installed();
    return SpeakProblem{arguments[0] +
                        " cannot be started: " + std::system_category().message(error)};
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      return SpeakProblem{arguments[0] + " was lost: " + std::system_category().message(errno)};
    }
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return std::nullopt;
  // A spawn may also report a program it could not start as a child that exits with 127 (an
  // emulator running the ARM build does so).
  if (WIFEXITED(status) && WEXITSTATUS(status) == kCouldNotStart) return not_installed();
  return SpeakProblem{arguments[0] + " failed"};
#endif
}

// A folder of its own for the files between the two tools, removed when it goes.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string name = (fs::temp_directory_path() / "antariksa-narrate-XXXXXX").string();
    if (::mkdtemp(name.data())) path_ = name;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Speaks `teks` into the Ogg file's bytes; why not, when it cannot.
std::optional<SpeakProblem> speak(const std::string& teks, std::string& ogg) {
  const ScratchFolder scratch;
  if (scratch.path().empty()) return SpeakProblem{"no scratch folder can be made"};
  // The text goes by file, so that nothing in it can be read as an option.
  const fs::path text = scratch.path() / "teks.txt";
  const fs::path wav = scratch.path() / "suara.wav";
  const fs::path made = scratch.path() / "suara.ogg";
  if (auto problem = write_file_whole(text, teks)) return SpeakProblem{*problem};
  if (auto problem = run_tool({"espeak-ng", "-v", "id", "-f", text.string(), "-w", wav.string()})) {
    return problem;
  }
  if (auto problem =
          run_tool({"oggenc", "-Q", "--utf8", "-q", "2", "-c",
                    std::string(kTextComment) + "=" + teks, "-o", made.string(), wav.string()})) {
    return problem;
  }
  if (auto problem = read_text_file(made, kMaxSoundFileBytes, ogg)) {
    return SpeakProblem{"oggenc wrote nothing that can be read: " + problem->reason};
  }
  return std::nullopt;
}

// Every dengarkan of the folder's scene files with a clip and a text; problems go to `err`.
std::vector<Narration> narrations(Engine& engine, const fs::path& folder, std::ostream& err,
                                  bool& readable) {
  SceneFolder read = read_scene_folder(folder);
  readable = read.readable;
  for (const SceneProblem& problem : read.problems) err << problem.text() << '\n';
  std::vector<Narration> found;
  for (const SceneDocument& scene : read.scenes) {
    const BuiltScene built = check_scene(engine, scene);
    for (const BuiltComponent& component : built.components) {
      const auto* button = dynamic_cast<const dengarkan*>(component.component);
      if (button && !button->clip.empty() && !button->teks.empty()) {
        found.push_back({button->clip, button->teks, scene.file + ": " + component.where});
      }
    }
  }
  return found;
}

// A clip narrate may write: an .ogg file inside the folder.
std::optional<std::string> unfit_clip(const std::string& clip) {
  if (sound_format(clip) != SoundFormat::Ogg) return "narrate makes .ogg clips only";
  const fs::path path(clip);
  for (const fs::path& part : path) {
    if (part == ".." || part == ".") return "the clip must lie inside the scene folder";
  }
  if (path.is_absolute()) return "the clip must lie inside the scene folder";
  return std::nullopt;
}

}  // namespace

int run_narrate(Engine& engine, const fs::path& folder, std::ostream& out, std::ostream& err) {
  bool readable = true;
  const std::vector<Narration> found = narrations(engine, folder, err, readable);
  if (!readable) return 2;
  bool all_made = true;
  std::map<std::string, const Narration*> spoken;  // each clip's first text
  for (const Narration& narration : found) {
    const auto [first, fresh] = spoken.try_emplace(narration.clip, &narration);
    if (!fresh && first->second->teks != narration.teks) {
      err << narration.where << ": the clip \"" << narration.clip << "\" speaks another text at "
          << first->second->where << "\n";
      all_made = false;
      continue;
    }
    if (!fresh) continue;
    if (const auto problem = unfit_clip(narration.clip)) {
      err << narration.where << ": " << *problem << "\n";
      all_made = false;
      continue;
    }
    const fs::path file = folder / narration.clip;
    std::string bytes;
    const std::optional<FileProblem> unread = read_text_file(file, kMaxSoundFileBytes, bytes);
    if (!unread) {
      const std::optional<std::string> made_from = ogg_comment(bytes, kTextComment);
      if (!made_from) {
        out << "kept " << narration.clip << ": a recording\n";
        continue;
      }
      if (*made_from == narration.teks) continue;
    } else if (unread->kind != FileProblem::Kind::Missing) {
      err << file.string() << ": cannot be read: " << unread->reason << "\n";
      all_made = false;
      continue;
    }
    std::string ogg;
    std::error_code ignored;
    fs::create_directories(file.parent_path(), ignored);
    std::optional<SpeakProblem> problem = speak(narration.teks, ogg);
    if (!problem) {
      if (auto unwritten = write_file_whole(file, ogg)) problem = SpeakProblem{*unwritten};
    }
    if (problem) {
      err << narration.where << ": " << problem->reason << "\n";
      // Without the tools no clip can be made: one line says so.
      if (problem->missing_tool) return 2;
      all_made = false;
      continue;
    }
    out << "made " << narration.clip << "\n";
  }
  return all_made ? 0 : 1;
}

}  // namespace antariksa
