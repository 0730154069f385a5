/*
 * Runs Types::get for the types that make up the flow of a level, names the celebration choices,
 * and ties the skill tracker's reset to the world's reset.
 */
#include "engine/scene/world.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/level/level_definition.hpp"
#include "game/flow/level/level_end.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/screens/complete_ui.hpp"
#include "game/flow/screens/gameplay_ui.hpp"
#include "game/flow/screens/transitions.hpp"
#include "game/game_types.hpp"
#include "game/services/analytics/analytics_helper.hpp"

namespace zel::game {

void registerManagerTypes() {
    Types::get<GameManager>();
    Types::get<LevelDefinition>();
    Types::get<LevelDefinitionList>();
    Types::get<ObjectionableContent>();
    Types::get<MoveLevelWhenSztuczka>();
    Types::get<FinishLevel>();
    Types::get<FailLevel>();
    Types::get<LevelCompletionAction>();
    Types::get<LevelCompletionCelebration>();
    Types::enumeration<LevelCompletionCelebration::CelebrationType>({"Normal", "Love", "None"});
    static bool resets = false;
    // The static flag outlives the call, so calling this function again repeats the type lines
    // above but adds no second reset callback.
    if (!resets) {
        resets = true;
        World::onReset([] { PlayerSkillTracker::reset(); });
    }
}

}  // namespace zel::game
