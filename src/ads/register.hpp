// Registers the component types of src/ads/ with the engine's registry.
#pragma once

namespace antariksa {

class Registry;

void register_ads(Registry& registry);

}  // namespace antariksa
