/*
 * Decides whether a picture file named by a scene can be shown, and hands out one shared texture
 * per name. A check runs a fixed table of steps over one Candidate, each step filling in what
 * later ones read, and stops at the first that returns a sentence. PictureFiles keeps each result,
 * good or bad, and holds the texture weakly, so only its users keep it alive.
 */
#include "platform/media/picture_files.hpp"

#include <array>
#include <cmath>
#include <functional>

namespace antariksa {

namespace {

// A path that leaves the scenes folder: absolute, or with a part that climbs ("..").
bool leaves_folder(std::string_view name) {
  // A backslash anywhere is refused too, so only "/" has to be split on below.
  if (name.starts_with('/') || name.find('\\') != std::string_view::npos) return true;
  // Goes part by part, so "a/../b" is refused while "a..b" passes. The last part sets begin to
  // size + 1, which ends the loop.
  for (size_t begin = 0; begin <= name.size();) {
    const size_t end = std::min(name.find('/', begin), name.size());
    if (name.substr(begin, end - begin) == "..") return true;
    begin = end + 1;
  }
  return false;
}

// What the checks learn of the file on their way.
struct Candidate {
  std::string_view name;
  const PictureReader& read;
  PictureCheck check;
  std::string bytes;
};

using Step = std::function<std::string(Candidate&)>;

// The order matters: the header step needs the format and bytes of the steps before it, and the
// last step needs its width and height.
const std::array<Step, 5>& steps() {
  static const std::array<Step, 5> table{
      [](Candidate& c) -> std::string {
        return leaves_folder(c.name) ? "the path leaves the scenes folder" : "";
      },
      [](Candidate& c) -> std::string {
        const std::optional<PictureFormat> format = picture_format(c.name);
        if (format) c.check.format = *format;
        return format ? "" : "the extension is none of .png, .jpg, .jpeg, .svg";
      },
      [](Candidate& c) -> std::string {
        return c.read ? c.read(c.name, kMaxPictureBytes, c.bytes).value_or("")
                      : "this run reads no course files";
      },
      [](Candidate& c) -> std::string {
        const PictureHeader header = read_picture_header(c.check.format, c.bytes);
        if (!header.problem.empty()) return "it does not decode: " + header.problem;
        // Rounded up, so a drawing 0.4 wide counts as 1 pixel and not 0. The cap at 1e9 keeps the
        // cast within int32_t and still fails the side limit below.
        c.check.width = static_cast<int32_t>(std::min(std::ceil(header.width), 1e9));
        c.check.height = static_cast<int32_t>(std::min(std::ceil(header.height), 1e9));
        return "";
      },
      [](Candidate& c) -> std::string {
        if (c.check.width <= kMaxPictureSide && c.check.height <= kMaxPictureSide) return "";
        return "the picture is " + std::to_string(c.check.width) + " by " +
               std::to_string(c.check.height) + " pixels, over " +
               std::to_string(kMaxPictureSide) + " on a side";
      },
  };
  return table;
}

}  // namespace

bool names_picture_file(std::string_view name) {
  return name.find_first_of("/.") != std::string_view::npos;
}

PictureCheck check_picture_file(const PictureReader& read, std::string_view name) {
  Candidate candidate{name, read, {}, {}};
  for (const Step& step : steps()) {
    if (std::string problem = step(candidate); !problem.empty()) {
      candidate.check.problem = "the picture file \"" + std::string(name) + "\": " + problem;
      break;
    }
  }
  return candidate.check;
}

PictureFiles::Found PictureFiles::find(const std::string& name) {
  // A new entry has an empty problem, which would read as success, so it must be checked before
  // that is looked at.
  auto [entry, first] = known_.try_emplace(name);
  Known& known = entry->second;
  if (first) known.check = check_picture_file(read_, name);
  if (!known.check.problem.empty()) return {nullptr, known.check.problem};
  // Once the last user has let go, lock() gives null and the texture is made again from the stored
  // check.
  std::shared_ptr<const Texture> texture = known.shown.lock();
  if (!texture) {
    texture = std::make_shared<const Texture>(known.check.width, known.check.height,
                                              PictureFile{name, known.check.format, read_});
    known.shown = texture;
  }
  return {std::move(texture), {}};
}

size_t PictureFiles::shown() const {
  size_t count = 0;
  // Names that failed their check never had a texture, so they count as expired too.
  for (const auto& [name, known] : known_) count += known.shown.expired() ? 0 : 1;
  return count;
}

}  // namespace antariksa
