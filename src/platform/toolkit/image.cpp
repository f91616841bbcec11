#include "platform/toolkit/image.hpp"

#include "platform/data/registry.hpp"

namespace antariksa {

void Image::describe(TypeBuilder<Image>& type) {
  type.summary("a coloured interface picture drawn in its object's rectangle")
      .field("colour", &Image::colour)
      .field("enabled", &Image::enabled)
      .field("picture", &Image::picture);
}

}  // namespace antariksa
