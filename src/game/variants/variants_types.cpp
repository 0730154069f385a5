#include "game/game_types.hpp"
#include "game/variants/fights/fight_level_definitions.hpp"
#include "game/variants/fights/fight_levels.hpp"
#include "game/variants/fights/fight_vs_ui.hpp"
#include "game/variants/generation/generator.hpp"
#include "game/variants/paths/path_progress_provider.hpp"
#include "game/variants/props/crate.hpp"
#include "game/variants/runners/bonus_runner_level.hpp"

namespace zel::game {

void registerVariantsTypes() {
    Types::get<Generator>();
    Types::get<Validatable>();
    Types::get<PathProgressProvider>();
    Types::get<Crate>();
    Types::get<BonusRunnerLevel>();
    Types::enumeration<FightAnimal>({"None", "Deer", "Panther", "Cougar", "Elephant", "Bear", "Wolf"});
    Types::enumeration<FightDinoAnimal>(
        {"None", "TRex", "Brachiosaurus", "Pteranodon", "Triceratops", "Iguanodon", "Velociraptor", "Stegosaurus"});
    Types::enumeration<FightMonsterAnimal>({"None", "Beholder", "Crab", "Warm", "Specter", "Chest", "Rat"});
    // A match-up past the table is kept as its number and fights None against None.
    Types::enumeration<FightAnimalPair>(
        {"DeerVsDeer", "PantherVsCougar", "DeerVsCougar", "ElephantVsDeer", "ElephantVsCougar", "BearVsElephant",
         "BearVsDeer", "BearVsPanther", "DeerVsWolf", "ElephantVsWolf", "WolfVsCougar"},
        EnumRange::Open);
    Types::enumeration<FightDinoAnimalPair>(
        {"TRexVsBrachiosaurus", "PteranodonVsTriceratops", "IguanodonVsVelociraptor", "TRexVsVelociraptor",
         "TRexVsStegosaurus", "BrachiosaurusVsTriceratops", "StegosaurusVsPteranodon", "TRexVsPteranodon",
         "IguanodonVsStegosaurus", "TRexVsIguanodon"},
        EnumRange::Open);
    Types::enumeration<FightMonsterAnimalPair>(
        {"BeholderVsCrab", "SpecterVsCrab", "SpecterVsWarm", "RatVsWarm", "RatVsChest", "BeholderVsChest", "RatVsCrab"},
        EnumRange::Open);
    Types::get<FightLevel>();
    Types::get<DinoFightLevel>();
    Types::get<MonsterFightLevel>();
    Types::get<FightLevelDefinition>();
    Types::get<DinoFightLevelDefinition>();
    Types::get<MonsterFightLevelDefinition>();
    Types::get<FightVsUI>();
    Types::get<ShowFightUI>();
}

}  // namespace zel::game
