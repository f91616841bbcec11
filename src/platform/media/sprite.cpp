#include "platform/media/sprite.hpp"

#include "platform/data/registry.hpp"

namespace antariksa {

void Sprite::describe(TypeBuilder<Sprite>& type) {
  type.field("picture", &Sprite::picture)
      .field("colour", &Sprite::colour)
      .field("enabled", &Sprite::enabled)
      .field("size", &Sprite::size);
}

}  // namespace antariksa
