/*
 * Registers a story item's fields and operations by name, and reads and writes one stored yes/no
 * mark per item under a key made from its id.
 */
#include "game/meta/packs/story_item_model.hpp"

#include "engine/preferences/preferences.hpp"
#include "game/common/persistence/persistence_utils.hpp"

namespace zel::game {

void StoryItemModel::describe(TypeBuilder<StoryItemModel>& type) {
    type.field("itemId", &StoryItemModel::itemId)
        .field("itemDisplayName", &StoryItemModel::itemDisplayName)
        .field("itemUIImage", &StoryItemModel::itemUIImage)
        .field("itemTemplate", &StoryItemModel::itemTemplate)
        .field("itemPrice", &StoryItemModel::itemPrice)
        .field("levelIndex", &StoryItemModel::levelIndex)
        .field("OverrideItemPrice", &StoryItemModel::OverrideItemPrice)
        .field("DidPurchaseItem", &StoryItemModel::DidPurchaseItem)
        .field("DidDisplayItem", &StoryItemModel::DidDisplayItem)
        .operation("ItemId", &StoryItemModel::ItemId)
        .operation("ItemDisplayName", &StoryItemModel::ItemDisplayName)
        .operation("LevelIndex", &StoryItemModel::LevelIndex)
        .operation("ItemPrice", &StoryItemModel::ItemPrice)
        .operation("wasRvWatched", &StoryItemModel::wasRvWatched)
        .operation("markRvWatched", &StoryItemModel::markRvWatched);
}

// An item never marked reads as false. The key follows the id, so item "lamp" uses
// "StoryItemRvlamp"; changing an id leaves its old mark behind.
bool StoryItemModel::wasRvWatched() { return PersistenceUtils::getBool(getRvWatchedPersistenceConfigKey(), false); }

void StoryItemModel::markRvWatched() {
    PersistenceUtils::setBool(getRvWatchedPersistenceConfigKey(), true);
    // Saved at once, so the mark does not wait for some later save to be kept.
    Preferences::save();
}

}  // namespace zel::game
