#pragma once
// The story: a ternary pack whose levels tell one story, each chapter opened by
// buying its story items with coins. The catalogue of items, the pack manager
// and the small components a story level template carries.

#include "engine/assets/data_asset.hpp"
#include "game/meta/packs/pack_kinds.hpp"
#include "game/meta/packs/story_item_model.hpp"
#include "game/scripting/layout/orientation.hpp"

#include <string>
#include <vector>

namespace zel::game {

class CurrencyController;
class CutScene;
class StoryCanvas;
class StoryHusky;
class SpecialAdProgressionItemModel;

/// The story items, sorted by chapter and price, with whether each is owned.
class AllItemsController : public DataAsset {
public:
    static void describe(TypeBuilder<AllItemsController>& type);
    static constexpr const char* ITEM_ID_PREFIX = "StoryItem_";

    std::vector<Ref<StoryItemModel>> allItems;
    Ref<CurrencyController> currencyController;
    std::vector<std::string> itemIds;  ///< In sorted order.

    const std::vector<Ref<StoryItemModel>>& AllItems() const { return allItems; }
    /// Sorts the items and reads which are owned.
    void InitializeModel();
    /// Buys the item when the coins cover it and it is not owned yet; false otherwise (also for an unknown id).
    bool TryPurchaseItem(const std::string& itemId);
    StoryItemModel* GetItemById(const std::string& itemId) const;
};

/// The story pack of the main scene.
class LoveStoryLevelPackManager : public TernarySpecialLevelPackManager {
public:
    static void describe(TypeBuilder<LoveStoryLevelPackManager>& type);
    static constexpr const char* HIGHEST_ACCESSIBLE_LEVEL_INDEX_DURING_LAST_VISIT_CONFIG = "LoveStoryLastLevelIndex";
    static inline Ref<LoveStoryLevelPackManager> Instance;

    std::vector<Ref<StoryItemModel>> items;  ///< The catalogue's items in sorted order.
    int highestAccessibleLevelIndex = -1;
    int lastNotifiedAvailableLevelIndex = -1;  ///< The accessible chapter the player has last seen.
    Ref<AllItemsController> allItemsController;
    Ref<StoryItemModel> dogCollarStoryItemModel;  ///< Costs more while the second chapter is held back.
    Ref<Object> transitionTemplate;
    Ref<SpecialAdProgressionItemModel> progressionModel;

    /// Opens the story at the latest chapter reached.
    void loadLatestLevel(bool showAdOnLoading);
    void handleVisited();
    void handleCurrencyChanged();
    /// The highest chapter whose item could be bought next, buying in order; -1 for none.
    int getHighestAccessibleLevelIndex();
    bool isAtLeastOneItemAvailableToPurchase() const;
    bool isUnlocked() const;
    int getHighestPurchasedIndex() const;
    int getLowestNonAccessibleLevelIndex() const;
    int getRequiredCurrencyToUnlockFirstLevel() const;

protected:
    void onCreate() override;
    void onFirstFrame() override;
};

/// On the root of every story level.
class StoryLevel : public Script {
public:
    static void describe(TypeBuilder<StoryLevel>& type);
    Ref<StoryHusky> husky;              ///< Registered by the dog itself.
    bool exitStoryOnPlayClick = false;  ///< On the last chapter, play leaves the story.
};

/// Marks the story's dog; the view opens and closes around it.
class StoryHusky : public Script {
public:
    static void describe(TypeBuilder<StoryHusky>&) {}

protected:
    void onEnable() override;
};

/// The dog of the loaded story level, for the circle transition to follow.
class StoryCharacterTransformProvider : public TransformProvider {
public:
    static void describe(TypeBuilder<StoryCharacterTransformProvider>&) {}
    Transform* getTransform() override;
};

/// Starts the story of its level on its first frame.
class BeginStory : public Script {
public:
    static void describe(TypeBuilder<BeginStory>& type);
    Ref<CutScene> introCutScene;

protected:
    void onFirstFrame() override;
};

/// Makes the first chapter free while its remote switch is on.
class FirstStoryLevelFreeFeatureFlagHandler : public Script {
public:
    static void describe(TypeBuilder<FirstStoryLevelFreeFeatureFlagHandler>& type);
    Ref<StoryItemModel> firstStoryLevelModel;
    Ref<StoryCanvas> storyCanvas;

protected:
    void onFirstFrame() override;
};

}  // namespace zel::game
