#pragma once
// The farm: a small idle game played inside one pack level. Its pack has one
// level and never completes; a button on the store opens it under a circle
// cover, and the farm's own overlay leaves it for the regular level at the
// saved index. The level's root finds the areas whose saved models are shown,
// islands announce themselves to the customers, and gates hold zones shut
// until the player has reached a regular level.

#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"
#include "game/idle/model_holders.hpp"
#include "game/meta/packs/special_level_pack_manager.hpp"
#include "game/scripting/layout/orientation.hpp"

namespace zel {
class Button;
}

namespace zel::game {

class IdleCharacter;
class IdleCustomerManager;
class IdleArcadeIsland;
class IdleArcadeIslandItemModel;
class UICircleTransition;

/// The farm's pack: one level, entered from its button and left by the overlay's back action.
class IdleArcadeManager : public SpecialLevelPackManager {
public:
    static void describe(TypeBuilder<IdleArcadeManager>& type);
    static inline Ref<IdleArcadeManager> Instance;

    Ref<UICircleTransition> transitionTemplate;  ///< The cover that opens onto the farmer.

    /// Enters the farm: its first level under a circle cover, without an ad.
    using SpecialLevelPackManager::loadLevel;
    void loadLevel();
    void initializeDefinitions() override;

protected:
    void onCreate() override;
};

/// The button that opens the farm; shows the pack's badge.
class IdleArcadeButton : public Script {
public:
    static void describe(TypeBuilder<IdleArcadeButton>& type);
    Ref<Button> button;
    Ref<Object> exclamationMark;

    void handleIdleArcadeButtonClick();
    bool canShowIdleArcade() const { return true; }

private:
    void onFirstFrame() override;
};

/// On the root of the farm level, beside its `Level`.
class IdleArcadeLevel : public Script {
public:
    static void describe(TypeBuilder<IdleArcadeLevel>& type);
    static constexpr int HOLDER_SEARCH_DEPTH = 30;
    Ref<IdleCharacter> player;
    Ref<IdleCustomerManager> customerManager;

    void handleIslandBecameVisible(IdleArcadeIsland& island);

private:
    void onFirstFrame() override;
};

/// An island that is bought like any item and brings customers once shown.
class IdleArcadeIsland : public PurchasableItem {
public:
    static void describe(TypeBuilder<IdleArcadeIsland>& type);
    Ref<IdleArcadeIslandItemModel> islandModel;  ///< The model as an island's; none for another kind.
    Ref<IdleArcadeLevel> idleArcadeLevel;

    int getCustomerCapacity() const;

protected:
    void onFirstFrame() override;
};

/// Holds what lies below it shut until the player has reached a regular level.
class LevelGate : public Script {
public:
    static void describe(TypeBuilder<LevelGate>& type);
    int requiredLevelIndex = 0;  ///< 1-based regular level index.

    virtual bool canPass() const;

private:
    void onFirstFrame() override;
};

/// Leaves the farm `delay` seconds after it first runs.
class ExitIdleArcadeLevel : public Script {
public:
    static void describe(TypeBuilder<ExitIdleArcadeLevel>& type);
    float delay = 0;

private:
    void onFirstFrame() override { start(doExit()); }
    Routine doExit();
};

/// The farm's own overlay: its back button leaves the farm.
class IdleArcadeGameplayUI : public Script {
public:
    static void describe(TypeBuilder<IdleArcadeGameplayUI>& type);
    Ref<UICircleTransition> transitionTemplate;  ///< The cover that closes onto the farmer's head.

    void handleBackButtonClick();
};

/// Gives the circle cover the farmer of the loaded farm level.
class IdleCharacterTransformProvider : public TransformProvider {
public:
    static void describe(TypeBuilder<IdleCharacterTransformProvider>&) {}
    Transform* getTransform() override;
};

}  // namespace zel::game
