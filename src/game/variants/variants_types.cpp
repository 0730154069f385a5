#include "game/game_types.hpp"
#include "game/variants/fights/fight_level_definitions.hpp"
#include "game/variants/generation/generator.hpp"
#include "game/variants/paths/path_progress_provider.hpp"
#include "game/variants/props/crate.hpp"
#include "game/variants/props/runner_props.hpp"
#include "game/variants/runners/bonus_runner_level.hpp"

namespace zel::game {

void registerVariantsTypes() {
    Types::get<Generator>();
    Types::get<Validatable>();
    Types::get<PathProgressProvider>();
    Types::get<Crate>();
    Types::get<PerpetuallyMovingObjects>();
    Types::get<BrickWall>();
    Types::get<Wall>();
    Types::get<BouncyObstacle>();
    Types::get<HurtSphere>();
    Types::get<TossACoin>();
    Types::get<DisableSceneObjectsIfLevelShouldBeEasy>();
    Types::get<AttackingAnimal>();
    Types::get<AnimalTag>();
    Types::get<BonusRunnerLevel>();
    Types::get<DinoFightLevelDefinition>();
    Types::get<MonsterFightLevelDefinition>();
}

}  // namespace zel::game
