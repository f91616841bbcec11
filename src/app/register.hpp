// Registers the component types of src/app/ with the engine's registry.
#pragma once

namespace antariksa {

class Registry;

void register_app(Registry& registry);

}  // namespace antariksa
