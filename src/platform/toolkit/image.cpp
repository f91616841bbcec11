#include "platform/toolkit/image.hpp"

#include "platform/declare/registry.hpp"

namespace antariksa {

void Image::describe(TypeBuilder<Image>& type) {
  type.summary("a coloured interface picture drawn in its object's rectangle")
      .field("colour", &Image::colour)
      .field("enabled", &Image::enabled)
      .field("picture", &Image::picture)
      .field("radius", &Image::radius)
      .field("outline_width", &Image::outline_width)
      .field("outline_colour", &Image::outline_colour)
      .lint([](const Image& image, std::vector<LintNote>& notes) {
        if (std::string problem = unknown_picture(image.picture); !problem.empty()) {
          notes.push_back({"picture", std::move(problem)});
        }
        if (image.radius < 0) notes.push_back({"radius", "cannot be negative"});
        if (image.outline_width < 0) notes.push_back({"outline_width", "cannot be negative"});
      });
}

}  // namespace antariksa
