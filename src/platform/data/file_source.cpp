#include "platform/data/file_source.hpp"

#include <algorithm>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>

#include "platform/data/json_text.hpp"

namespace antariksa {

namespace fs = std::filesystem;

namespace {

// A name that stays inside the source: relative, and none of its parts empty, "." or "..".
bool stays_inside(std::string_view name) {
  if (name.empty()) return false;
  for (size_t begin = 0; begin <= name.size();) {
    const size_t end = std::min(name.find('/', begin), name.size());
    const std::string_view part = name.substr(begin, end - begin);
    if (part.empty() || part == "." || part == "..") return false;
    begin = end + 1;
  }
  return name.find('\0') == std::string_view::npos;
}

// A name an index may hold: one part, a folder's with kFolderMark after it; not the index.
bool indexable(std::string_view name) {
  if (name.ends_with(kFolderMark)) name.remove_suffix(kFolderMark.size());
  return stays_inside(name) && name.find('/') == std::string_view::npos && name != kIndexFile;
}

// Whether a part of the path `name` below `root` (the file or a folder on the way) is a link.
bool has_link(const fs::path& root, std::string_view name) {
  fs::path place = root;
  for (size_t begin = 0; begin < name.size();) {
    const size_t end = std::min(name.find('/', begin), name.size());
    place /= fs::path(name.substr(begin, end - begin));
    std::error_code ignored;
    if (fs::is_symlink(fs::symlink_status(place, ignored))) return true;
    begin = end + 1;
  }
  return false;
}

// `file` relative to `folder` when it lies in it, as paths are written (no link followed).
std::optional<fs::path> relative_inside(const fs::path& file, const fs::path& folder) {
  fs::path relative = file.lexically_relative(folder);
  if (folder.empty() || relative.empty() || *relative.begin() == ".." || relative == ".") {
    return std::nullopt;
  }
  return relative;
}

std::vector<std::string> ending_in(std::vector<std::string> names, std::string_view suffix) {
  std::erase_if(names, [suffix](const std::string& name) { return !name.ends_with(suffix); });
  std::sort(names.begin(), names.end());
  return names;
}

// The entries of the folder at `place`, in name order and the index left out, each under the
// name `name_of` gives it (none: left out); or why the folder cannot be read.
template <class NameOf>
FileListing entries_of(const fs::path& place, const NameOf& name_of) {
  FileListing listing;
  std::error_code error;
  for (fs::directory_iterator entry(place, error), end; !error && entry != end;
       entry.increment(error)) {
    if (entry->path().filename() == kIndexFile) continue;
    if (std::optional<std::string> name = name_of(*entry)) listing.names.push_back(*name);
  }
  if (error) {
    listing.names.clear();
    listing.problem = {place.string(), "", "the folder cannot be read: " + error.message()};
    return listing;
  }
  std::sort(listing.names.begin(), listing.names.end());
  return listing;
}

// The names an index holds, or why it cannot be used.
FileListing index_listing(const std::string& shown, const std::string& text) {
  FileListing listing{.names = {}, .index = shown, .problem = {}};
  const nlohmann::json document = parse_json_text(text);
  if (document.is_discarded()) {
    listing.problem = {shown, "", not_json(text)};
    return listing;
  }
  if (const std::optional<std::string> key = first_duplicate_key(text)) {
    listing.problem = {shown, *key, std::string(kRepeatedKey)};
    return listing;
  }
  const auto files = document.find("files");
  if (!document.is_object() || files == document.end() || !files->is_array() ||
      document.size() != 1) {
    listing.problem = {shown, "", "an index is an object with one key, \"files\", a list of names"};
    return listing;
  }
  std::set<std::string> seen;
  for (size_t i = 0; i < files->size() && !listing.problem; ++i) {
    const nlohmann::json& name = (*files)[i];
    const std::string where = "/files/" + std::to_string(i);
    if (!name.is_string() || !indexable(name.get<std::string>())) {
      listing.problem = {shown, where,
                         "an index names files of its own folder, and its folders by a \"/\" "
                         "at the end: no other \"/\", not \".\", \"..\" or the index itself"};
    } else if (!seen.insert(name.get<std::string>()).second) {
      listing.problem = {shown, where, "the index names this file already"};
    } else {
      listing.names.push_back(name.get<std::string>());
    }
  }
  if (listing.problem) listing.names.clear();
  return listing;
}

}  // namespace

std::string name_in(std::string_view folder, std::string_view name) {
  std::string joined(folder);
  if (!joined.empty() && !joined.ends_with('/')) joined += '/';
  return joined += name;
}

FileListing FolderSource::list(std::string_view folder, std::string_view suffix) const {
  const std::string index = name_in(folder, kIndexFile);
  std::string text;
  const std::optional<FileProblem> problem = read(index, kMaxIndexBytes, text);
  if (problem && problem->kind == FileProblem::Kind::Missing) return list_folder(folder, suffix);
  if (problem) {
    return {.names = {},
            .index = shown(index),
            .problem = ListingProblem{shown(index), "", "cannot be read: " + problem->reason}};
  }
  FileListing listing = index_listing(shown(index), text);
  listing.names = ending_in(std::move(listing.names), suffix);
  return listing;
}

FileListing FolderSource::list_folder(std::string_view folder, std::string_view suffix) const {
  // Whatever bears a wanted name is listed, to be read or reported: a link that leads nowhere
  // or round in a loop, a folder, a pipe, a device.
  FileListing listing = entries_of(place_of(folder), [](const fs::directory_entry& entry) {
    return std::optional<std::string>(entry.path().filename().string());
  });
  listing.names = ending_in(std::move(listing.names), suffix);
  return listing;
}

FileListing FolderSource::index_entries(std::string_view folder) const {
  return entries_of(place_of(folder), [](const fs::directory_entry& entry) {
    std::string name = entry.path().filename().string();
    if (name.starts_with('.')) return std::optional<std::string>();
    std::error_code kind;
    if (entry.is_directory(kind) && !entry.is_symlink(kind)) name += kFolderMark;
    return std::optional<std::string>(std::move(name));
  });
}

FolderSource::IndexDifference FolderSource::index_difference(std::string_view folder) const {
  IndexDifference difference;
  const FileListing indexed = list(folder, "");
  if (indexed.index.empty() || indexed.problem) return difference;
  const FileListing held = index_entries(folder);
  std::set_difference(held.names.begin(), held.names.end(), indexed.names.begin(),
                      indexed.names.end(), std::back_inserter(difference.left_out));
  std::set_difference(indexed.names.begin(), indexed.names.end(), held.names.begin(),
                      held.names.end(), std::back_inserter(difference.lacking));
  return difference;
}

std::optional<FileProblem> FolderSource::read(std::string_view name, size_t limit,
                                              std::string& text) const {
  text.clear();
  if (!stays_inside(name)) {
    return FileProblem{FileProblem::Kind::NotAFile, "the name leads out of " + root_.string()};
  }
  const fs::path file = root_ / fs::path(name);
  // A name without a link in it stays in the folder, as it reads; only a link is followed to
  // where it leads (as far as the folder reaches), one that leads nowhere or round in a loop
  // being left to the reader, which says so.
  if (!has_link(root_, name)) return read_text_file(file, limit, text);
  std::error_code error;
  const fs::path real = fs::canonical(file, error);
  if (error) return read_text_file(file, limit, text);
  const fs::path real_root = fs::canonical(root_, error);
  // What is not a regular file is said as such (a link to a device is a device), and never read.
  if (!error && !relative_inside(real, real_root) && fs::is_regular_file(real, error)) {
    return FileProblem{FileProblem::Kind::NotAFile,
                       "it is a link to " + real.string() + ", outside " + root_.string()};
  }
  return read_text_file(real, limit, text);
}

std::optional<std::string> FolderSource::name_of(const fs::path& path) const {
  const std::optional<fs::path> name = relative_inside(path, root_);
  return name ? std::optional<std::string>(name->generic_string()) : std::nullopt;
}

std::string FolderSource::shown(std::string_view name) const {
  return (root_ / fs::path(name)).string();
}

std::string index_text(const std::vector<std::string>& names) {
  std::vector<std::string> sorted = names;
  std::sort(sorted.begin(), sorted.end());
  // One name a line, so that a change to the course shows as a change of lines.
  std::string text = "{\"files\": [";
  for (size_t i = 0; i < sorted.size(); ++i) {
    text +=
        (i == 0 ? "\n  " : ",\n  ") +
        nlohmann::json(sorted[i]).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  return text += sorted.empty() ? "]}\n" : "\n]}\n";
}

}  // namespace antariksa
