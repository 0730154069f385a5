/*
 * Turns the level definitions found under a list object into the ordered catalogue that levels are
 * loaded from. The list is built lazily: definitions are collected, filtered, numbered from 1, and
 * then walked twice to work out when unlockable and special-ad items come due. A lookup wraps the
 * requested index round the catalogue, passes it through the optional levelOrder and has the
 * definition load and cache its template. The configurator decodes a string into moves and
 * installs the resulting order, which has to happen after initialize, since that clears
 * levelOrder.
 */
#include "game/flow/level/level_definition.hpp"

#include "engine/assets/resources.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/world.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/meta/packs/special_level_pack_manager.hpp"
#include "game/meta/progression/unlock_progression.hpp"

#include <algorithm>
#include <stdexcept>

namespace zel::game {

namespace {

Level* levelOf(const Ref<Object>& root) { return root ? root->getComponent<Level>() : nullptr; }

}  // namespace

void LevelDefinition::describe(TypeBuilder<LevelDefinition>& type) {
    type.field("levelTemplate", &LevelDefinition::levelTemplate)
        .field("cachedLevelTemplate", &LevelDefinition::cachedLevelTemplate)
        .field("levelTemplatePath", &LevelDefinition::levelTemplatePath)
        .field("levelIndex", &LevelDefinition::levelIndex);
}

void LevelDefinition::handleLevelInstanceCreated(Level& instance) {
    if (levelInstanceCustomizationFunc) {
        // Calls a copy, so the callback may replace or clear levelInstanceCustomizationFunc
        // without destroying the function that is running.
        auto customize = levelInstanceCustomizationFunc;
        customize(instance);
    }
}

Level* LevelDefinition::getLevelTemplate() {
    // A failed load leaves the cache empty, so the next call tries again.
    if (!cachedLevelTemplate) initializeLevelTemplate(loadLevelFromPath());
    return cachedLevelTemplate.get();
}

Level* LevelDefinition::loadLevelFromPath() {
    if (!cachedLevelTemplate) cachedLevelTemplate = levelOf(world().resources().loadTemplate(levelTemplatePath));
    return cachedLevelTemplate.get();
}

void LevelDefinition::initializeLevelTemplate(Level* levelTemplate) {
    // The number is written when the template is loaded, so the list has to number its definitions
    // first. A template that is already cached is not renumbered by getLevelTemplate.
    if (levelTemplate) levelTemplate->levelIndex = levelIndex;
}

Routine LevelDefinition::preloadLevel() {
    if (cachedLevelTemplate) co_return;
    double startedAt = Clock::timeAsDouble();
    std::shared_ptr<LoadRequest> request = world().resources().loadAsync<Object>(levelTemplatePath);
    while (!request->done()) {
        // Limits the frame-by-frame wait to about 3 seconds; after that the rest of the load is
        // finished in one blocking step.
        if (Clock::timeAsDouble() - startedAt > 3) {
            logWarning("Preload is taking too long, returning now...");
            break;
        }
        co_await nextFrame();
    }
    // Taking the result of an unfinished request completes it here and now.
    cachedLevelTemplate = levelOf(request->resultAs<Object>());
    initializeLevelTemplate(cachedLevelTemplate.get());
}

void LevelDefinitionList::describe(TypeBuilder<LevelDefinitionList>& type) {
    type.field("levelOrder", &LevelDefinitionList::levelOrder);
}

void LevelDefinitionList::initialize() {
    logInfo("Initializing level definition list: {}", object().name());
    levelDefinitions.clear();
    levelOrder.clear();
    unlockableItems.clear();
    lazyInitialized = false;
    lazyInitializeList();
}

void LevelDefinitionList::lazyInitializeList() {
    logInfo("lazyInitializeList levelDefinitions.Count= {}", levelDefinitions.size());
    // Both conditions must hold, so a list that came out empty is searched again on each call.
    if (!levelDefinitions.empty() && lazyInitialized) return;
    lazyInitialized = true;
    std::vector<LevelDefinition*> found;
    TransformUtils::findAll<LevelDefinition>(&transform(), found, 1, false);
    levelDefinitions.assign(found.begin(), found.end());
    logInfo("lazyInitializeList {}", levelDefinitions.size());

    if (GameManager::shouldHideObjectionableContent()) {
        // The loop walks a snapshot because it erases from and inserts into the real list. Each
        // position is looked up afresh, as earlier removals shift the later entries.
        auto snapshot = levelDefinitions;
        for (auto& definition : snapshot) {
            if (!definition) continue;
            auto at = std::find(levelDefinitions.begin(), levelDefinitions.end(), definition);
            auto* content = definition->getComponent<ObjectionableContent>();
            if (content) {
                // Mild, finished content stays where it is as long as sztuczka() is false;
                // otherwise it is removed or moved like the rest.
                if (!GameManager::sztuczka() && content->mild && !content->wip) continue;
                long position = at - levelDefinitions.begin();
                levelDefinitions.erase(at);
                if (auto* move = definition->getComponent<MoveLevelWhenSztuczka>()) {
                    // The target counts in the list after removal. An entry at position 2 of 5
                    // with a count of 2 goes to 4, the end of the remaining four. The clamp keeps
                    // larger or negative moves inside the list.
                    long to = std::clamp(position + move->moveLevelCount, 0L, long(levelDefinitions.size()));
                    levelDefinitions.insert(levelDefinitions.begin() + to, definition);
                }
            } else if (dynamic_cast<SpecialLevelDefinition*>(definition.get()) && FeatureFlags::Instance &&
                       !FeatureFlags::Instance->specialLevels) {
                // Reached only by special levels without an ObjectionableContent component, and
                // only while content is being hidden. Without a FeatureFlags instance they stay.
                levelDefinitions.erase(at);
            }
        }
    }

    // The two derived lists count their first window differently; saved progress and content rely on both.
    int steps = 0;
    for (size_t p = 0; p < levelDefinitions.size(); ++p) {
        if (!levelDefinitions[p]) continue;
        levelDefinitions[p]->levelIndex = int(p) + 1;
        auto* marker = levelDefinitions[p]->getComponent<UnlockableItemLevel>();
        UnlockableItemModel* item = marker ? marker->unlockableItem.get() : nullptr;
        // Items at positions 3 and 6 each get 3 steps: the count reaches 3 at the first, restarts
        // at 1 and reaches 3 again at the second. An item on the very first definition is not
        // registered and counts as an ordinary step. The stored unlock index is zero-based, one
        // less than the definition's levelIndex.
        if (steps >= 1 && item) {
            unlockableItems.emplace_back(item);
            item->levelIndexAtWhichItsUnlocked = int(p);
            item->numberOfStepsToUnlock = std::min(5, steps);
            steps = 1;
        } else {
            ++steps;
        }
    }

    steps = 0;
    for (size_t p = 0; p < levelDefinitions.size(); ++p) {
        if (!levelDefinitions[p]) continue;
        SpecialAdProgressionItemModel* item = nullptr;
        auto* marker = levelDefinitions[p]->getComponent<SpecialAdProgressionItemLevel>();
        // A marker destroyed by an earlier pass can still be attached for a while, so it is
        // treated as absent.
        if (marker && marker->pendingDestruction()) marker = nullptr;
        if (marker && marker->shouldSkip()) {
            destroy(*marker);
            marker = nullptr;
        }
        if (marker) item = marker->progressionItem.get();
        // Counts the current definition before testing it, unlike the first walk. Items at
        // positions 3 and 6 get 4 and 3 steps here, capped by each item's own maxStepCount.
        ++steps;
        if (item) {
            specialAdProgressionItems.emplace_back(item);
            item->numberOfSkippedSteps = 0;
            item->levelIndexAtWhichItsUnlocked = int(p);
            item->numberOfStepsToUnlock = std::min(item->maxStepCount, steps);
            steps = 0;
        }
    }
}

// Takes a 1-based index and wraps it. With five definitions, index 7 gives position 1, the second
// entry, or whatever levelOrder holds at 1. Positions beyond a shorter levelOrder map to
// themselves.
LevelDefinition* LevelDefinitionList::getLevelDefinition(int indexToLoad) {
    lazyInitializeList();
    long long n = static_cast<long long>(levelDefinitions.size());
    // The remainder keeps the sign of indexToLoad - 1, so index 0 and below fall outside the list.
    long long position = n == 0 ? indexToLoad - 1LL : (indexToLoad - 1LL) % n;
    if (position >= 0 && position < static_cast<long long>(levelOrder.size())) position = levelOrder[position];
    // Checked after the mapping, because levelOrder may contain positions that the list does not
    // have. It also covers the empty list.
    if (position < 0 || position >= n) return nullptr;
    return levelDefinitions[position].get();
}

Level* LevelDefinitionList::getLevel(int indexToLoad) {
    LevelDefinition* definition = getLevelDefinition(indexToLoad);
    return definition ? definition->getLevelTemplate() : nullptr;
}

const std::vector<Ref<LevelDefinition>>& LevelDefinitionList::getLevels() {
    lazyInitializeList();
    return levelDefinitions;
}

void LevelDefinitionList::setLevelOrder(std::vector<int> order) {
    lazyInitializeList();
    levelOrder = std::move(order);
    auto nameOf = [](LevelDefinition* d) { return d ? d->object().name() : std::string("(none)"); };
    logInfo("Original level order:");
    for (size_t i = 0; i < levelDefinitions.size(); ++i) logInfo("{}. {}", i, nameOf(levelDefinitions[i].get()));
    logInfo("Overriding level order:");
    // Goes through getLevelDefinition, so the log shows the order as the new mapping resolves it.
    // The added 1 turns the loop index into its 1-based argument.
    for (int i = 0; i < getLevelCount(); ++i) logInfo("{}. {}", i, nameOf(getLevelDefinition(i + 1)));
}

// Reads the string two characters at a time as a source and a target position; "AC" moves entry 0
// to position 2. Every pair is decoded before the first is applied, so one bad character leaves
// the order untouched.
void LevelOrderConfigurator::configureLevelOrder(LevelDefinitionList& list, const std::string& levelOrderString) {
    logInfo("Configuring level order for hash: {}", levelOrderString);
    if (levelOrderString.empty()) return;
    if (levelOrderString.size() % 2 != 0) {
        logError("Unrecognized level order swap string! {}", levelOrderString);
        return;
    }
    std::vector<LevelOrderSwap> swaps;
    for (size_t i = 0; i < levelOrderString.size(); i += 2) {
        int from = asciiToLevelIndex(static_cast<unsigned char>(levelOrderString[i]));
        int to = asciiToLevelIndex(static_cast<unsigned char>(levelOrderString[i + 1]));
        if (from == -1 || to == -1) {
            logError("Unrecognized level order swap indexes! {}", levelOrderString);
            return;
        }
        swaps.push_back({from, to});
    }
    performLevelOrderSwap(swaps, list);
}

// Gives each accepted character its own position: letters cover 0 to 51, digits 52 to 61, and
// codes 58 to 64 continue with 62 to 68. For example 'c' is 28 and '5' is 57. Entries past
// position 68 cannot be addressed.
int LevelOrderConfigurator::asciiToLevelIndex(int c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return 26 + c - 'a';
    if (c >= '0' && c <= '9') return 52 + c - '0';
    if (c >= 58 && c <= 64) return 62 + c - 58;
    return -1;
}

void LevelOrderConfigurator::performLevelOrderSwap(const std::vector<LevelOrderSwap>& swaps,
                                                   LevelDefinitionList& list) {
    if (swaps.empty()) return;
    std::vector<int> order(size_t(std::max(0, list.getLevelCount())));
    // Starts from the natural order, not from the list's present levelOrder, so the new moves
    // replace an earlier configuration instead of adding to it.
    for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
    for (const LevelOrderSwap& swap : swaps) {
        if (swap.fromIndex < 0 || swap.fromIndex >= int(order.size()))
            throw std::runtime_error(fmt::format("Level order swap from {} is outside the list", swap.fromIndex));
        // Each pair is a move, not an exchange. Moving 0 to 2 in 0, 1, 2, 3 gives 1, 2, 0, 3, and
        // the next pair works on that result.
        int moved = order[swap.fromIndex];
        order.erase(order.begin() + swap.fromIndex);
        // Tested against the shortened list, so a target equal to its size is valid and appends.
        // Either exception leaves the list's own order unchanged, as it is installed only after
        // the loop.
        if (swap.toIndex < 0 || swap.toIndex > int(order.size()))
            throw std::runtime_error(fmt::format("Level order swap to {} is outside the list", swap.toIndex));
        order.insert(order.begin() + swap.toIndex, moved);
        logInfo("Performing level swap. From {} to {} (item: {})", swap.fromIndex, swap.toIndex, moved);
    }
    list.setLevelOrder(std::move(order));
}

void ObjectionableContent::describe(TypeBuilder<ObjectionableContent>& type) {
    type.field("mild", &ObjectionableContent::mild).field("wip", &ObjectionableContent::wip);
}

void MoveLevelWhenSztuczka::describe(TypeBuilder<MoveLevelWhenSztuczka>& type) {
    type.field("moveLevelCount", &MoveLevelWhenSztuczka::moveLevelCount);
}

}  // namespace zel::game
