// Where the course's files come from: scenes now, pictures, sounds and fonts later. Names are
// relative to the source ("scenes/main.json"), so that the same course reads alike from a
// folder on the desktop and from places no folder can be listed in (an Android package, a
// page's preloaded files); there a folder's `index.json` names its files.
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

  // The files of `folder` ending in `suffix` that the folder's index leaves out; none when the
  // folder has no index or the index cannot be read (reading it says why).
  std::vector<std::string> left_out_of_index(std::string_view folder,
                                             std::string_view suffix) const;

 private:
  std::filesystem::path root_;
};

// The text of an index that names `names`, as `antariksa index` writes it.
std::string index_text(const std::vector<std::string>& names);

}  // namespace antariksa
