// Registers the component types of src/games/ with the engine's registry.
#pragma once

namespace antariksa {

class Registry;

void register_games(Registry& registry);

}  // namespace antariksa
