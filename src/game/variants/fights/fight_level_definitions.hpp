#pragma once
// The catalogue entries of the dinosaur and monster fights. The packs start
// their first fight through them; the fights fill in what a fight is.

#include "game/meta/packs/special_level_pack_manager.hpp"

namespace zel::game {

class DinoFightLevelDefinition : public SpecialLevelDefinition {
public:
    static void describe(TypeBuilder<DinoFightLevelDefinition>&) {}
};

class MonsterFightLevelDefinition : public SpecialLevelDefinition {
public:
    static void describe(TypeBuilder<MonsterFightLevelDefinition>&) {}
};

}  // namespace zel::game
