// Registers the component types of src/ui/ with the engine's registry.
#pragma once

namespace antariksa {

class Registry;

void register_ui(Registry& registry);

}  // namespace antariksa
