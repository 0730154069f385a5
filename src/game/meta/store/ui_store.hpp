#pragma once
// The level-pack store screen as the rest of the game opens it: the page to show
// and whether that page presses its claim once. The pages themselves, and the
// yoga and care-centre choices that openers set before the store exists, live
// with the store.

#include "game/flow/screens/ui_manager.hpp"
#include "game/meta/packs/level_pack_selection.hpp"
#include "game/meta/packs/yoga_type.hpp"

namespace zel::game {

class UIStore : public UIManager {
public:
    static void describe(TypeBuilder<UIStore>& type);
    using LevelPackSelection = zel::game::LevelPackSelection;

    LevelPackSelection levelPackSelection = LevelPackSelection::VIP;  ///< Set by the opener after creation.
    bool autoClickClaimButtonOnStart = false;  ///< The page presses its claim once when it opens.
};

/// Marks the root of a reward's preview template: progression models, adverts and the store show it.
class RewardScene : public Script {
public:
    static void describe(TypeBuilder<RewardScene>&) {}
};

/// The store's page of the three yoga packs.
class YogaPanel : public Script {
public:
    static void describe(TypeBuilder<YogaPanel>& type);
    using YogaType = zel::game::YogaType;
    using ChallengeType = zel::game::ChallengeType;

    /// The animal the page shows; the yoga packs set it when they first become visible. Reset with the world.
    static inline YogaType yogaTypeInFocus = YogaType::Cat;
};

/// The store's care-centre page.
class CareCenterStorePanel : public Script {
public:
    static void describe(TypeBuilder<CareCenterStorePanel>& type);
    /// The dog side opens first; set by the care-centre adverts. Reset with the world.
    static inline bool autoselectDog = false;
};

}  // namespace zel::game
