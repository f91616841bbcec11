#include "cli/program_files.hpp"

#include <cstdlib>
#include <ostream>
#include <system_error>

#include "platform/data/file_text.hpp"
#include "platform/services/places.hpp"
#include "platform/media/font.hpp"

namespace antariksa {

namespace fs = std::filesystem;

namespace {

// A font file is a few hundred kilobytes; this bound only stops a wrong name (a device, a
// huge file) from being read without end.
constexpr size_t kMaxFontBytes = size_t{64} << 20;

constexpr const char* kShippedFont = "fonts/Andika-Regular.ttf";

}  // namespace

ProgramFiles program_files(const fs::path& program) {
  ProgramFiles files;
  if (const char* chosen = std::getenv("ANTARIKSA_FONT"); chosen && *chosen) {
    files.fonts.push_back(chosen);
  }
  // Only in the folder it was built in do the source tree's paths, known when it was built,
  // mean anything; an installed copy never looks there, and a build never looks for the
  // installed font, which is not beside it.
  std::error_code ec;
  const bool in_build_folder =
      !program.empty() && fs::equivalent(program, ANTARIKSA_BUILD_FOLDER, ec);
  if (!program.empty()) {
    const fs::path installed = (program / ".." / "share" / "antariksa").lexically_normal();
    files.tree = installed;
    files.courses.push_back(installed / "scenes");
    if (!in_build_folder) files.fonts.push_back((installed / kShippedFont).string());
  }
  files.courses.push_back("scenes");
  if (in_build_folder) {
    files.courses.push_back(ANTARIKSA_SOURCE_COURSE);
    files.fonts.push_back((program / "share" / "antariksa" / kShippedFont).string());
  }
  return files;
}

fs::path find_course(const ProgramFiles& files) {
  for (const fs::path& course : files.courses) {
    std::error_code ec;
    if (fs::is_directory(course, ec)) return course;
  }
  return {};
}

fs::path Course::folder() const { return scenes.empty() ? files.root() : files.root() / scenes; }

Course course_at(const ProgramFiles& files, const fs::path& folder) {
  if (!files.tree.empty() && folder == files.tree / "scenes") {
    return {.files = FolderSource(files.tree), .scenes = "scenes"};
  }
  return {.files = FolderSource(folder), .scenes = ""};
}

void use_program_font(std::ostream& err) {
  static bool chosen = false;
  if (chosen) return;
  chosen = true;
  const ProgramFiles files = program_files(program_folder());
  const FolderSource tree(files.tree);
  FontChoice choice = choose_font(files.fonts, [&](const std::string& name, std::string& bytes) {
    const std::optional<std::string> in_tree = tree.name_of(name);
    const std::optional<FileProblem> problem = in_tree ? tree.read(*in_tree, kMaxFontBytes, bytes)
                                                       : read_text_file(name, kMaxFontBytes, bytes);
    return problem ? std::optional<std::string>(problem->reason) : std::nullopt;
  });
  if (!choice.report.empty()) err << "antariksa: " << choice.report << '\n';
  set_interface_font(std::move(choice.font));
}

}  // namespace antariksa
