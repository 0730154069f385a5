/*
 * Turns a catalogue entry into a configured fight at the moment its level instance is created.
 * Each handler writes the match-up into the fight component, which reads it on its first frame,
 * then sets the level index and the restart hook and hands over to its base class. Dinosaur and
 * monster entries share one template for this, which also attaches either the pack advert or the
 * store hooks, so the two can't both be active on a level.
 */
#include "game/variants/fights/fight_level_definitions.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/object.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/meta/packs/pack_adverts.hpp"
#include "game/meta/packs/pack_managers.hpp"
#include "game/meta/store/ui_store.hpp"
#include "game/variants/fights/fight_levels.hpp"

namespace zel::game {
namespace {

/// What the dinosaur and monster entries do alike, before the pack's own customisation runs.
template <class Fight, class Definition, class Pack>
void configurePackFight(Definition& definition, Level& instance, SpecialLevelAd advert, LevelPackSelection page,
                        const char* advertFailure) {
    // An instance without the expected fight component gets neither match-up nor advert, but still
    // its index, restart hook and store hooks.
    if (Fight* fight = instance.object().getComponent<Fight>()) {
        fight->animals = definition.animals;
        if (definition.advertiseAtCompletion) {
            // With both flags set the advert wins. The store flag is cleared on the entry itself,
            // before it is tested below, so no store hooks are set and later instances of this
            // entry don't log the error again.
            if (definition.goToStoreOnNoThanksClick) {
                definition.goToStoreOnNoThanksClick = false;
                Log::write(LogLevel::Error,
                           "Error! advertiseAtCompletion and goToStoreOnNoThanksClick cannot both be true!",
                           definition.label());
            }
            // A failure to attach the advert is logged and swallowed, so the rest of the level's
            // setup still runs.
            try {
                fight->object().template addComponent<AdvertiseSpecialLevelAdUIAtCompletion>().specialAd = advert;
            } catch (const std::exception& e) {
                Log::write(LogLevel::Error, advertFailure, definition.label());
                Log::write(LogLevel::Error, e.what(), definition.label());
            }
        }
    }
    instance.levelIndex = definition.levelIndex;
    reloadFightOnRestart(instance, definition);
    if (definition.goToStoreOnNoThanksClick) {
        // Looks the pack manager up when a hook fires, not now, and captures nothing, so both
        // hooks can hold a copy.
        auto badge = [] {
            if (Pack* pack = Pack::Instance.get()) {
                pack->addExclamationMark();
                pack->markAllowShowingInStore();
            }
        };
        // Completing just marks the pack; the destroy hook below marks it too and then opens the
        // store on the pack's page.
        instance.willInterceptComplete.set(instance, badge);
        instance.willInterceptDestroy.set(instance, [badge, page] {
            badge();
            if (GameManager* game = GameManager::Instance.get())
                if (UIStore* store = game->showStoreUi()) store->levelPackSelection = page;
        });
    }
}

}  // namespace

void reloadFightOnRestart(Level& instance, LevelDefinition& definition) {
    // The hook holds a Ref and tests it when it fires, since a restart comes long after this call
    // and the entry or the game manager may be gone by then.
    Ref<LevelDefinition> entry = definition;
    instance.willInterceptRestart.set(definition, [entry] {
        if (entry && GameManager::Instance) GameManager::Instance->transitionToNextLevel(true, false, entry.get());
    });
}

void FightLevelDefinition::describe(TypeBuilder<FightLevelDefinition>& type) {
    type.field("animals", &FightLevelDefinition::animals);
}

void FightLevelDefinition::handleLevelInstanceCreated(Level& instance) {
    // Has to happen before the fight's first frame, when the match-up is resolved into a left and
    // a right fighter.
    if (FightLevel* fight = instance.object().getComponent<FightLevel>()) fight->animals = animals;
    instance.levelIndex = levelIndex;
    reloadFightOnRestart(instance, *this);
    LevelDefinition::handleLevelInstanceCreated(instance);
}

void DinoFightLevelDefinition::describe(TypeBuilder<DinoFightLevelDefinition>& type) {
    type.field("animals", &DinoFightLevelDefinition::animals)
        .field("advertiseAtCompletion", &DinoFightLevelDefinition::advertiseAtCompletion);
}

void DinoFightLevelDefinition::handleLevelInstanceCreated(Level& instance) {
    configurePackFight<DinoFightLevel, DinoFightLevelDefinition, DinosLevelPackManager>(
        *this, instance, SpecialLevelAd::Dinos, LevelPackSelection::Dinos,
        "Error attempting to ad AdvertiseSpecialLevelAdUIAtCompletion component to dino");
    // The pack's customisation runs last and replaces the hooks set above.
    SpecialLevelDefinition::handleLevelInstanceCreated(instance);
}

void MonsterFightLevelDefinition::describe(TypeBuilder<MonsterFightLevelDefinition>& type) {
    type.field("animals", &MonsterFightLevelDefinition::animals)
        .field("advertiseAtCompletion", &MonsterFightLevelDefinition::advertiseAtCompletion);
}

void MonsterFightLevelDefinition::handleLevelInstanceCreated(Level& instance) {
    configurePackFight<MonsterFightLevel, MonsterFightLevelDefinition, MonstersLevelPackManager>(
        *this, instance, SpecialLevelAd::Monsters, LevelPackSelection::Monsters,
        "Error attempting to ad AdvertiseSpecialLevelAdUIAtCompletion component");
    SpecialLevelDefinition::handleLevelInstanceCreated(instance);
}

}  // namespace zel::game
