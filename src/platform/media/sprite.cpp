/*
 * Gives a type builder the sprite's summary and its four public fields by name; the picture lookup
 * stays out of it.
 */
#include "platform/media/sprite.hpp"

#include "platform/declare/registry.hpp"

namespace antariksa {

void Sprite::describe(TypeBuilder<Sprite>& type) {
  type.summary("a coloured picture drawn in the world around its object")
      .field("picture", &Sprite::picture)
      .picture()
      .field("colour", &Sprite::colour)
      .field("enabled", &Sprite::enabled)
      .field("size", &Sprite::size);
}

}  // namespace antariksa
