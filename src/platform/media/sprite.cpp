#include "platform/media/sprite.hpp"

#include "platform/declare/registry.hpp"

namespace antariksa {

void Sprite::describe(TypeBuilder<Sprite>& type) {
  type.summary("a coloured picture drawn in the world around its object")
      .field("picture", &Sprite::picture)
      .field("colour", &Sprite::colour)
      .field("enabled", &Sprite::enabled)
      .field("size", &Sprite::size)
      .lint([](const Sprite& sprite, std::vector<LintNote>& notes) {
        if (std::string problem = unknown_picture(sprite.picture); !problem.empty()) {
          notes.push_back({"picture", std::move(problem)});
        }
      });
}

}  // namespace antariksa
