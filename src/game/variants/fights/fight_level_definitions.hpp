#pragma once
// The catalogue entries of fights: each names one match-up, writes it into the
// new level and makes a restart reload the same fight. The dinosaur and monster
// entries are pack levels; they may advertise their pack when left, or send
// the player to its store page.

#include "game/meta/packs/special_level_pack_manager.hpp"
#include "game/variants/fights/fight_animals.hpp"

namespace zel::game {

class FightLevelDefinition : public LevelDefinition {
public:
    static void describe(TypeBuilder<FightLevelDefinition>& type);
    FightAnimalPair animals = FightAnimalPair::DeerVsDeer;

    void handleLevelInstanceCreated(Level& instance) override;
};

class DinoFightLevelDefinition : public SpecialLevelDefinition {
public:
    static void describe(TypeBuilder<DinoFightLevelDefinition>& type);
    FightDinoAnimalPair animals = FightDinoAnimalPair::TRexVsBrachiosaurus;
    bool advertiseAtCompletion = false;  ///< Leaving the level advertises the pack; excludes the store callbacks.

    void handleLevelInstanceCreated(Level& instance) override;
};

class MonsterFightLevelDefinition : public SpecialLevelDefinition {
public:
    static void describe(TypeBuilder<MonsterFightLevelDefinition>& type);
    FightMonsterAnimalPair animals = FightMonsterAnimalPair::BeholderVsCrab;
    bool advertiseAtCompletion = false;

    void handleLevelInstanceCreated(Level& instance) override;
};

/// A restart of the level reloads `definition` under a cover, without an ad.
void reloadFightOnRestart(Level& instance, LevelDefinition& definition);

}  // namespace zel::game
