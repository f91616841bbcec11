// Registers the engine's own component types.
#pragma once

namespace antariksa {

class Registry;

void register_platform_components(Registry& registry);

}  // namespace antariksa
