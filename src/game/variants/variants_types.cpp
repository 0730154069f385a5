/*
 * Makes the types of the fights, generation, paths, props and runners folders known to the Types
 * registry in one call. Classes and structs go through Types::get, whose results are dropped, so
 * the calls are made for their effect alone. Enums go through Types::enumeration with a list of
 * names that carries no numbers, which leaves position as the one link between a name and its
 * value. A few enums also pass EnumRange::Open, which lets a value outside the list stay as a
 * number.
 */
#include "game/game_types.hpp"
#include "game/variants/fights/fight_level_definitions.hpp"
#include "game/variants/fights/fight_levels.hpp"
#include "game/variants/fights/fight_vs_ui.hpp"
#include "game/variants/generation/generator.hpp"
#include "game/variants/generation/level_generator_plugins.hpp"
#include "game/variants/generation/platform_random_generator.hpp"
#include "game/variants/generation/small_generators.hpp"
#include "game/variants/paths/path_movers.hpp"
#include "game/variants/paths/path_progress_provider.hpp"
#include "game/variants/paths/path_snapping.hpp"
#include "game/variants/paths/platforms.hpp"
#include "game/variants/paths/road_surfaces.hpp"
#include "game/variants/props/crate.hpp"
#include "game/variants/props/look_props.hpp"
#include "game/variants/props/motion_props.hpp"
#include "game/variants/props/runner_props.hpp"
#include "game/variants/props/touch_props.hpp"
#include "game/variants/runners/animal_transform_runner.hpp"
#include "game/variants/runners/bee_runner.hpp"
#include "game/variants/runners/bonus_runner_level.hpp"
#include "game/variants/runners/husky_runner.hpp"
#include "game/variants/runners/raised_platform_runner.hpp"

namespace zel::game {

// Takes nothing and returns nothing, so whoever starts the game has to call it before relying on
// these types through the registry. A new type in these folders needs its own line here to be
// registered by this function.
void registerVariantsTypes() {
    Types::get<Generator>();
    Types::get<Validatable>();
    Types::get<LevelGeneratorColorConfig>();
    Types::get<LevelGenerator>();
    // The template argument names one type per call, so the plugins are spelled out one by one;
    // listing the general plugin type does not list the specific ones.
    Types::get<LevelGeneratorPlugin>();
    Types::get<SingleTemplateLevelGeneratorPlugin>();
    Types::get<CarLevelGeneratorPlugin>();
    Types::get<RingLevelGeneratorPlugin>();
    Types::get<FinishRampLevelGeneratorPlugin>();
    Types::get<DominoLevelGeneratorPlugin>();
    Types::get<FanLevelGeneratorPlugin>();
    Types::get<StairsLevelGeneratorPlugin>();
    Types::get<BalancePlatformLevelGeneratorPlugin>();
    Types::get<CarControlGuideLevelGeneratorPlugin>();
    Types::get<SpringPlatformLevelGeneratorPlugin>();
    Types::get<PlatformLevelGeneratorPlugin>();
    Types::get<CollectibleLevelGeneratorPlugin>();
    Types::get<RedObstacleLevelGeneratorPlugin>();
    Types::get<PlatformRandomGenerator>();
    Types::get<CollectibleRandomGenerator>();
    // Registered without EnumRange::Open, unlike the axis enum of the raised platform runner
    // below, although both use the names X, Y and Z. They are separate enums, and a change to one
    // list does not reach the other.
    Types::enumeration<GeneratorAxis>({"X", "Y", "Z"});
    Types::get<GenerateAlongPath>();
    Types::get<GenerateInGrid>();
    Types::get<OffsetPlatforms>();
    Types::get<SpaceOutPlatforms>();
    Types::get<UIGridGenerator>();
    Types::get<RunnerPlatformItemGenerator>();
    Types::get<PoseLevelGenerator>();
    Types::get<PathProgressProvider>();
    Types::get<MoveAlongPath>();
    Types::get<MoveConstantlyAlongPath>();
    Types::get<RollercoasterPath>();
    Types::get<SnapToClosestPathPoint>();
    Types::get<BalanceHingeJoint>();
    Types::get<RoadPathHolder>();
    Types::get<PathOrientationTransformer>();
    Types::get<PathSnappable>();
    Types::get<SnapToPathGenerator>();
    Types::get<PathToolBase>();
    Types::get<RoadBuilderSettings>();
    Types::get<RoadMeshBuilder>();
    Types::get<CurvedRoadMeshBuilder>();
    Types::get<RoadSurfaceDefinition>();
    Types::get<Platform>();
    Types::get<PlatformSteps>();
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
    Types::get<EarWax>();
    Types::get<Pimple>();
    Types::get<PettingHand>();
    Types::get<WetDog>();
    Types::get<CerealBox>();
    Types::get<WeddingVeil>();
    Types::get<HoolaHoop>();
    Types::get<BlurGlasses>();
    Types::get<BikiniGirl>();
    Types::get<StrobeLightEffect>();
    Types::get<BonusRunnerLevel>();
    Types::get<SetAnimalTransformRunnerEnvironment>();
    Types::get<HuskyRunner>();
    Types::get<BeeRunner>();
    Types::get<BeeStingingSequence>();
    // The nested enum and the two nested types are registered under the runner's scope, ahead of
    // the runner itself. Names go by position: counted from zero, None is 0, Water 1, Jump 2 and
    // Wall 3, so a name put in the middle would shift those after it.
    Types::enumeration<AnimalTransformRunner::Terrain>({"None", "Water", "Jump", "Wall"});
    Types::get<AnimalTransformRunner::RunningAnimal>();
    Types::get<AnimalTransformRunner::RunningEnvironment>();
    Types::get<AnimalTransformRunner>();
    // Open, so an axis value outside X, Y and Z is kept as its number.
    Types::enumeration<RaisedPlatformRunnerManager::Axis>({"X", "Y", "Z"}, EnumRange::Open);
    Types::get<RaisedPlatformRunnerManager::Movement>();
    Types::get<RaisedPlatformRunnerManager>();
    // The fights come in three parallel families: this one, the dinos and the monsters. Each has
    // an animal enum with None in front, an open enum of match-ups, a level type and a level
    // definition type, so a further family would need all four.
    Types::enumeration<FightAnimal>({"None", "Deer", "Panther", "Cougar", "Elephant", "Bear", "Wolf"});
    Types::enumeration<FightDinoAnimal>(
        {"None", "TRex", "Brachiosaurus", "Pteranodon", "Triceratops", "Iguanodon", "Velociraptor", "Stegosaurus"});
    Types::enumeration<FightMonsterAnimal>({"None", "Beholder", "Crab", "Warm", "Specter", "Chest", "Rat"});
    // A match-up past the table is kept as its number and fights None against None.
    Types::enumeration<FightAnimalPair>(
        {"DeerVsDeer", "PantherVsCougar", "DeerVsCougar", "ElephantVsDeer", "ElephantVsCougar", "BearVsElephant",
         "BearVsDeer", "BearVsPanther", "DeerVsWolf", "ElephantVsWolf", "WolfVsCougar"},
        EnumRange::Open);
    // Each name joins two entries of the animal list above, and None is in no pair. Counted from
    // zero, TRexVsBrachiosaurus is 0 and TRexVsIguanodon 9; a stored 10 lies past the table and
    // stays 10 because the range is open. Add new pairs at the end, or the numbers of later ones
    // move.
    Types::enumeration<FightDinoAnimalPair>(
        {"TRexVsBrachiosaurus", "PteranodonVsTriceratops", "IguanodonVsVelociraptor", "TRexVsVelociraptor",
         "TRexVsStegosaurus", "BrachiosaurusVsTriceratops", "StegosaurusVsPteranodon", "TRexVsPteranodon",
         "IguanodonVsStegosaurus", "TRexVsIguanodon"},
        EnumRange::Open);
    // Seven pairs, 0 to 6 counted from zero, with the same open range as the other two match-up
    // tables.
    Types::enumeration<FightMonsterAnimalPair>(
        {"BeholderVsCrab", "SpecterVsCrab", "SpecterVsWarm", "RatVsWarm", "RatVsChest", "BeholderVsChest", "RatVsCrab"},
        EnumRange::Open);
    Types::get<FightLevel>();
    Types::get<DinoFightLevel>();
    Types::get<MonsterFightLevel>();
    Types::get<FightLevelDefinition>();
    Types::get<DinoFightLevelDefinition>();
    Types::get<MonsterFightLevelDefinition>();
    // The two fight UI types are registered once, with no dino or monster counterpart here.
    Types::get<FightVsUI>();
    Types::get<ShowFightUI>();
}

}  // namespace zel::game
