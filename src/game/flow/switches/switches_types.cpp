#include "engine/scene/world.hpp"
#include "game/flow/persistence/persisted_flags.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/game_types.hpp"

namespace zel::game {

void registerSwitchesTypes() {
    Types::get<FeatureFlags>();
    Types::get<PersistedFlagSceneObjectSelector>();
    Types::get<PersistedFlagTrigger>();
    Types::get<TransientFlagTrigger>();
    World::onReset([] {
        FeatureFlags::Instance = nullptr;
        TransientFlagTrigger::flags.clear();
    });
}

}  // namespace zel::game
