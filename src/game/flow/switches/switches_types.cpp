/*
 * Registers the FeatureFlags type and clears its shared instance when the world resets.
 */
#include "engine/scene/world.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/game_types.hpp"

namespace zel::game {

void registerSwitchesTypes() {
    Types::get<FeatureFlags>();
    World::onReset([] { FeatureFlags::Instance = nullptr; });
}

}  // namespace zel::game
