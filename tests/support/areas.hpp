// Objects with a hit area, as the input and game tests place them.
#pragma once

#include <string>
#include <utility>

#include "platform/engine.hpp"
#include "platform/input/hit_area.hpp"

namespace antariksa {

// An object at `at`, local to `parent`, with a box area of `size`.
inline Object& box_area_object(Engine& engine, std::string name, Vec3 at, Vec3 size,
                               Object* parent = nullptr) {
  Object& object = engine.create(std::move(name), parent);
  object.set_local_position(at);
  object.add<BoxArea>().size = size;
  return object;
}

// An object at `at`, local to `parent`, with a circle area of `radius`.
inline Object& circle_area_object(Engine& engine, std::string name, Vec3 at, float radius,
                                  Object* parent = nullptr) {
  Object& object = engine.create(std::move(name), parent);
  object.set_local_position(at);
  object.add<CircleArea>().radius = radius;
  return object;
}

}  // namespace antariksa
