// Pictures that the program paints itself, by name: planet surfaces for meshes and sprites,
// and the icons of the interface.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace antariksa {

class Texture;
class Component;

// Null for a name the program does not paint. Painted on first use, then kept.
// As images and sprites show it: a planet round and lit (Saturn in its ring, twice as wide as
// high), an icon on its badge. Drawn, it keeps its proportions.
const Texture* painted_picture(std::string_view name);
// As a mesh wraps it: a planet's whole surface unrolled (longitude across, latitude down);
// an icon as its picture.
const Texture* painted_surface(std::string_view name);
// Every name, in the order of the table.
std::vector<std::string_view> painted_picture_names();
// What the linter says of a painted picture's name: empty when the program paints it (or the
// name is empty, for none).
std::string unknown_picture(const std::string& name);

// The picture a component asks for by name (a surface for a mesh): a painted picture, or a
// picture file when the name is a path (`names_picture_file`), which the component then shares
// with every other that shows it as long as it asks for that name. Null for an empty name, and
// null with one report per component and name for a name the program does not paint or a file
// that cannot be shown (the component then draws in its plain colour).
class PictureLookup {
 public:
  const Texture* find(const Component& asker, const std::string& name, bool surface = false) const;

 private:
  mutable std::string looked_up_;  // the name last asked for
  mutable const Texture* found_ = nullptr;
  mutable std::shared_ptr<const Texture> file_;  // the picture file `found_` is, if one
};

}  // namespace antariksa
