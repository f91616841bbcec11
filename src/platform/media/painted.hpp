// Pictures that the program paints itself, by name: planet surfaces for meshes and sprites,
// and the icons of the interface. No outside image files.
#pragma once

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
// What the linter says of a picture's name: empty when the program paints it (or the name is
// empty, for none).
std::string unknown_picture(const std::string& name);

// The picture a component asks for by name (a surface for a mesh): null for an empty name, and
// null with one report per component for a name the program does not paint (the component
// then draws in its plain colour).
class PictureLookup {
 public:
  const Texture* find(const Component& asker, const std::string& name, bool surface = false) const;

 private:
  mutable std::string reported_;  // the unknown name already reported
};

}  // namespace antariksa
