// Registers the component types of src/lesson/ with the engine's registry.
#pragma once

namespace antariksa {

class Registry;

void register_lesson(Registry& registry);

}  // namespace antariksa
