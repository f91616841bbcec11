/*
 * Compares the index of each folder with what the folder really holds, starting at the top and
 * following the folders that the indexes name. Each difference becomes a problem: an entry left
 * out, or a name with nothing behind it. A folder whose own index is missing or broken ends the
 * walk on that branch, and is reported unless it is the top one.
 */
#include "cli/lint_indexes.hpp"

#include <string>
#include <string_view>

namespace antariksa {

namespace {

constexpr std::string_view kWriteAgain = "; write the index again with antariksa index";

// "file" or "folder", for a name as an index holds it.
std::string_view kind_of(const std::string& name) {
  return name.ends_with(kFolderMark) ? "folder" : "file";
}

void check_folder(const FolderSource& files, const std::string& folder,
                  std::vector<SceneProblem>& problems) {
  const std::string index = files.shown(name_in(folder, kIndexFile));
  const FileListing indexed = files.list(folder, "");
  if (indexed.problem) {
    if (!folder.empty()) {
      problems.push_back({indexed.problem->file, indexed.problem->where, indexed.problem->reason});
    }
    return;
  }
  if (indexed.index.empty()) {
    if (!folder.empty()) {
      problems.push_back({index, "", "the folder has no index" + std::string(kWriteAgain)});
    }
    return;
  }
  const FolderSource::IndexDifference difference = files.index_difference(folder);
  for (const std::string& name : difference.left_out) {
    problems.push_back({files.shown(name_in(folder, name)), "",
                        "the index " + index + " leaves this " + std::string(kind_of(name)) +
                            " out" + std::string(kWriteAgain)});
  }
  for (const std::string& name : difference.lacking) {
    // The top folder's scene files are read, and a missing one reported, by the scene reader.
    if (folder.empty() && name.ends_with(".json")) continue;
    problems.push_back({files.shown(name_in(folder, name)), "",
                        index + " names it, but there is no such " + std::string(kind_of(name))});
  }
  // The walk follows the names in the index, not the folders on disk, so a folder that the index
  // leaves out gets its one problem above and is not entered.
  for (const std::string& name : files.index_entries(folder).names) {
    if (name.ends_with(kFolderMark)) {
      // The mark at the end of the name only tells folders from files, so it is cut off before the
      // name is joined to the path.
      check_folder(files, name_in(folder, name.substr(0, name.size() - kFolderMark.size())),
                   problems);
    }
  }
}

}  // namespace

void check_indexes(const FolderSource& files, std::vector<SceneProblem>& problems) {
  if (files.list("", "").index.empty()) return;  // the course is listed from its folder
  check_folder(files, "", problems);
}

}  // namespace antariksa
