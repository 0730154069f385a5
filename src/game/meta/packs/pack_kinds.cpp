/*
 * Runs two kinds of level pack and the steps between their levels, the store and the regular
 * levels. Both kinds put a callback on their definitions that marks a new level instance as the
 * pack's and hooks completing, leaving and restarting it. Completing records progress, and leaving
 * ends in handleLeave, which picks the next step and hands it to PackFlow. The unary kind tracks
 * unlocks per level model and the last completed index, while the ternary kind compares a reached
 * index with a claimed one. Progress is kept in preferences under keys held by the pack, and is
 * written only once those keys are built.
 */
#include "game/meta/packs/pack_kinds.hpp"

#include "engine/core/log.hpp"
#include "engine/preferences/preferences.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/meta/progression/unlock_progression.hpp"
#include "game/meta/store/ui_store.hpp"
#include "game/services/ads/ad_manager.hpp"

#include <climits>

namespace zel::game {

// An ad on restart needs every condition at once: the feature flag, the pack's own setting and an
// ad manager reporting a very long gap. A missing flags object or ad manager means no ad.
bool PackFlow::restartWantsAd(bool showAdWhenAdvancingLevel) {
    FeatureFlags* flags = FeatureFlags::Instance.get();
    TavrolinAdManager* ads = TavrolinAdManager::Instance.get();
    return flags && flags->adOnRestart && showAdWhenAdvancingLevel && ads && ads->hasItBeenVeryLongSinceLastAd();
}

void PackFlow::restart(SpecialLevelPackManager& pack, LevelDefinition* definition) {
    startLevel(definition, restartWantsAd(pack.showAdWhenAdvancingLevel));
}

// A null definition names no particular level; the handleLeave methods pass null to go on from the
// pack without choosing one of its levels.
void PackFlow::startLevel(LevelDefinition* definition, bool showAd) {
    if (GameManager::Instance) GameManager::Instance->transitionToNextLevel(true, showAd, definition);
}

// showAdOtherwise matters only when no store screen could be made and the game moves on instead.
// The page is set after the screen is created.
void PackFlow::openStore(LevelPackSelection page, bool showAdOtherwise) {
    GameManager* manager = GameManager::Instance.get();
    if (!manager) return;
    if (UIStore* store = manager->showStoreUi()) {
        store->levelPackSelection = page;
        return;
    }
    // Without a store screen the player would be left on a finished level.
    logWarning("No store screen could be made; going on to the next level");
    manager->transitionToNextLevel(true, showAdOtherwise);
}

namespace {

/// The part of the pack level contract that every kind shares.
void markAsPackLevel(Level& instance, SpecialLevelPackManager& pack) {
    instance.isSpecialLevel = true;
    instance.specialLevelPackName = pack.name;
    instance.specialLevelPackManager = &pack;
}

/// Hooks every level of a pack: it is marked as the pack's, leaving it goes back to the pack with its index, and
/// restarting it starts it again through the pack. `customise` adds what the kind of pack does at completion.
template <class Pack, class Customise, class Leave>
void hookPackLevels(Pack& pack, Customise customise, Leave leave) {
    Ref<Pack> self = &pack;
    for (size_t k = 0; k < pack.definitions.size(); ++k) {
        Ref<SpecialLevelDefinition> definition = pack.definitions[k];
        // An empty slot is skipped but still uses up its index: with A, nothing, C in the list, C
        // is hooked as index 2. Saved progress is stored by these positions, so reordering or
        // closing gaps in a list shifts what players have reached.
        if (!definition) continue;
        int index = int(k);
        definition->levelInstanceCustomizationFunc.set(
            pack, [self, definition, index, customise, leave](Level& instance) {
                if (!self) return;
                // Done before customise and the hooks below, so they run on an instance that
                // already belongs to the pack.
                markAsPackLevel(instance, *self);
                customise(instance, self, definition, index);
                instance.willInterceptDestroy.set(*self, [self, index, leave] {
                    if (self) leave(*self, index);
                });
                instance.willInterceptRestart.set(*self, [self, definition] {
                    if (self) PackFlow::restart(*self, definition.get());
                });
            });
    }
}

}  // namespace

void UnarySpecialLevelPackManager::describe(TypeBuilder<UnarySpecialLevelPackManager>& type) {
    type.field("optionalMasterModel", &UnarySpecialLevelPackManager::optionalMasterModel)
        .field("lastCompletedIndexPrefKey", &UnarySpecialLevelPackManager::lastCompletedIndexPrefKey)
        .runTimeField("lastCompletedIndex", &UnarySpecialLevelPackManager::lastCompletedIndex)
        .operation("areAllUnlocked", &UnarySpecialLevelPackManager::areAllUnlocked)
        .operation("getNextLevelIndex", &UnarySpecialLevelPackManager::getNextLevelIndex);
}

bool UnarySpecialLevelPackManager::isAtLeastOneLevelUnlocked() {
    auto all = definitions;
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] && all[i]->model && all[i]->model->wasUnlocked(int(i))) return true;
    return false;
}

// Slots without a definition or model do not count against the pack, and an empty pack counts as
// fully unlocked.
bool UnarySpecialLevelPackManager::areAllUnlocked() {
    auto all = definitions;
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] && all[i]->model && !all[i]->model->wasUnlocked(int(i))) return false;
    return true;
}

// Gives the level after the last completed one, wrapping at the end: with 5 levels, index 4 gives
// 5 % 5 = 0. When nothing is recorded, the first unlocked level is taken as completed: if that is
// level 0, the answer is 1; if none is unlocked, it is 0. That adopted index stays in
// lastCompletedIndex but is not saved here.
int UnarySpecialLevelPackManager::getNextLevelIndex() {
    auto all = definitions;
    if (lastCompletedIndex < 0)
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i] && all[i]->model && all[i]->model->wasUnlocked(int(i))) {
                lastCompletedIndex = int(i);
                break;
            }
    // Added in 64 bits, so a stored index of INT_MAX cannot overflow. An empty pack has nothing to
    // wrap around and returns the plain successor, capped at INT_MAX.
    long long next = (long long)lastCompletedIndex + 1;
    if (all.empty()) return int(std::min<long long>(next, INT_MAX));
    return int(next % (long long)all.size());
}

void UnarySpecialLevelPackManager::initializeDefinitions() {
    using Pack = UnarySpecialLevelPackManager;
    hookPackLevels(
        *this,
        [](Level& instance, const Ref<Pack>& self, const Ref<SpecialLevelDefinition>& definition, int index) {
            // Runs as soon as the instance is set up, without an index; the call that names the
            // index follows at completion or on leaving.
            if (definition->model) definition->model->markAsUnlocked();
            instance.willInterceptComplete.set(*self, [self, definition, index] {
                if (!self) return;
                if (definition && definition->model) definition->model->markAsUnlocked(index);
                // Takes the level just finished even when it is an earlier one: replaying level 1
                // after level 4 makes level 2 the next.
                self->lastCompletedIndex = index;
                self->saveState();
            });
        },
        [](Pack& pack, int index) { pack.handleLeave(index); });
}

// Leads on from a finished or abandoned level. With goToStoreOnCompletion on, the store opens at
// once, or only when everything is unlocked if the second switch asks for that. With both switches
// off the game goes on outside the pack. In the remaining cases the pack continues with its own
// next level.
void UnarySpecialLevelPackManager::handleLeave(int index) {
    // Marked before areAllUnlocked is asked, so the level being left counts towards a complete
    // pack. lastCompletedIndex is not moved here; only completion does that.
    if (index >= 0 && index < int(definitions.size()) && definitions[size_t(index)] &&
        definitions[size_t(index)]->model)
        definitions[size_t(index)]->model->markAsUnlocked(index);
    if (goToStoreOnCompletion && (!goToStoreOnCompletionOnlyIfAllComplete || areAllUnlocked())) {
        PackFlow::openStore(storeSelection, showAdWhenAdvancingLevel);
    } else if (!goToStoreOnCompletionOnlyIfAllComplete) {
        PackFlow::startLevel(nullptr, showAdWhenAdvancingLevel);
    } else {
        // Without the store switch this cycles through the pack for ever; the templates rely on it.
        int next = getNextLevelIndex();
        // A stored index below -1 can make the remainder negative, and an empty pack gives an
        // index past its end; both fall back to 0. For the empty pack the chosen level is then
        // null.
        if (next < 0 || next >= int(definitions.size())) next = 0;
        LevelDefinition* chosen = next < int(definitions.size()) ? definitions[size_t(next)].get() : nullptr;
        PackFlow::startLevel(chosen, showAdWhenAdvancingLevel);
    }
}

void UnarySpecialLevelPackManager::loadState() {
    SpecialLevelPackManager::loadState();
    // -1 stands for nothing completed yet, which getNextLevelIndex tests for.
    lastCompletedIndex = Preferences::getInt(lastCompletedIndexPrefKey, -1);
}

void UnarySpecialLevelPackManager::saveState() {
    // Before the keys are built nothing is written, by the base method either, and changes stay in
    // memory.
    if (!keysBuilt()) return;
    Preferences::setInt(lastCompletedIndexPrefKey, lastCompletedIndex);
    SpecialLevelPackManager::saveState();
}

void TernarySpecialLevelPackManager::describe(TypeBuilder<TernarySpecialLevelPackManager>& type) {
    type.field("currentLevelIndexPrefKey", &TernarySpecialLevelPackManager::currentLevelIndexPrefKey)
        .field("claimedLevelIndexPrefKey", &TernarySpecialLevelPackManager::claimedLevelIndexPrefKey)
        .field("claimedLevelIndex", &TernarySpecialLevelPackManager::claimedLevelIndex)
        .field("unlockRemainingIfLessThan3Left", &TernarySpecialLevelPackManager::unlockRemainingIfLessThan3Left)
        .field("currentLevelIndex", &TernarySpecialLevelPackManager::currentLevelIndex)
        .operation("setCurrentRewardIndex", &TernarySpecialLevelPackManager::setCurrentRewardIndex)
        .operation("setClaimedRewardIndex", &TernarySpecialLevelPackManager::setClaimedRewardIndex)
        .operation("handleClaimReward", &TernarySpecialLevelPackManager::handleClaimReward)
        .operation("isRewardAvailable", &TernarySpecialLevelPackManager::isRewardAvailable)
        .operation("isRewardClaimed", &TernarySpecialLevelPackManager::isRewardClaimed)
        .operation("isLastLevel", &TernarySpecialLevelPackManager::isLastLevel)
        .operation("getClaimedLevelIndex", &TernarySpecialLevelPackManager::getClaimedLevelIndex)
        .operation("getCurrentRewardIndex", &TernarySpecialLevelPackManager::getCurrentRewardIndex);
}

// Only ever raises the index. Finishing level 1 again after reaching 5 changes and saves nothing,
// and the repeated call made on leaving a completed level has no effect.
void TernarySpecialLevelPackManager::setCurrentRewardIndex(int index) {
    if (currentLevelIndex >= index) return;
    currentLevelIndex = index;
    saveState();
}

// The claimed index is an exclusive bound: 3 means that levels 0, 1 and 2 are claimed. The pack's
// exclamation mark is cleared only when the bound really rises.
void TernarySpecialLevelPackManager::setClaimedRewardIndex(int index) {
    if (claimedLevelIndex >= index) return;
    claimedLevelIndex = index;
    clearExclamationMark();
    saveState();
}

// Claims three more levels, then the rest if one or two would remain and the switch is on. With 8
// levels and 3 claimed, the bound goes to 6, 2 are left, and it ends at 8. With the switch off it
// stays at 6, and the next claim takes it to 9, past the end, which isRewardClaimed allows for by
// checking the list size as well.
void TernarySpecialLevelPackManager::handleClaimReward() {
    if (claimedLevelIndex <= INT_MAX - 3) setClaimedRewardIndex(claimedLevelIndex + 3);
    long long left = (long long)definitions.size() - claimedLevelIndex;
    if (unlockRemainingIfLessThan3Left && 0 < left && left <= 2) setClaimedRewardIndex(int(definitions.size()));
}

// Inclusive, unlike isRewardClaimed: a current index of 2 makes levels 0 to 2 available.
// Completing level 2 raises it to 3.
bool TernarySpecialLevelPackManager::isRewardAvailable(int index) const {
    return currentLevelIndex >= index && index < int(definitions.size());
}

bool TernarySpecialLevelPackManager::isRewardClaimed(int index) const {
    return index < claimedLevelIndex && index < int(definitions.size());
}

// Measures against levelDefinitionList rather than definitions: with 12 levels it holds while the
// current index is 11 and no longer once that level is completed. The sum is made in 64 bits so
// that it cannot overflow.
bool TernarySpecialLevelPackManager::isLastLevel() {
    return levelDefinitionList && (long long)levelDefinitionList->getLevelCount() == (long long)currentLevelIndex + 1;
}

void TernarySpecialLevelPackManager::initializeDefinitions() {
    using Pack = TernarySpecialLevelPackManager;
    hookPackLevels(
        *this,
        [](Level& instance, const Ref<Pack>& self, const Ref<SpecialLevelDefinition>&, int index) {
            instance.willInterceptComplete.set(*self, [self, index] {
                if (self) self->setCurrentRewardIndex(index + 1);
            });
        },
        [](Pack& pack, int index) { pack.handleLeave(index); });
}

// Leaving counts as reaching the next level, completed or not. Take 9 levels with 3 claimed and
// the store switch on: leaving level 1 starts level 2; leaving level 2 opens the store, as level 3
// is unclaimed; leaving level 8 goes on outside the pack, since there is nothing more to claim.
void TernarySpecialLevelPackManager::handleLeave(int index) {
    setCurrentRewardIndex(index + 1);
    int next = index + 1;
    // Both checks also test next against the list size, which keeps the lookup below in range.
    if (isRewardAvailable(next) && isRewardClaimed(next))
        PackFlow::startLevel(definitions[size_t(next)].get(), showAdWhenAdvancingLevel);
    else if (!goToStoreOnCompletion || next >= int(definitions.size()))
        PackFlow::startLevel(nullptr, showAdWhenAdvancingLevel);
    else
        PackFlow::openStore(storeSelection, showAdWhenAdvancingLevel);
}

void TernarySpecialLevelPackManager::loadState() {
    SpecialLevelPackManager::loadState();
    if (currentLevelIndexPrefKey.empty()) logError("Assertion error: currentLevelIndexPrefKey is unset!!");
    if (claimedLevelIndexPrefKey.empty()) logError("Assertion error: claimedLevelIndexPrefKey is unset!!");
    // The fields' present values serve as defaults, so start values set on the pack hold until
    // something has been saved.
    currentLevelIndex = Preferences::getInt(currentLevelIndexPrefKey, currentLevelIndex);
    claimedLevelIndex = Preferences::getInt(claimedLevelIndexPrefKey, claimedLevelIndex);
}

void TernarySpecialLevelPackManager::saveState() {
    if (!keysBuilt()) return;
    Preferences::setInt(currentLevelIndexPrefKey, currentLevelIndex);
    Preferences::setInt(claimedLevelIndexPrefKey, claimedLevelIndex);
    SpecialLevelPackManager::saveState();
}

void SetTernarySpecialLevelRewardIndex::describe(TypeBuilder<SetTernarySpecialLevelRewardIndex>& type) {
    type.field("pack", &SetTernarySpecialLevelRewardIndex::pack)
        .field("index", &SetTernarySpecialLevelRewardIndex::index)
        .field("allowIncrementing", &SetTernarySpecialLevelRewardIndex::allowIncrementing)
        .field("allowDecrementing", &SetTernarySpecialLevelRewardIndex::allowDecrementing);
}

void SetTernarySpecialLevelRewardIndex::onFirstFrame() {
    // A pack that has no manager and one whose manager is of another kind both give null here, and
    // end in the same error with nothing changed.
    auto* ternary = dynamic_cast<TernarySpecialLevelPackManager*>(SpecialLevelPackManager::getLevelPackManager(pack));
    if (!ternary) {
        logError("Critical error: pack manager is not a TernarySpecialLevelPackManager - wrong type detected!");
        return;
    }
    // Goes through the setter so that the raised index is saved as well. An index already at or
    // above the target is left alone.
    if (ternary->currentLevelIndex < index && allowIncrementing) ternary->setCurrentRewardIndex(index);
    // Lowering is not settled; the raising setter leaves the index as it is.
    if (ternary->currentLevelIndex > index && allowDecrementing) ternary->setCurrentRewardIndex(index);
}

}  // namespace zel::game
