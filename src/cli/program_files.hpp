// Where the program finds the files it ships with when no option names them: the course and
// the font its labels are set in. Installed, they lie beside the executable's folder in
// ../share/antariksa; a program still in its build folder also finds the source tree's course
// and the font the build copied.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/data/file_source.hpp"

namespace antariksa {

struct ProgramFiles {
  std::vector<std::filesystem::path> courses;  // scene folders; the first that exists is used
  std::vector<std::string> fonts;              // font files, best first
  std::filesystem::path tree;  // the installed course's tree (share/antariksa); else empty
};

// A course's scene files: a folder of the file source they are read through.
struct Course {
  FolderSource files;
  std::string scenes;  // the scene folder in the source; "" for the source's own folder

  std::filesystem::path folder() const;
  std::string shown() const { return folder().string(); }
};

// The course whose scene folder is `folder`. The installed course is read through its whole
// tree, as the font beside it is; any other scene folder is a source of its own, so that
// nothing outside the folder named is read.
Course course_at(const ProgramFiles& files, const std::filesystem::path& folder);

// For the executable in the folder `program`; ANTARIKSA_FONT, when set, is the first font.
ProgramFiles program_files(const std::filesystem::path& program);

// The first of the program's own courses that is a folder; empty when there is none.
std::filesystem::path find_course(const ProgramFiles& files);

// Sets the interface font from the program's own fonts, once for the whole process; a font
// that could not be used is said in one line on `err`. A font in the installed tree is read
// through the tree's file source.
void use_program_font(std::ostream& err);

}  // namespace antariksa
