// Where the course's files come from: scenes, pictures, sounds and fonts. Names are relative to
// the source ("scenes/main.json"), so that the same course reads alike from a folder on the
// desktop and from places no folder can be listed in (an Android package, a page's preloaded
// files); there a folder's `index.json` names its files, and its folders by a trailing "/"
// ("gambar/"), each of which has an index of its own.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/file_text.hpp"

namespace antariksa {

// The file in each folder that names the folder's files where the folder cannot be listed.
// It is never among the files it names.
inline constexpr std::string_view kIndexFile = "index.json";
// What ends a folder's name in an index, setting it apart from a file's.
inline constexpr std::string_view kFolderMark = "/";
// An index names a few dozen files; this bound only stops a wrong file from being read whole.
inline constexpr size_t kMaxIndexBytes = size_t{1} << 20;

// Why a folder's files could not be listed: the file or folder, where in it (a JSON path; empty
// for the whole file) and what is wrong.
struct ListingProblem {
  std::string file;
  std::string where;
  std::string reason;
};

struct FileListing {
  std::vector<std::string> names;  // file names in the folder, in name order
  std::string index;               // the index they come from, as messages show it; else empty
  std::optional<ListingProblem> problem;  // why there are no names
};

class FileSource {
 public:
  virtual ~FileSource() = default;

  // The files of `folder` ("" for the source's own top) whose names end in `suffix`: from the
  // folder's index when it has one, else from the folder itself.
  virtual FileListing list(std::string_view folder, std::string_view suffix) const = 0;

  // Reads at most `limit` bytes of the file `name` into `text` (left empty on a problem).
  virtual std::optional<FileProblem> read(std::string_view name, size_t limit,
                                          std::string& text) const = 0;

  // How messages show the file `name`.
  virtual std::string shown(std::string_view name) const = 0;
};

// `name` inside `folder`: "scenes" and "main.json" give "scenes/main.json".
std::string name_in(std::string_view folder, std::string_view name);

// A folder on disk. Only regular files inside it are read: a pipe, a device, or a link that
// leads out of the folder is refused, and so is a name that climbs out of it ("..", "/etc").
class FolderSource final : public FileSource {
 public:
  explicit FolderSource(std::filesystem::path root) : root_(std::move(root)) {}

  FileListing list(std::string_view folder, std::string_view suffix) const override;
  std::optional<FileProblem> read(std::string_view name, size_t limit,
                                  std::string& text) const override;
  std::string shown(std::string_view name) const override;

  const std::filesystem::path& root() const { return root_; }

  // The name this source reads the file at `path` by, when the path lies in its folder.
  std::optional<std::string> name_of(const std::filesystem::path& path) const;

  // The files of `folder` ending in `suffix` as the folder itself lists them, its index aside.
  FileListing list_folder(std::string_view folder, std::string_view suffix) const;

  // What an index of `folder` names: its files and its folders (marked with kFolderMark), in
  // name order; the index itself and hidden names (".git", an editor's ".swp") are left out,
  // being no part of the course. A link to a folder is named as a file, so that no walk of
  // the indexes follows a link round in a loop, and reading it says what it is.
  FileListing index_entries(std::string_view folder) const;

  // How the index of `folder` and the folder disagree: what the folder holds that the index
  // leaves out, and what the index names that the folder lacks. Both empty when the folder has
  // no index or the index cannot be read (reading it says why).
  struct IndexDifference {
    std::vector<std::string> left_out;
    std::vector<std::string> lacking;
  };
  IndexDifference index_difference(std::string_view folder) const;

 private:
  std::filesystem::path place_of(std::string_view folder) const {
    return folder.empty() ? root_ : root_ / std::filesystem::path(folder);
  }

  std::filesystem::path root_;
};

// The text of an index that names `names`, as `antariksa index` writes it.
std::string index_text(const std::vector<std::string>& names);

}  // namespace antariksa
