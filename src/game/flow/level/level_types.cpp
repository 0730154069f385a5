#include "game/flow/level/level.hpp"
#include "game/game_types.hpp"

namespace zel::game {

void registerLevelTypes() {
    Types::enumeration<FeelingTag::Feeling>({"Custom", "Nature", "Fun", "Sad", "Danger", "Fight", "Funny", "Empowering",
                                             "Jungle", "RainWithThunder", "Story", "MagicFight"});
    Types::get<Level>();
    Types::get<LevelWithLongInitialization>();
    Types::get<FeelingTag>();
    Types::get<BlendShapeLevel>();
}

}  // namespace zel::game
