// What the drawing fuzzers share: a scene opened in an engine, one frame run, and what its
// camera shows drawn offscreen at a small size.
#pragma once

#include <memory>

#include "app/components.hpp"
#include "backends/sdl/offscreen.hpp"
#include "platform/data/scene_file.hpp"
#include "platform/engine.hpp"
#include "platform/media/draw_list.hpp"

namespace antariksa {

inline void draw_scene_offscreen(Engine& engine, std::shared_ptr<const SceneDocument> scene) {
  register_components(engine.registry());
  engine.screen() = {64, 48};
  engine.register_scene(scene->name, [scene](Engine& target) { return build_scene(target, *scene); });
  if (!engine.open_scene(scene->name)) return;
  engine.step(1.0f / 60);
  DrawList list;
  build_draw_list(engine, list);
  OffscreenRenderer renderer(list.width, list.height);
  if (renderer.ready()) renderer.draw(list);
}

}  // namespace antariksa
