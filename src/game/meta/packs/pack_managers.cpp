/*
 * Gives each concrete pack its singleton and the few behaviours that differ from its kind.
 * Creation registers the manager through the base class and then sets Instance, which the level
 * controllers use to reach their pack. The yoga packs turn the store's yoga page to themselves
 * when first allowed to show, the two fight packs share FirstFight to start their opening level,
 * and the love poses can swap catalogues and rebuild.
 */
#include "game/meta/packs/pack_managers.hpp"

#include "engine/core/log.hpp"
#include "engine/preferences/preferences.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/meta/progression/unlock_progression.hpp"
#include "game/meta/store/store_panels.hpp"
#include "game/meta/store/ui_store.hpp"
#include "game/variants/fights/fight_level_definitions.hpp"

namespace zel::game {

// The base call adds the manager to the list that lookups by store page search; Instance is the
// direct way in. If a second manager of the type is created, Instance moves to the later one.
void VIPLevelPackManager::onCreate() {
    SpecialLevelPackManager::onCreate();
    Instance = this;
}

void GoatLevelPackManager::onCreate() {
    SpecialLevelPackManager::onCreate();
    Instance = this;
}

// The base answers true just for the call that changes the flag, so later calls leave the yoga
// page where the player put it. The focus is one static shared by the goat, cat and dog packs: the
// last one newly allowed wins.
bool GoatLevelPackManager::markAllowShowingInStore() {
    if (!SpecialLevelPackManager::markAllowShowingInStore()) return false;
    YogaPanel::yogaTypeInFocus = YogaType::Goat;
    return true;
}

void CatLevelPackManager::onCreate() {
    SpecialLevelPackManager::onCreate();
    Instance = this;
}

bool CatLevelPackManager::markAllowShowingInStore() {
    if (!SpecialLevelPackManager::markAllowShowingInStore()) return false;
    YogaPanel::yogaTypeInFocus = YogaType::Cat;
    return true;
}

void DogLevelPackManager::onCreate() {
    SpecialLevelPackManager::onCreate();
    Instance = this;
}

bool DogLevelPackManager::markAllowShowingInStore() {
    if (!SpecialLevelPackManager::markAllowShowingInStore()) return false;
    YogaPanel::yogaTypeInFocus = YogaType::Dog;
    return true;
}

void CareCenterLevelPackManager::onCreate() {
    SpecialLevelPackManager::onCreate();
    Instance = this;
}

void FirstFight::load(TernarySpecialLevelPackManager& pack, SpecialLevelDefinition* fight, SpecialLevelAd advert) {
    if (!fight) {
        logError("{}: no first fight is set", pack.name);
        return;
    }
    Ref<SpecialLevelDefinition> definition = fight;
    // The base initialize links just the models of catalogue entries. This fight comes from a
    // field of its own, so its model is linked here.
    if (definition->model) definition->model->manager = &pack;
    Ref<TernarySpecialLevelPackManager> self = pack;
    // Shared by the complete and leave hooks, so a finished fight may run it twice; the badge and
    // store calls do nothing when their flag is already set. The model is unlocked even if the
    // manager is gone by then.
    auto unlock = [self, definition] {
        if (definition && definition->model) definition->model->markAsUnlocked();
        if (!self) return;
        self->addExclamationMark();
        self->markAllowShowingInStore();
    };
    // Installed before the level is started below, so that the new instance finds the callback and
    // gets its hooks.
    definition->levelInstanceCustomizationFunc.set(pack, [self, definition, unlock, advert](Level& instance) {
        if (!self) return;
        instance.isSpecialLevel = true;
        instance.specialLevelPackName = self->name;
        instance.specialLevelPackManager = self.get();
        instance.levelIndex = 0;
        instance.willInterceptComplete.set(instance, unlock);
        // Leaving without completing counts as well: the fight is unlocked and the pack badged
        // before the advert opens.
        instance.willInterceptDestroy.set(instance, [unlock, advert] {
            unlock();
            PackFlow::showPackAdvert(advert);
        });
        instance.willInterceptRestart.set(*self, [self, definition] {
            if (self) PackFlow::restart(*self, definition.get());
        });
    });
    PackFlow::startLevel(definition.get(), true);
}

void DinosLevelPackManager::describe(TypeBuilder<DinosLevelPackManager>& type) {
    type.field("dinoLevelDefinition", &DinosLevelPackManager::dinoLevelDefinition)
        .operation("loadFirstDinoLevel", &DinosLevelPackManager::loadFirstDinoLevel);
}

void DinosLevelPackManager::onCreate() {
    SpecialLevelPackManager::onCreate();
    Instance = this;
}

void DinosLevelPackManager::loadFirstDinoLevel() {
    // The hooks and flags go to the registered manager when there is one, while the fight is taken
    // from the object the operation was called on.
    FirstFight::load(Instance ? *Instance : *this, dinoLevelDefinition.get(), SpecialLevelAd::Dinos);
}

void MonstersLevelPackManager::describe(TypeBuilder<MonstersLevelPackManager>& type) {
    type.field("monsterLevelDefinition", &MonstersLevelPackManager::monsterLevelDefinition)
        .operation("loadFirstMonsterLevel", &MonstersLevelPackManager::loadFirstMonsterLevel);
}

void MonstersLevelPackManager::onCreate() {
    SpecialLevelPackManager::onCreate();
    Instance = this;
}

void MonstersLevelPackManager::loadFirstMonsterLevel() {
    FirstFight::load(Instance ? *Instance : *this, monsterLevelDefinition.get(), SpecialLevelAd::Monsters);
}

// Either switch is enough; without a flags object the pack counts as separate from the regular
// levels.
bool MonstersLevelPackManager::isPackPartOfRegularLevel() {
    FeatureFlags* flags = FeatureFlags::Instance.get();
    return flags && (flags->monstersPartOfLevels || flags->monstersPartOfLevelsWithBonus);
}

void PoleDancingLevelPackManager::onCreate() {
    SpecialLevelPackManager::onCreate();
    Instance = this;
}

void CoupleDancingLevelPackManager::onCreate() {
    SpecialLevelPackManager::onCreate();
    Instance = this;
}

void LovePosesLevelPackManager::describe(TypeBuilder<LovePosesLevelPackManager>& type) {
    type.field("regularLevelDefinitionList", &LovePosesLevelPackManager::regularLevelDefinitionList)
        .field("mildAlternateLevelDefinitionList", &LovePosesLevelPackManager::mildAlternateLevelDefinitionList)
        .operation("forceEnableMildLovePoses", &LovePosesLevelPackManager::forceEnableMildLovePoses)
        .operation("cancelMildLovePoses", &LovePosesLevelPackManager::cancelMildLovePoses);
}

void LovePosesLevelPackManager::onCreate() {
    SpecialLevelPackManager::onCreate();
    Instance = this;
}

// The field must be pointed at a template again before initialize, which replaces it with a
// private copy. The two source lists stay in their own fields, so either can be chosen again. The
// saved flags are keyed by the pack's name, so both lists share them.
void LovePosesLevelPackManager::forceEnableMildLovePoses() {
    if (Preferences::getInt(SHOULD_USE_MILD_LOVE_POSES_CONFIG, -1) == 1) return;
    Preferences::setInt(SHOULD_USE_MILD_LOVE_POSES_CONFIG, 1);
    levelDefinitionList = mildAlternateLevelDefinitionList;
    initialize();
}

// Acts just on a stored 1. An unset choice reads as -1 and, like a stored 0, leaves the current
// catalogue alone.
void LovePosesLevelPackManager::cancelMildLovePoses() {
    if (Preferences::getInt(SHOULD_USE_MILD_LOVE_POSES_CONFIG, -1) != 1) return;
    Preferences::setInt(SHOULD_USE_MILD_LOVE_POSES_CONFIG, 0);
    levelDefinitionList = regularLevelDefinitionList;
    initialize();
}

}  // namespace zel::game
