/*
 * Ties the engine's component types to the text names they are registered under, by one call per
 * type on a registry that the caller passes in and owns.
 */
#include "platform/data/platform_components.hpp"

#include "platform/media/animation_clip.hpp"
#include "platform/media/animator.hpp"
#include "platform/media/audio_source.hpp"
#include "platform/toolkit/button.hpp"
#include "platform/media/camera.hpp"
#include "platform/input/hit_area.hpp"
#include "platform/toolkit/image.hpp"
#include "platform/toolkit/input_field.hpp"
#include "platform/media/line.hpp"
#include "platform/media/mesh.hpp"
#include "platform/declare/registry.hpp"
#include "platform/toolkit/scroll_view.hpp"
#include "platform/media/sprite.hpp"
#include "platform/toolkit/text.hpp"
#include "platform/toolkit/ui_events.hpp"
#include "platform/toolkit/ui_rect.hpp"
#include "platform/toolkit/vertical_layout.hpp"

namespace antariksa {

// Keeps no state of its own, so each registry needs its own call. A new component needs its header
// included above, since add is instantiated with the type itself, and a name not yet in this list.
void register_platform_components(Registry& registry) {
  registry.add<Camera>("camera");
  registry.add<BoxArea>("box_area");
  registry.add<CircleArea>("circle_area");
  // The one name that is not its type's in snake case: "rect", not "ui_rect", whereas UiEvents
  // below keeps its prefix.
  registry.add<UiRect>("rect");
  registry.add<AudioSource>("audio_source");
  registry.add<Button>("button");
  registry.add<Image>("image");
  registry.add<Text>("text");
  registry.add<RichText>("rich_text");
  registry.add<InputField>("input_field");
  registry.add<AdvancedInputField>("advanced_input_field");
  registry.add<UiEvents>("ui_events");
  // One word, as the type has a single capital; ScrollView gives "scroll_view".
  registry.add<Scrollbar>("scrollbar");
  registry.add<ScrollView>("scroll_view");
  registry.add<Animator>("animator");
  registry.add<AnimationClip>("animation_clip");
  registry.add<Line>("line");
  registry.add<Sprite>("sprite");
  registry.add<Mesh>("mesh");
  registry.add<VerticalLayout>("vertical_layout");
}

}  // namespace antariksa
