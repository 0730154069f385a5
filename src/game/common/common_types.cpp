/*
 * Goes through the flag, vector, event and mesh helper types one by one with `Types`, names the
 * comparison signs, and ties the run-wide flags to the world's reset.
 */
#include "engine/scene/world.hpp"
#include "game/common/persistence/persisted_flags.hpp"
#include "game/common/util/editor_holders.hpp"
#include "game/common/util/utils.hpp"
#include "game/common/util/value_events.hpp"
#include "game/game_types.hpp"

namespace zel::game {

void registerCommonTypes() {
    Types::get<FlagComponent>();
    Types::get<FlagEventTrigger>();
    Types::get<PersistedFlagSceneObjectSelector>();
    Types::get<PersistedFlagTrigger>();
    Types::get<TransientFlagTrigger>();
    Types::get<FlagsVector3>();
    Types::get<RangedVector3>();
    Types::get<ClampFloatEvent>();
    Types::get<BreakDownBoolEvent>();
    Types::get<Vector3List>();
    Types::get<PreSlicedMeshBuilder>();
    Types::get<LimitToRadius>();
    Types::enumeration<ArithmeticComparisonSign>(
        {"Equal", "GreaterThan", "GreaterThanOrEqual", "LessThan", "LessThanOrEqual"});
    // The map is static and would otherwise outlive the world; once cleared, a key reads as its
    // component's default again.
    World::onReset([] { TransientFlagTrigger::flags.clear(); });
}

}  // namespace zel::game
