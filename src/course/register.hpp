// Registers the component types of src/course/ with the engine's registry.
#pragma once

namespace antariksa {

class Registry;

void register_course(Registry& registry);

}  // namespace antariksa
