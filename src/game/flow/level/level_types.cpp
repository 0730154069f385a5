/*
 * Registers the level types and the feeling names with the engine's type registry in one call.
 */
#include "game/flow/level/level.hpp"
#include "game/flow/level/level_components.hpp"
#include "game/game_types.hpp"

namespace zel::game {

void registerLevelTypes() {
    // The list carries no numbers, so each name is tied to its value by position; inserting one in
    // the middle shifts those after it.
    Types::enumeration<FeelingTag::Feeling>({"Custom", "Nature", "Fun", "Sad", "Danger", "Fight", "Funny", "Empowering",
                                             "Jungle", "RainWithThunder", "Story", "MagicFight"});
    Types::get<Level>();
    Types::get<LevelWithLongInitialization>();
    Types::get<FeelingTag>();
    Types::get<BlendShapeLevel>();
    Types::get<LoadScene>();
    Types::get<TimeScaleController>();
    Types::get<SetLevelParent>();
    Types::get<LevelIndexPanel>();
    Types::get<ABConditionalLevelThumbnail>();
    Types::get<ChangeHeartsIntoSmileysFeatureFlag>();
}

}  // namespace zel::game
