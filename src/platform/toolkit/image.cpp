#include "platform/toolkit/image.hpp"

#include "platform/declare/registry.hpp"
#include "platform/toolkit/button.hpp"

namespace antariksa {

std::string slice_problem(const std::vector<float>& slice) {
  if (slice.empty()) return {};
  if (slice.size() != 4) return "a slice is four numbers: left, top, right, bottom";
  for (float edge : slice) {
    if (!(edge >= 0)) return "a slice's edges are pixels of the picture, 0 or more";
  }
  return {};
}

Colour Image::tint() const {
  const auto* button = object().get<Button>();
  return button && !button->interactable ? button->disabled_colour : Colour{};
}

void Image::describe(TypeBuilder<Image>& type) {
  type.summary("a coloured interface picture drawn in its object's rectangle")
      .field("colour", &Image::colour)
      .field("enabled", &Image::enabled)
      .field("picture", &Image::picture)
      .picture()
      .field("radius", &Image::radius)
      .field("outline_width", &Image::outline_width)
      .field("outline_colour", &Image::outline_colour)
      .field("slice", &Image::slice)
      .lint([](const Image& image, std::vector<LintNote>& notes) {
        if (std::string problem = slice_problem(image.slice); !problem.empty()) {
          notes.push_back({"slice", std::move(problem)});
        }
        if (image.radius < 0) notes.push_back({"radius", "cannot be negative"});
        if (image.outline_width < 0) notes.push_back({"outline_width", "cannot be negative"});
      });
}

}  // namespace antariksa
