/*
 * Runs the life of a level pack, from registration to starting its levels. A manager joins
 * allManagers on creation; on its first frame initialize copies the catalogue, builds the saved
 * keys, loads the flags, collects the definitions and lets the pack kind install its hooks. From
 * then on the flag setters save whenever they change something, and loadLevel turns an unlock
 * model back into its definition. Definitions hand their model to the level's gate, and
 * ShowLevelPackInStore reveals a pack after a level is completed.
 */
#include "game/meta/packs/special_level_pack_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/preferences/preferences.hpp"
#include "engine/scene/instantiate.hpp"
#include "game/common/persistence/persistence_utils.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/meta/packs/vip_gate.hpp"
#include "game/meta/progression/unlock_progression.hpp"

#include <stdexcept>

namespace zel::game {

void SpecialLevelPackManager::describe(TypeBuilder<SpecialLevelPackManager>& type) {
    type.field("name", &SpecialLevelPackManager::name)
        .runTimeField("definitions", &SpecialLevelPackManager::definitions)
        .field("levelDefinitionList", &SpecialLevelPackManager::levelDefinitionList)
        .field("storeSelection", &SpecialLevelPackManager::storeSelection)
        .field("rewardAdPlacement", &SpecialLevelPackManager::rewardAdPlacement)
        .field("showAdWhenAdvancingLevel", &SpecialLevelPackManager::showAdWhenAdvancingLevel)
        .runTimeField("exclamationMark", &SpecialLevelPackManager::exclamationMark)
        .runTimeField("everShowedExclamationMark", &SpecialLevelPackManager::everShowedExclamationMark)
        .field("allowShowingInStore", &SpecialLevelPackManager::allowShowingInStore)
        .field("goToStoreOnCompletion", &SpecialLevelPackManager::goToStoreOnCompletion)
        .field("goToStoreOnCompletionOnlyIfAllComplete",
               &SpecialLevelPackManager::goToStoreOnCompletionOnlyIfAllComplete)
        .operation("markAllowShowingInStore", &SpecialLevelPackManager::markAllowShowingInStore)
        .operation("addExclamationMark", &SpecialLevelPackManager::addExclamationMark)
        .operation("clearExclamationMark", &SpecialLevelPackManager::clearExclamationMark);
}

// The manager can be found from here on, but its keys and definitions are not ready until the
// first frame.
void SpecialLevelPackManager::onCreate() { allManagers.emplace_back(this); }

void SpecialLevelPackManager::onDestroy() {
    // A reloaded main scene, or the next test, starts with only its own managers.
    std::erase_if(allManagers, [this](const Ref<SpecialLevelPackManager>& m) { return !m || m.get() == this; });
}

SpecialLevelPackManager* SpecialLevelPackManager::getLevelPackManager(LevelPackSelection selection) {
    // Loops over a copy, so changes to the registry cannot disturb the search. The page defaults
    // to VIP, so a manager whose selection is left unset can answer for that page.
    auto managers = allManagers;
    for (auto& manager : managers)
        if (manager && manager->storeSelection == selection) return manager.get();
    return nullptr;
}

void SpecialLevelPackManager::initialize() {
    if (levelDefinitionList) {
        // From here the field holds the manager's own copy, placed under its transform, so the
        // pack's callbacks are not installed on the template's list.
        levelDefinitionList = instantiate(*levelDefinitionList, Vec3{}, Quat::identity(), &transform());
        levelDefinitionList->initialize();
    }
    // A pack named "Dinos" saves its badge under "DinosExclamationMark". The keys must exist
    // before loadState reads them. Names must differ between packs, or they share flags, and
    // renaming a pack leaves its saved flags behind.
    everShowedExclamationMarkNotificationPrefKey = name + "EverShowedExclamationMark";
    exclamationMarkNotificationPrefKey = name + "ExclamationMark";
    allowShowingInStorePrefKey = name + "AllowShowingInStore";
    loadState();
    // A pack without a catalogue still has its flags, but it gets no definitions and no hooks.
    if (!levelDefinitionList) return;
    const std::vector<Ref<LevelDefinition>> entries = levelDefinitionList->getLevels();
    std::vector<Ref<SpecialLevelDefinition>> found;
    // Linking is a pass of its own because the next loop may throw: the valid entries have their
    // manager by then, even if a wrong or empty one stops the rest.
    for (auto& entry : entries) {
        auto* definition = dynamic_cast<SpecialLevelDefinition*>(entry.get());
        if (definition && definition->model) definition->model->manager = this;
    }
    for (auto& entry : entries) {
        auto* definition = dynamic_cast<SpecialLevelDefinition*>(entry.get());
        // A template fault: the pack keeps the definitions it had.
        if (!definition)
            throw std::runtime_error(fmt::format("Invalid cast: pack entry {} is not a SpecialLevelDefinition",
                                                 entry ? entry->object().name() : std::string("(none)")));
        found.emplace_back(definition);
    }
    definitions = std::move(found);
    logInfo("SpecialLevelPackManager: Level definitions: {}", entries.size());
    logInfo("SpecialLevelPackManager: Definitions: {}", definitions.size());
    // Comes last because the pack kinds install their callbacks on the finished definitions, by
    // position, with the saved state already loaded.
    initializeDefinitions();
}

bool SpecialLevelPackManager::markAllowShowingInStore() {
    if (allowShowingInStore) return false;
    allowShowingInStore = true;
    saveState();
    return true;
}

// The second flag records that a badge was ever shown; clearing the badge leaves it set. The early
// return avoids a needless save.
void SpecialLevelPackManager::addExclamationMark() {
    if (exclamationMark) return;
    exclamationMark = true;
    everShowedExclamationMark = true;
    saveState();
}

void SpecialLevelPackManager::clearExclamationMark() {
    if (!exclamationMark) return;
    exclamationMark = false;
    saveState();
}

// Presenting a level counts as the player having seen the badge. Without a model just the badge is
// cleared.
void SpecialLevelPackManager::handleAdvertiseLevel(SpecialAdProgressionItemModel* model) {
    clearExclamationMark();
    if (model) model->markAsShown();
}

void SpecialLevelPackManager::loadLevel(SpecialAdProgressionItemModel* model) {
    SpecialLevelDefinition* chosen = nullptr;
    // The check on model keeps a null argument from matching a definition that has no model; it
    // ends in the error below and no level starts.
    for (auto& definition : definitions)
        if (definition && model && definition->model.get() == model) chosen = definition.get();
    if (!chosen) {
        logError("Critical error: level definition not found for model {}", model ? model->id : std::string());
        return;
    }
    if (GameManager::Instance) GameManager::Instance->transitionToNextLevel(true, true, chosen);
}

void SpecialLevelPackManager::loadState() {
    exclamationMark = Preferences::getInt(exclamationMarkNotificationPrefKey, 0) == 1;
    everShowedExclamationMark = PersistenceUtils::getBool(everShowedExclamationMarkNotificationPrefKey, false);
    // The current value is the default, so with nothing saved the template decides: a pack set to
    // false stays hidden until it is allowed, and the saved true then wins at later launches.
    allowShowingInStore = PersistenceUtils::getBool(allowShowingInStorePrefKey, allowShowingInStore);
}

void SpecialLevelPackManager::saveState() {
    // Testing one key is enough, as initialize fills all three together.
    if (!keysBuilt()) return;
    Preferences::setInt(exclamationMarkNotificationPrefKey, exclamationMark ? 1 : 0);
    PersistenceUtils::setBool(everShowedExclamationMarkNotificationPrefKey, everShowedExclamationMark);
    PersistenceUtils::setBool(allowShowingInStorePrefKey, allowShowingInStore);
    Preferences::save();
}

void SpecialLevelDefinition::describe(TypeBuilder<SpecialLevelDefinition>& type) {
    type.field("model", &SpecialLevelDefinition::model)
        .field("goToStoreOnNoThanksClick", &SpecialLevelDefinition::goToStoreOnNoThanksClick)
        .field("skipIfPlayed", &SpecialLevelDefinition::skipIfPlayed)
        .field("requiresRvAtStart", &SpecialLevelDefinition::requiresRvAtStart);
}

void SpecialLevelDefinition::handleLevelInstanceCreated(Level& instance) {
    // The gate is filled before the base handling, so whatever that sets off finds the model and
    // definition in place. A level without a gate goes straight on.
    if (auto* gate = instance.object().getComponent<SpecialLevel>()) {
        gate->model = model;
        gate->definition = this;
    }
    LevelDefinition::handleLevelInstanceCreated(instance);
}

// All three conditions are needed: a definition without a model is played every time, even with
// skipIfPlayed on.
bool SpecialLevelDefinition::shouldLevelBeSkipped() { return skipIfPlayed && model && model->wasUnlocked(); }

void ShowLevelPackInStore::describe(TypeBuilder<ShowLevelPackInStore>& type) {
    type.field("storeSelection", &ShowLevelPackInStore::storeSelection)
        .field("showExclamationMark", &ShowLevelPackInStore::showExclamationMark);
}

Routine ShowLevelPackInStore::doHandleLevelFinished(Ref<BlendShapeLevel>) {
    co_await nextFrame();
    // Looked up after the wait, so the pointer is not held across the frame.
    SpecialLevelPackManager* pack = SpecialLevelPackManager::getLevelPackManager(storeSelection);
    // A pack already in the store gets no badge here, so repeated completions do not bring back
    // one the player has cleared.
    if (!pack || pack->allowShowingInStore) co_return;
    // The call is virtual: for a yoga pack it also turns the store's yoga page to that animal.
    pack->markAllowShowingInStore();
    if (showExclamationMark) pack->addExclamationMark();
}

}  // namespace zel::game
