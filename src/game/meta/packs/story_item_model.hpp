#pragma once
// One item of the story pack: what it costs, which story level it belongs to,
// and the run-time marks of buying it and of showing its reveal once.

#include "engine/assets/data_asset.hpp"
#include "engine/canvas/sprite.hpp"
#include "engine/scene/object.hpp"

#include <string>

namespace zel::game {

class StoryItemModel : public DataAsset {
public:
    static void describe(TypeBuilder<StoryItemModel>& type);

    std::string itemId;  ///< Unique; part of the item's stored keys.
    std::string itemDisplayName;
    Ref<Sprite> itemUIImage;
    Ref<Object> itemTemplate;  ///< What the buy button shows once the item is owned.
    int itemPrice = 0;         ///< Coins.
    int levelIndex = 0;        ///< 1-based story level the item belongs to.

    int OverrideItemPrice = 0;  ///< Run-time; above 0 it replaces `itemPrice`.
    bool DidPurchaseItem = false;
    bool DidDisplayItem = false;  ///< Run-time; the owned item's reveal has been shown.

    const std::string& ItemId() const { return itemId; }
    const std::string& ItemDisplayName() const { return itemDisplayName; }
    Sprite* ItemUIImage() const { return itemUIImage.get(); }
    Object* ItemTemplate() const { return itemTemplate.get(); }
    int LevelIndex() const { return levelIndex; }
    int ItemPrice() const { return OverrideItemPrice > 0 ? OverrideItemPrice : itemPrice; }

    virtual bool wasRvWatched();
    virtual void markRvWatched();
    std::string getRvWatchedPersistenceConfigKey() const { return "StoryItemRv" + itemId; }
};

}  // namespace zel::game
