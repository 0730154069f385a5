#pragma once
// The concrete packs of the main scene, one singleton each: VIP, the three yoga
// packs and the care centre (unary); dinosaur and monster fights, pole dancing,
// couple dancing and love poses (ternary).

#include "game/meta/packs/pack_kinds.hpp"
#include "game/meta/packs/special_level_ad.hpp"

namespace zel::game {

class DinoFightLevelDefinition;
class MonsterFightLevelDefinition;

class VIPLevelPackManager : public UnarySpecialLevelPackManager {
public:
    static void describe(TypeBuilder<VIPLevelPackManager>&) {}
    static inline Ref<VIPLevelPackManager> Instance;

protected:
    void onCreate() override;
};

class GoatLevelPackManager : public UnarySpecialLevelPackManager {
public:
    static void describe(TypeBuilder<GoatLevelPackManager>&) {}
    static inline Ref<GoatLevelPackManager> Instance;
    /// The first time the pack may show, the store's yoga page turns to the goat.
    bool markAllowShowingInStore() override;

protected:
    void onCreate() override;
};

class CatLevelPackManager : public UnarySpecialLevelPackManager {
public:
    static void describe(TypeBuilder<CatLevelPackManager>&) {}
    static inline Ref<CatLevelPackManager> Instance;
    bool markAllowShowingInStore() override;

protected:
    void onCreate() override;
};

class DogLevelPackManager : public UnarySpecialLevelPackManager {
public:
    static void describe(TypeBuilder<DogLevelPackManager>&) {}
    static inline Ref<DogLevelPackManager> Instance;
    bool markAllowShowingInStore() override;

protected:
    void onCreate() override;
};

class CareCenterLevelPackManager : public UnarySpecialLevelPackManager {
public:
    static void describe(TypeBuilder<CareCenterLevelPackManager>&) {}
    static inline Ref<CareCenterLevelPackManager> Instance;

protected:
    void onCreate() override;
};

class DinosLevelPackManager : public TernarySpecialLevelPackManager {
public:
    static void describe(TypeBuilder<DinosLevelPackManager>& type);
    static inline Ref<DinosLevelPackManager> Instance;
    Ref<DinoFightLevelDefinition> dinoLevelDefinition;
    /// Starts the first fight, whose leaving badges the pack and opens its advert.
    void loadFirstDinoLevel();

protected:
    void onCreate() override;
};

class MonstersLevelPackManager : public TernarySpecialLevelPackManager {
public:
    static void describe(TypeBuilder<MonstersLevelPackManager>& type);
    static inline Ref<MonstersLevelPackManager> Instance;
    Ref<MonsterFightLevelDefinition> monsterLevelDefinition;
    void loadFirstMonsterLevel();
    /// With the monsters among the regular levels, their progression only counts along.
    bool isPackPartOfRegularLevel() override;

protected:
    void onCreate() override;
};

class PoleDancingLevelPackManager : public TernarySpecialLevelPackManager {
public:
    static void describe(TypeBuilder<PoleDancingLevelPackManager>&) {}
    static inline Ref<PoleDancingLevelPackManager> Instance;

protected:
    void onCreate() override;
};

class CoupleDancingLevelPackManager : public TernarySpecialLevelPackManager {
public:
    static void describe(TypeBuilder<CoupleDancingLevelPackManager>&) {}
    static inline Ref<CoupleDancingLevelPackManager> Instance;

protected:
    void onCreate() override;
    void onFirstFrame() override { TernarySpecialLevelPackManager::onFirstFrame(); }
};

class LovePosesLevelPackManager : public TernarySpecialLevelPackManager {
public:
    static void describe(TypeBuilder<LovePosesLevelPackManager>& type);
    static inline Ref<LovePosesLevelPackManager> Instance;
    static constexpr const char* SHOULD_USE_MILD_LOVE_POSES_CONFIG = "shouldUseMildLovePoses";

    Ref<LevelDefinitionList> regularLevelDefinitionList;
    Ref<LevelDefinitionList> mildAlternateLevelDefinitionList;

    /// Always false in this game.
    static bool shouldUseMildLovePoses() { return false; }
    /// Rebuilds the pack on the mild list, once; nothing reads the choice back at launch.
    void forceEnableMildLovePoses();
    void cancelMildLovePoses();

protected:
    void onCreate() override;
};

/// The first fight of a fight pack: `Pack` is the dinosaur or monster manager.
class FirstFight {
public:
    static void load(TernarySpecialLevelPackManager& pack, SpecialLevelDefinition* fight, SpecialLevelAd advert);
};

}  // namespace zel::game
