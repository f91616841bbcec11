// Registers every component of the application with the engine's registry. The engine
// registers its own types itself.
#pragma once

namespace antariksa {

class Registry;

void register_components(Registry& registry);

}  // namespace antariksa
