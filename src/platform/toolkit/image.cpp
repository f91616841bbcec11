#include "platform/toolkit/image.hpp"

#include "platform/declare/registry.hpp"

namespace antariksa {

void Image::describe(TypeBuilder<Image>& type) {
  type.summary("a coloured interface picture drawn in its object's rectangle")
      .field("colour", &Image::colour)
      .field("enabled", &Image::enabled)
      .field("picture", &Image::picture)
      .lint([](const Image& image, std::vector<LintNote>& notes) {
        if (std::string problem = unknown_picture(image.picture); !problem.empty()) {
          notes.push_back({"picture", std::move(problem)});
        }
      });
}

}  // namespace antariksa
