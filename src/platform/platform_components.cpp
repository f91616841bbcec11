#include "platform/platform_components.hpp"

#include "platform/camera.hpp"
#include "platform/hit_area.hpp"
#include "platform/registry.hpp"
#include "platform/ui_rect.hpp"

namespace antariksa {

void register_platform_components(Registry& registry) {
  registry.add<Camera>("camera");
  registry.add<BoxArea>("box_area");
  registry.add<CircleArea>("circle_area");
  registry.add<UiRect>("rect");
}

}  // namespace antariksa
