/*
 * Works out how far a reward has filled for the player's level and keeps its shown and unlocked
 * flags in the preferences. A model's window ends at level U and is S steps long; fill, step index
 * and the choice of the active progression all follow from those two numbers and a level index, so
 * the catalogue has to write them first. A marker on a catalogue entry hooks into the level made
 * from it and, once that level starts, opens the progression's screen or updates its pack's store
 * entry.
 */
#include "game/meta/progression/unlock_progression.hpp"

#include "engine/canvas/sprite.hpp"
#include "engine/preferences/preferences.hpp"
#include "engine/scene/object.hpp"
#include "game/common/persistence/persistence_utils.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/level/level_definition.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/meta/packs/special_level_pack_manager.hpp"

#include <algorithm>
#include <climits>

namespace zel::game {

namespace {

/// The player's level index moved by `offset`, kept inside int at the limits.
int playerIndexPlus(long long offset) {
    // Without a game manager the index counts as 1. The sum is made in `long long`, so it can't
    // overflow before the clamp.
    long long index = GameManager::Instance ? GameManager::Instance->levelIndex : 1;
    return int(std::clamp(index + offset, (long long)INT_MIN, (long long)INT_MAX));
}

}  // namespace

void SpecialAdProgressionItemModel::describe(TypeBuilder<SpecialAdProgressionItemModel>& type) {
    // `wasUnlocked` and `markAsUnlocked` are overloaded, so a bare member pointer would not say
    // which one is meant; the lambdas pick the versions without an index.
    type.field("id", &SpecialAdProgressionItemModel::id)
        .field("maxStepCount", &SpecialAdProgressionItemModel::maxStepCount)
        .field("indexed", &SpecialAdProgressionItemModel::indexed)
        .runTimeField("levelIndexAtWhichItsUnlocked", &SpecialAdProgressionItemModel::levelIndexAtWhichItsUnlocked)
        .runTimeField("numberOfStepsToUnlock", &SpecialAdProgressionItemModel::numberOfStepsToUnlock)
        .runTimeField("numberOfSkippedSteps", &SpecialAdProgressionItemModel::numberOfSkippedSteps)
        .field("progressionSprites", &SpecialAdProgressionItemModel::progressionSprites)
        .field("title", &SpecialAdProgressionItemModel::title)
        .field("rewardSceneTemplate", &SpecialAdProgressionItemModel::rewardSceneTemplate)
        .field("revealNonWhiteSprites", &SpecialAdProgressionItemModel::revealNonWhiteSprites)
        .field("smallerSprites", &SpecialAdProgressionItemModel::smallerSprites)
        .operation("wasShown", &SpecialAdProgressionItemModel::wasShown)
        .operation("markAsShown", &SpecialAdProgressionItemModel::markAsShown)
        .operation("wasUnlocked", [](SpecialAdProgressionItemModel& m) { return m.wasUnlocked(); })
        .operation("markAsUnlocked", [](SpecialAdProgressionItemModel& m) { m.markAsUnlocked(); })
        .operation("getFromCompletionPercentage", &SpecialAdProgressionItemModel::getFromCompletionPercentage)
        .operation("getToCompletionPercentage", &SpecialAdProgressionItemModel::getToCompletionPercentage);
}

// An indexed model with the id "Cat" ends its key in "Cat0", a plain one in "Cat". Either way
// there is a single shown flag per model, unlike the unlock flags.
std::string SpecialAdProgressionItemModel::shownKey() const { return SHOWN_KEY + id + (indexed ? "0" : ""); }

// For the id "Cat", an indexed model ends the key in "Cat3" for index 3 and in "Cat" for -1. A
// model that isn't indexed ignores the index, so all indexes read and write one flag.
std::string SpecialAdProgressionItemModel::playedKey(int index) const {
    return PLAYED_KEY + id + (indexed && index >= 0 ? std::to_string(index) : "");
}

bool SpecialAdProgressionItemModel::wasShown() { return PersistenceUtils::getBool(shownKey(), false); }

void SpecialAdProgressionItemModel::markAsShown() {
    PersistenceUtils::setBool(shownKey(), true);
    Preferences::save();
}

bool SpecialAdProgressionItemModel::wasUnlocked(int index) {
    return PersistenceUtils::getBool(playedKey(index), false);
}

void SpecialAdProgressionItemModel::markAsUnlocked(int index) {
    PersistenceUtils::setBool(playedKey(index), true);
    Preferences::save();
}

// With U = 10 and S = 5 the window is levels 6 to 10: level 5 gives 0, level 6 gives (6 - 5) / 5 =
// 0.2, level 10 gives 1, and later levels stay at 1 through the `min`.
float SpecialAdProgressionItemModel::getCompletionPercentgageForLevelIndex(int levelIndex) {
    long long u = levelIndexAtWhichItsUnlocked, s = numberOfStepsToUnlock;
    if (levelIndex < u - s + 1) return 0;
    // A window without steps (never placed, or a step cap below 1) is complete once reached, never NaN.
    if (s <= 0) return 1;
    return float(std::min<long long>(u, levelIndex) - (u - s)) / float(s);
}

// The player's index has already moved past the completed level, hence the -1. With U = 10, S = 5
// and the player at 8, level 7 counts: (7 - 5) / 5 = 0.4. Two skipped steps raise that to 0.8.
float SpecialAdProgressionItemModel::getToCompletionPercentage() {
    return getCompletionPercentgageForLevelIndex(playerIndexPlus(numberOfSkippedSteps - 1LL));
}

float SpecialAdProgressionItemModel::getFromCompletionPercentage() {
    // One level before the end point of the fill. If that already lands on U, it goes back one
    // more, so with U = 10 and S = 5 the fill starts at 0.8 instead of at a full picture. The
    // `INT_MIN` test keeps `a - 1` from overflowing.
    int a = playerIndexPlus(numberOfSkippedSteps - 2LL);
    return getCompletionPercentgageForLevelIndex(a >= levelIndexAtWhichItsUnlocked && a > INT_MIN ? a - 1 : a);
}

// Zero-based: with U = 10 and S = 5, level 6 is step 0 and level 10 is step 4. Levels outside the
// window also give 0, so 0 alone doesn't prove that the level is inside.
int SpecialAdProgressionItemModel::getProgressionStepIndexForLevelIndex(int levelIndex) {
    long long first = (long long)levelIndexAtWhichItsUnlocked - numberOfStepsToUnlock + 1;
    if (levelIndex < first || levelIndex > levelIndexAtWhichItsUnlocked) return 0;
    return int(levelIndex - first);
}

Sprite* SpecialAdProgressionItemModel::getSprite() {
    if (progressionSprites.empty()) return nullptr;
    return getSprite(getProgressionStepIndexForLevelIndex(playerIndexPlus(0)));
}

Sprite* SpecialAdProgressionItemModel::getSprite(int spriteIndex) {
    if (progressionSprites.empty()) return nullptr;
    int n = int(progressionSprites.size());
    // Adding `n` before the second remainder keeps negative indexes in range: with 5 sprites, -1
    // gives 4 and 7 gives 2.
    return progressionSprites[size_t((spriteIndex % n + n) % n)].get();
}

SpecialAdProgressionItemModel* SpecialAdProgressionItemModel::tryGetAvailableSpecialAdProgression() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm || gm->isLevelsLooped() || !gm->level || gm->level->isSpecialLevel || !gm->levels) return nullptr;
    // The level just completed: the manager's own index has already moved on by now.
    long long completed = gm->level->levelIndex;
    auto items = gm->levels->specialAdProgressionItems;
    for (auto& model : items) {
        if (!model) continue;
        long long u = model->levelIndexAtWhichItsUnlocked;
        // The window excludes U - S and includes U. With S = 0 no level can satisfy both tests, so
        // a model that was never placed is not returned. If windows overlap, the first in list
        // order wins.
        if (u - model->numberOfStepsToUnlock < completed && completed <= u) return model.get();
    }
    return nullptr;
}

void SpecialAdProgressionItemLevel::describe(TypeBuilder<SpecialAdProgressionItemLevel>& type) {
    type.field("progressionItem", &SpecialAdProgressionItemLevel::progressionItem)
        .field("showOnStartIfWasNotShown", &SpecialAdProgressionItemLevel::showOnStartIfWasNotShown);
}

void SpecialAdProgressionItemLevel::onCreate() {
    if (!showOnStartIfWasNotShown || shouldSkip()) return;
    LevelDefinition* definition = getComponent<LevelDefinition>();
    // The definition has a single customization slot; one that is already taken is left alone, and
    // this marker then does nothing at level start.
    if (!definition || definition->levelInstanceCustomizationFunc) return;
    Ref<SpecialAdProgressionItemLevel> self = this;
    definition->levelInstanceCustomizationFunc.set(*this, [self](Level&) {
        if (self) self->start(self->showOnStart());
    });
}

Routine SpecialAdProgressionItemLevel::showOnStart() {
    co_await endOfFrame();
    Ref<SpecialAdProgressionItemModel> model = progressionItem;
    if (!model) co_return;
    if (!model->wasShown()) {
        if (openedThisRun || !GameManager::Instance) co_return;
        // Set before the screen opens, because the shown flag is not written here and can't stop a
        // second opening.
        openedThisRun = true;
        GameManager::Instance->showSpecialLevelAdProgressionUi(model.get());
    } else if (model->manager && model->manager->markAllowShowingInStore()) {
        model->manager->addExclamationMark();
    }
}

void CareCenterSpecialAdProgressionItemLevel::describe(TypeBuilder<CareCenterSpecialAdProgressionItemLevel>& type) {
    type.field("requireCareCenterFlag", &CareCenterSpecialAdProgressionItemLevel::requireCareCenterFlag);
}

bool CareCenterSpecialAdProgressionItemLevel::shouldSkip() {
    FeatureFlags* flags = FeatureFlags::Instance.get();
    // Missing flags count as the care centre being off. Two markers with opposite
    // `requireCareCenterFlag` values therefore never both stay, and one of them does.
    bool careCenterNow = flags && flags->careCenter && !flags->careCenterLater;
    return requireCareCenterFlag ? !careCenterNow : careCenterNow;
}

void UnlockableItemModel::describe(TypeBuilder<UnlockableItemModel>& type) {
    type.field("itemId", &UnlockableItemModel::itemId)
        .field("itemDisplayName", &UnlockableItemModel::itemDisplayName)
        .runTimeField("levelIndexAtWhichItsUnlocked", &UnlockableItemModel::levelIndexAtWhichItsUnlocked)
        .runTimeField("numberOfStepsToUnlock", &UnlockableItemModel::numberOfStepsToUnlock)
        .field("itemTemplate", &UnlockableItemModel::itemTemplate)
        .field("optionalProgressionCircleTemplate", &UnlockableItemModel::optionalProgressionCircleTemplate)
        .field("localizedDisplayName", &UnlockableItemModel::localizedDisplayName)
        .field("sprites", &UnlockableItemModel::sprites)
        .operation("ItemId", &UnlockableItemModel::ItemId)
        .operation("ItemDisplayName", &UnlockableItemModel::ItemDisplayName);
}

void AnimalUnlockableItemModel::describe(TypeBuilder<AnimalUnlockableItemModel>& type) {
    type.field("animal", &AnimalUnlockableItemModel::animal);
}

void UnlockableItemLevel::describe(TypeBuilder<UnlockableItemLevel>& type) {
    type.field("unlockableItem", &UnlockableItemLevel::unlockableItem);
}

void AnimalUnlockableGenerator::describe(TypeBuilder<AnimalUnlockableGenerator>& type) {
    type.field("models", &AnimalUnlockableGenerator::models);
}

}  // namespace zel::game
