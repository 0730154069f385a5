/*
 * Keeps the story's item catalogue, works out which chapters the player's coins can reach, and
 * opens the story. AllItemsController sorts the items by chapter and price and restores ownership
 * from Preferences; LoveStoryLevelPackManager copies that order into items in onCreate, and its
 * coin walks depend on it. The highest chapter within reach is compared with the one stored at the
 * last visit to decide on a badge. Smaller scripts let the opening transition follow the husky and
 * handle the start of the story.
 */
#include "game/meta/story/story_pack.hpp"

#include "engine/core/log.hpp"
#include "engine/preferences/preferences.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/object.hpp"
#include "game/common/search/transform_extensions.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/screens/transitions.hpp"
#include "game/flow/steps/cut_scene.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/meta/currency/currency_manager.hpp"
#include "game/meta/progression/unlock_progression.hpp"
#include "game/meta/story/story_screen.hpp"

#include <algorithm>
#include <string>

namespace zel::game {

namespace {

bool owned(const StoryItemModel& item) { return item.DidPurchaseItem; }

}  // namespace

void AllItemsController::describe(TypeBuilder<AllItemsController>& type) {
    type.field("allItems", &AllItemsController::allItems)
        .field("currencyController", &AllItemsController::currencyController)
        .runTimeField("itemIds", &AllItemsController::itemIds)
        .operation("InitializeModel", &AllItemsController::InitializeModel)
        .operation("TryPurchaseItem", &AllItemsController::TryPurchaseItem);
}

// Ownership is the mere presence of the item's key; the stored value isn't read. Both flags are
// overwritten, so items bought in an earlier session count as already displayed.
void AllItemsController::InitializeModel() {
    itemIds.clear();
    // Stable, so that items equal in chapter and price keep the order they were authored in.
    std::stable_sort(allItems.begin(), allItems.end(), [](const Ref<StoryItemModel>& a, const Ref<StoryItemModel>& b) {
        // Null entries sort to the end and two nulls count as equal, which keeps the strict
        // ordering that stable_sort requires.
        if (!a || !b) return bool(a) && !b;
        if (a->levelIndex != b->levelIndex) return a->levelIndex < b->levelIndex;
        return a->ItemPrice() < b->ItemPrice();
    });
    for (const Ref<StoryItemModel>& item : allItems) {
        if (!item) continue;
        bool bought = Preferences::hasKey(ITEM_ID_PREFIX + item->itemId);
        item->DidPurchaseItem = bought;
        item->DidDisplayItem = bought;
        itemIds.push_back(item->itemId);
    }
}

// Returns the first match in sorted order, or null when no item has this id.
StoryItemModel* AllItemsController::GetItemById(const std::string& itemId) const {
    for (const Ref<StoryItemModel>& item : allItems)
        if (item && item->itemId == itemId) return item.get();
    return nullptr;
}

// Returns true only once the purchase has been recorded. An unknown id, too few coins, an item
// already owned or a missing CurrencyManager returns false before any coins are spent.
bool AllItemsController::TryPurchaseItem(const std::string& itemId) {
    StoryItemModel* item = GetItemById(itemId);
    if (!item) {
        logError("No story item \"{}\" to buy", itemId);
        return false;
    }
    // A currencyController, when set, decides alone; the plain balance is compared only without
    // one.
    bool affordable =
        currencyController ? currencyController->CanPurchase(*item) : CurrencyManager::balance() >= item->ItemPrice();
    if (!affordable || item->DidPurchaseItem || !CurrencyManager::Instance) return false;
    Ref<StoryItemModel> kept = item;
    // The badge checks run inside the spending, while the item still counts as unowned.
    CurrencyManager::Instance->addCurrency(-item->ItemPrice());
    if (!kept) return false;
    // Writes the key that InitializeModel looks for, so the item is owned again at the next start.
    Preferences::setString(ITEM_ID_PREFIX + kept->itemId, "Purchased");
    kept->DidPurchaseItem = true;
    // Marks a fresh purchase as not yet displayed, unlike items restored by InitializeModel.
    kept->DidDisplayItem = false;
    Preferences::save();
    return true;
}

void LoveStoryLevelPackManager::describe(TypeBuilder<LoveStoryLevelPackManager>& type) {
    type.runTimeField("items", &LoveStoryLevelPackManager::items)
        .runTimeField("highestAccessibleLevelIndex", &LoveStoryLevelPackManager::highestAccessibleLevelIndex)
        .runTimeField("lastNotifiedAvailableLevelIndex", &LoveStoryLevelPackManager::lastNotifiedAvailableLevelIndex)
        .field("allItemsController", &LoveStoryLevelPackManager::allItemsController)
        .field("dogCollarStoryItemModel", &LoveStoryLevelPackManager::dogCollarStoryItemModel)
        .field("transitionTemplate", &LoveStoryLevelPackManager::transitionTemplate)
        .field("progressionModel", &LoveStoryLevelPackManager::progressionModel)
        .operation("loadLatestLevel", &LoveStoryLevelPackManager::loadLatestLevel)
        .operation("handleVisited", &LoveStoryLevelPackManager::handleVisited)
        .operation("handleCurrencyChanged", &LoveStoryLevelPackManager::handleCurrencyChanged)
        .operation("getHighestAccessibleLevelIndex", &LoveStoryLevelPackManager::getHighestAccessibleLevelIndex)
        .operation("isAtLeastOneItemAvailableToPurchase",
                   &LoveStoryLevelPackManager::isAtLeastOneItemAvailableToPurchase)
        .operation("isUnlocked", &LoveStoryLevelPackManager::isUnlocked)
        .operation("getHighestPurchasedIndex", &LoveStoryLevelPackManager::getHighestPurchasedIndex)
        .operation("getLowestNonAccessibleLevelIndex", &LoveStoryLevelPackManager::getLowestNonAccessibleLevelIndex)
        .operation("getRequiredCurrencyToUnlockFirstLevel",
                   &LoveStoryLevelPackManager::getRequiredCurrencyToUnlockFirstLevel);
}

// items holds references to the catalogue's own models, so a purchase made through
// AllItemsController shows up here without a reload. InitializeModel must come before the copy,
// which takes over its sorted order.
void LoveStoryLevelPackManager::onCreate() {
    TernarySpecialLevelPackManager::onCreate();
    Instance = this;
    items.clear();
    if (allItemsController) {
        allItemsController->InitializeModel();
        for (const Ref<StoryItemModel>& item : allItemsController->allItems)
            if (item) items.push_back(item);
    } else {
        logError("The story has no item catalogue");
    }
    if (progressionModel) progressionModel->manager = this;
}

void LoveStoryLevelPackManager::onFirstFrame() {
    TernarySpecialLevelPackManager::onFirstFrame();
    Log::write(LogLevel::Info, "Level definition count: " + std::to_string(definitions.size()), object().path());
    showAdWhenAdvancingLevel = false;
    // With no visit stored the value is -1, so any reachable chapter from 0 up counts as new.
    lastNotifiedAvailableLevelIndex = Preferences::getInt(HIGHEST_ACCESSIBLE_LEVEL_INDEX_DURING_LAST_VISIT_CONFIG, -1);
    // Every chapter reached counts as claimed; the pack's next save writes it.
    claimedLevelIndex = int(definitions.size());
    highestAccessibleLevelIndex = getHighestAccessibleLevelIndex();
}

// Walks the unowned items in order, paying for each in thought, and returns the highest chapter
// paid for, or -1. With 500 coins and items at 200 each in chapters 0, 1 and 2, it has 300 left
// after the first and 100 after the second, so the answer is 1. Items priced 0 don't raise the
// result.
int LoveStoryLevelPackManager::getHighestAccessibleLevelIndex() {
    FeatureFlags* flags = FeatureFlags::Instance.get();
    if (flags && flags->delaySecondStoryLevel && dogCollarStoryItemModel)
        dogCollarStoryItemModel->OverrideItemPrice = 500;
    int coins = CurrencyManager::balance();
    int best = -1;
    for (const Ref<StoryItemModel>& item : items) {
        if (!item || owned(*item)) continue;
        int price = item->ItemPrice();
        if (price != 0 && coins >= price) best = std::max(best, item->levelIndex);
        // Spent also when it was out of reach: a later cheaper item is judged against what would be left.
        coins -= price;
    }
    return best;
}

// Adds a badge only for a chapter beyond the last visit: with 1 stored, reaching 2 adds it and
// staying at 1 does not. The stored index isn't moved here, so later coin changes can ask for the
// badge again until handleVisited runs.
void LoveStoryLevelPackManager::handleCurrencyChanged() {
    int v = getHighestAccessibleLevelIndex();
    highestAccessibleLevelIndex = v;
    if (lastNotifiedAvailableLevelIndex < v) addExclamationMark();
}

// The stored value can also go down. If coins are spent and a visit records 1 after an earlier 2,
// reaching 2 again counts as new.
void LoveStoryLevelPackManager::handleVisited() {
    int v = getHighestAccessibleLevelIndex();
    lastNotifiedAvailableLevelIndex = v;
    Preferences::setInt(HIGHEST_ACCESSIBLE_LEVEL_INDEX_DURING_LAST_VISIT_CONFIG, v);
}

// The visit is recorded first, so it counts even when no chapter can be opened.
void LoveStoryLevelPackManager::loadLatestLevel(bool showAdOnLoading) {
    handleVisited();
    int count = int(definitions.size());
    if (count == 0) {
        logError("The story has no chapters to open");
        return;
    }
    // Needs the empty case handled above, since clamp is undefined when its upper bound is below
    // the lower. With 5 chapters, index 7 opens 4 and a negative one opens 0.
    int index = std::clamp(currentLevelIndex, 0, count - 1);
    Log::write(LogLevel::Info,
               "Definition count: " + std::to_string(count) + " latest reward: " + std::to_string(index),
               object().path());
    GameManager* manager = GameManager::Instance.get();
    if (!manager) {
        logError("No game manager to open the story");
        return;
    }
    UITransition* transition = nullptr;
    if (transitionTemplate) {
        Object& made = instantiate(*transitionTemplate);
        transition = made.getComponent<UITransition>();
        auto& follow = made.addComponent<StoryCharacterTransformProvider>();
        // A null transition or one of another kind fails the cast and simply follows nothing.
        if (auto* circle = dynamic_cast<UICircleTransition*>(transition))
            circle->transitionOutFollowedTransformProvider = &follow;
    }
    manager->transitionToNextLevel(true, showAdOnLoading, definitions[size_t(index)].get(), transition);
    FeatureFlags* flags = FeatureFlags::Instance.get();
    // The flag is switched on and saved only if it was still off, so reopening the last chapter
    // writes nothing.
    if (isLastLevel() && flags && !flags->showHomeDeco) {
        flags->showHomeDeco = true;
        flags->saveState();
    }
}

bool LoveStoryLevelPackManager::isUnlocked() const { return progressionModel && progressionModel->wasShown(); }

// The first unowned item with a price decides alone. With 100 coins, a first item at 150 gives
// false even if a later one costs 50.
bool LoveStoryLevelPackManager::isAtLeastOneItemAvailableToPurchase() const {
    for (const Ref<StoryItemModel>& item : items) {
        if (!item || owned(*item) || item->ItemPrice() == 0) continue;
        return CurrencyManager::balance() >= item->ItemPrice();
    }
    return false;
}

// Takes the last owned item, which is in the highest chapter because items is sorted by chapter.
int LoveStoryLevelPackManager::getHighestPurchasedIndex() const {
    int best = -1;
    for (const Ref<StoryItemModel>& item : items)
        if (item && owned(*item)) best = item->levelIndex;
    return best;
}

// Stops at the first item the remaining coins can't pay for. With 500 coins and prices 200, 300
// and 100 in chapters 0, 1 and 2, nothing is left for the third, so it returns 2. If everything
// can be paid for, the result is the chapter count plus one.
int LoveStoryLevelPackManager::getLowestNonAccessibleLevelIndex() const {
    int coins = CurrencyManager::balance();
    for (const Ref<StoryItemModel>& item : items) {
        if (!item || owned(*item)) continue;
        if (coins < item->ItemPrice()) return item->levelIndex;
        coins -= item->ItemPrice();
    }
    return int(definitions.size()) + 1;
}

// Sorted order makes this the lowest price in the earliest chapter. Ownership isn't considered,
// and an empty list gives 0.
int LoveStoryLevelPackManager::getRequiredCurrencyToUnlockFirstLevel() const {
    for (const Ref<StoryItemModel>& item : items)
        if (item) return item->ItemPrice();
    return 0;
}

void StoryLevel::describe(TypeBuilder<StoryLevel>& type) {
    type.runTimeField("husky", &StoryLevel::husky).field("exitStoryOnPlayClick", &StoryLevel::exitStoryOnPlayClick);
}

// The husky registers itself with the level around it, which is how
// StoryCharacterTransformProvider finds it. If several are enabled in one level, the last one
// wins.
void StoryHusky::onEnable() {
    if (StoryLevel* level = TransformUtils::findParent<StoryLevel>(&transform(), true)) level->husky = this;
}

// Looks everything up afresh on each call, so after a level change it follows the new level's
// husky. It returns null while there is no level, no StoryLevel or no husky.
Transform* StoryCharacterTransformProvider::getTransform() {
    GameManager* manager = GameManager::Instance.get();
    Level* level = manager ? manager->level.get() : nullptr;
    if (!level) return nullptr;
    StoryLevel* story = level->object().getComponent<StoryLevel>();
    if (!story || !story->husky) return nullptr;
    return &story->husky->transform();
}

void BeginStory::describe(TypeBuilder<BeginStory>& type) { type.field("introCutScene", &BeginStory::introCutScene); }

// The canvas is told that the story has started before the cut scene advances. A missing canvas is
// passed over quietly, while a missing cut scene is logged.
void BeginStory::onFirstFrame() {
    if (Level* level = TransformUtils::findParent<Level>(&transform(), true))
        if (StoryCanvas* canvas = TransformUtils::find<StoryCanvas>(&level->transform(), 5, false))
            canvas->handleStoryStarted();
    if (introCutScene)
        introCutScene->advanceCutScene();
    else
        logError("The story has no opening step to advance");
}

void FirstStoryLevelFreeFeatureFlagHandler::describe(TypeBuilder<FirstStoryLevelFreeFeatureFlagHandler>& type) {
    type.field("firstStoryLevelModel", &FirstStoryLevelFreeFeatureFlagHandler::firstStoryLevelModel)
        .field("storyCanvas", &FirstStoryLevelFreeFeatureFlagHandler::storyCanvas);
}

void FirstStoryLevelFreeFeatureFlagHandler::onFirstFrame() {
    FeatureFlags* flags = FeatureFlags::Instance.get();
    if (!flags || !flags->firstStoryLevelFree) return;
    // The watched mark makes this block run once per model, so the gem button flag isn't set again
    // on later visits. The play button line below runs each time the feature is on.
    if (firstStoryLevelModel && !firstStoryLevelModel->wasRvWatched()) {
        firstStoryLevelModel->markRvWatched();
        if (!flags->doNotShowGemButton) {
            flags->showGemButton = true;
            flags->saveState();
        }
    }
    if (storyCanvas) storyCanvas->avoidShowingPlayButton = false;
}

}  // namespace zel::game
