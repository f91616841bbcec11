/*
 * Enters the platform's own component types into a registry, each under a text name. `Object::add`
 * asks the engine's registry for a component's type at the moment it is attached and does not ask
 * again, so that registry has to be filled before objects receive these components.
 */
#include "platform/platform_components.hpp"

#include "platform/animator.hpp"
#include "platform/audio_source.hpp"
#include "platform/button.hpp"
#include "platform/camera.hpp"
#include "platform/hit_area.hpp"
#include "platform/image.hpp"
#include "platform/input_field.hpp"
#include "platform/line.hpp"
#include "platform/registry.hpp"
#include "platform/scroll_view.hpp"
#include "platform/sprite.hpp"
#include "platform/text.hpp"
#include "platform/ui_events.hpp"
#include "platform/ui_rect.hpp"

namespace antariksa {

void register_platform_components(Registry& registry) {
  registry.add<Camera>("camera");
  registry.add<BoxArea>("box_area");
  registry.add<CircleArea>("circle_area");
  // A name need not follow its class: `UiRect` is found as "rect".
  registry.add<UiRect>("rect");
  registry.add<AudioSource>("audio_source");
  registry.add<Button>("button");
  registry.add<Image>("image");
  registry.add<Text>("text");
  registry.add<RichText>("rich_text");
  registry.add<InputField>("input_field");
  registry.add<AdvancedInputField>("advanced_input_field");
  registry.add<UiEvents>("ui_events");
  registry.add<Scrollbar>("scrollbar");
  registry.add<ScrollView>("scroll_view");
  registry.add<Animator>("animator");
  registry.add<Line>("line");
  registry.add<Sprite>("sprite");
}

}  // namespace antariksa
