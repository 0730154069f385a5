/*
 * Makes the store's components, pages and data types known to the type system, one request per
 * type, and keeps the store's static state from carrying over between worlds. That state is the
 * yoga animal in focus, the care-centre dog flag and the reward manager instance. The first call
 * to the one function here also installs the hook that clears them whenever the world resets.
 */
#include "engine/scene/world.hpp"
#include "game/game_types.hpp"
#include "game/meta/store/store_panels.hpp"
#include "game/meta/store/ui_store.hpp"
#include "game/meta/store/vip_rewards.hpp"
#include "game/meta/store/vip_store_page.hpp"

namespace zel::game {

void registerStoreTypes() {
    // A function-local static runs its initialiser once, so calling this function again adds no
    // second hook.
    static bool resets = [] {
        World::onReset([] {
            YogaPanel::yogaTypeInFocus = YogaType::Cat;
            CareCenterStorePanel::autoselectDog = false;
            RewardManager::Instance = nullptr;
        });
        return true;
    }();
    (void)resets;
    Types::enumeration<UIStoreButton::StoreButtonState>(
        {"AvailableAndSelected", "AvailableAndUnselected", "AvailableAndGrayedOut", "Unavailable"});
    Types::get<UIStore::StorePanelDefinition>();
    Types::get<UIStore>();
    Types::get<RewardScene>();
    Types::get<UIStoreButton>();
    Types::get<StoreButton>();
    Types::get<StorePanelBg>();
    Types::get<UIStorePanel>();
    Types::get<UnarySpecialLevelPackStorePanel>();
    Types::get<TernarySpecialLevelPackStorePanel>();
    Types::get<YogaPanel>();
    Types::get<GoatStorePanel>();
    Types::get<CatStorePanel>();
    Types::get<DogStorePanel>();
    Types::get<VIPStorePanel>();
    Types::get<CareCenterStorePanel>();
    Types::get<DinoStorePanel>();
    Types::get<MonsterStorePanel>();
    Types::get<PoleDancingStorePanel>();
    Types::get<CoupleDancingStorePanel>();
    Types::get<LovePosesStorePanel>();
    Types::get<RewardDefinition>();
    Types::get<RewardManager>();
    Types::get<VIPRewardUI>();
    Types::get<DeprecatedVIPStorePanel>();
    Types::get<UIReward>();
}

}  // namespace zel::game
