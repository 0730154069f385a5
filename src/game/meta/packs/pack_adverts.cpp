/*
 * Opening an advert creates the screen and writes the advert kind on it; on its first frame the
 * screen looks up the definition for that kind, lets it fill in the texts, buttons and preview
 * template, and then builds the preview. A click passes a one-time gate and leads to the story,
 * the store or the next level. Separately, a component on a catalogue entry adds a second
 * component to new level instances, and that one hooks completing and leaving the level. Leaving
 * opens the advert unless the pack already has an unlocked level. Definitions are shared assets,
 * so what a definition writes on itself outlasts the screen.
 */
#include "game/meta/packs/pack_adverts.hpp"
#include "game/meta/story/story_pack.hpp"

#include "engine/canvas/button.hpp"
#include "engine/core/log.hpp"
#include "engine/localization/string_binding.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/object.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/level/level_definition.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/meta/currency/currency_manager.hpp"
#include "game/meta/packs/challenges.hpp"
#include "game/meta/packs/pack_managers.hpp"
#include "game/meta/store/store_panels.hpp"
#include "game/meta/store/ui_store.hpp"
#include "game/scripting/speech/bubble_sprites.hpp"
#include "game/services/audio/audio_manager.hpp"

namespace zel::game {

namespace {

void setShown(Button* button, bool on) {
    if (button) button->object().setActive(on);
}

// Used for log messages only. A value without a registered name, or an enum without type
// information, comes out as its number.
std::string adName(SpecialLevelAd ad) {
    const EnumInfo* info = Types::enumInfo(typeid(SpecialLevelAd));
    const char* name = info ? info->nameOf((long long)ad) : nullptr;
    return name ? name : std::to_string(int(ad));
}

}  // namespace

// The kind is written after the screen has been created. That is in time because onFirstFrame is
// the first to read it. Without a game manager the call does nothing.
void PackFlow::showPackAdvert(SpecialLevelAd advert) {
    GameManager* manager = GameManager::Instance.get();
    if (!manager) return;
    if (SpecialLevelAdUI* screen = manager->showSpecialLevelPackAdUi()) {
        screen->specialLevelAd = advert;
        return;
    }
    // With no screen there are no buttons to lead the player on, so the transition has to be
    // started from here.
    logWarning("No pack advert could be made; going on to the next level");
    manager->transitionToNextLevel(true, true);
}

void SpecialLevelAdDefinition::describe(TypeBuilder<SpecialLevelAdDefinition>& type) {
    type.field("pack", &SpecialLevelAdDefinition::pack)
        .field("specialLevelAd", &SpecialLevelAdDefinition::specialLevelAd)
        .field("message", &SpecialLevelAdDefinition::message)
        .field("claimButtonLabel", &SpecialLevelAdDefinition::claimButtonLabel)
        .field("title", &SpecialLevelAdDefinition::title)
        .field("rewardScene", &SpecialLevelAdDefinition::rewardScene)
        .field("rvRequiredToUnlock", &SpecialLevelAdDefinition::rvRequiredToUnlock);
}

// The shared part of dressing the screen. Overrides depend on when they call it: what it reads
// from the definition must be written before, and what it writes on the screen can be replaced
// only after.
void SpecialLevelAdDefinition::customize(SpecialLevelAdUI& ui) {
    if (ui.title) {
        ui.title->setReference(title);
        ui.title->setEnabled(true);
    }
    for (auto& label : ui.claimButtonTextTitles)
        if (label) {
            label->setReference(claimButtonLabel);
            label->setEnabled(true);
        }
    // Overwrites the screen's own template even when this one is empty, in which case
    // createRewardScene makes no preview.
    ui.rewardScene = rewardScene;
    if (ui.textSpeechBubbleSprite) ui.textSpeechBubbleSprite->setMessage("UI", message.id, "You're gonna love these!");
    // Only the off case touches the buttons. When the flag is on they stay as they were, so a
    // button choice made by an override before this call survives it.
    if (!rvRequiredToUnlock) {
        setShown(ui.claimButton.get(), false);
        setShown(ui.playButton.get(), true);
    }
}

void StorySpecialLevelAdDefinition::customize(SpecialLevelAdUI& ui) {
    setShown(ui.claimButton.get(), false);
    setShown(ui.playButton.get(), true);
    // Paid at every showing; players have been given it so.
    if (CurrencyManager::Instance) CurrencyManager::Instance->addCurrency(250);
    SpecialLevelAdDefinition::customize(ui);
}

// Returning false when there is no story manager sends handleClaimClick on to the definition's
// store page, so the click still leads somewhere although input has already been switched off.
bool StorySpecialLevelAdDefinition::interceptClaimClick(SpecialLevelAdUI& ui) {
    LoveStoryLevelPackManager* story = LoveStoryLevelPackManager::Instance.get();
    if (!story) return false;
    story->loadLatestLevel(false);
    ui.hideAndDestroy();
    return true;
}

void LovePosesSpecialLevelAdDefinition::describe(TypeBuilder<LovePosesSpecialLevelAdDefinition>& type) {
    type.field("mildRewardSceneTemplate", &LovePosesSpecialLevelAdDefinition::mildRewardSceneTemplate);
}

void LovePosesSpecialLevelAdDefinition::customize(SpecialLevelAdUI& ui) {
    SpecialLevelAdDefinition::customize(ui);
    // Must follow the base call, which sets the usual template. At levelIndex 20 the usual preview
    // stays; from 21 on the mild one replaces it.
    if (GameManager::Instance && GameManager::Instance->levelIndex > 20) ui.rewardScene = mildRewardSceneTemplate;
}

void CoupleDancingSpecialLevelAdDefinition::customize(SpecialLevelAdUI& ui) {
    if (AudioManager::Instance) AudioManager::Instance->play("LatinMusic", 0);
    SpecialLevelAdDefinition::customize(ui);
}

void ChallengesSpecialLevelAdDefinition::describe(TypeBuilder<ChallengesSpecialLevelAdDefinition>& type) {
    type.field("milkCrateChallengeMessage", &ChallengesSpecialLevelAdDefinition::milkCrateChallengeMessage)
        .field("milkCrateChallengeTitle", &ChallengesSpecialLevelAdDefinition::milkCrateChallengeTitle)
        .field("crateChallengeRewardScene", &ChallengesSpecialLevelAdDefinition::crateChallengeRewardScene)
        .field("squidChallengeMessage", &ChallengesSpecialLevelAdDefinition::squidChallengeMessage)
        .field("squidChallengeTitle", &ChallengesSpecialLevelAdDefinition::squidChallengeTitle)
        .field("squidChallengeRewardScene", &ChallengesSpecialLevelAdDefinition::squidChallengeRewardScene);
}

// Copies the focused challenge's texts and preview into the base fields, then lets the base method
// show them, so the copying has to come first. Without a challenges manager the crate challenge is
// shown. Only the squid challenge swaps claim for play here; for the crate challenge
// rvRequiredToUnlock decides.
void ChallengesSpecialLevelAdDefinition::customize(SpecialLevelAdUI& ui) {
    ChallengesLevelPackManager* challenges = ChallengesLevelPackManager::Instance.get();
    ChallengeType focus = challenges ? challenges->challengeTypeInFocus : ChallengeType::Crate;
    if (focus == ChallengeType::Squid) {
        message = squidChallengeMessage;
        title = squidChallengeTitle;
        rewardScene = squidChallengeRewardScene;
        setShown(ui.claimButton.get(), false);
        setShown(ui.playButton.get(), true);
    } else if (focus == ChallengeType::Crate) {
        message = milkCrateChallengeMessage;
        title = milkCrateChallengeTitle;
        rewardScene = crateChallengeRewardScene;
    }
    SpecialLevelAdDefinition::customize(ui);
}

void SpecialLevelAdUI::describe(TypeBuilder<SpecialLevelAdUI>& type) {
    type.field("claimButton", &SpecialLevelAdUI::claimButton)
        .field("playButton", &SpecialLevelAdUI::playButton)
        .field("noThanksButton", &SpecialLevelAdUI::noThanksButton)
        .field("specialLevelAd", &SpecialLevelAdUI::specialLevelAd)
        .field("title", &SpecialLevelAdUI::title)
        .field("claimButtonTextTitles", &SpecialLevelAdUI::claimButtonTextTitles)
        .field("rewardScene", &SpecialLevelAdUI::rewardScene)
        .field("textSpeechBubbleSprite", &SpecialLevelAdUI::textSpeechBubbleSprite)
        .field("definitions", &SpecialLevelAdUI::definitions)
        .runTimeField("definition", &SpecialLevelAdUI::definition)
        .operation("handleClaimClick", &SpecialLevelAdUI::handleClaimClick)
        .operation("handleNoThanksClick", &SpecialLevelAdUI::handleNoThanksClick);
}

void SpecialLevelAdUI::onFirstFrame() {
    definition = {};
    // The first definition with the matching kind wins; later duplicates and empty slots are
    // passed over.
    for (auto& candidate : definitions)
        if (candidate && candidate->specialLevelAd == specialLevelAd) {
            definition = candidate;
            break;
        }
    // A missing definition is logged but does not stop the screen: it keeps the title and preview
    // template it already has, and a claim leads to the VIP page.
    if (!definition) logError("Special ad definition not found!! {}", adName(specialLevelAd));
    if (definition) definition->customize(*this);
    // Has to come after customize, which may replace the template used here.
    createRewardScene();
    if (AudioManager::Instance) AudioManager::Instance->play("ChestUnlock", 0);
    start(markAllowShowingInStore());
    UIManager::onFirstFrame();
}

void SpecialLevelAdUI::createRewardScene() {
    // At the screen's own origin: the template's layout keeps its place on the canvas.
    if (rewardScene) instantiate(*rewardScene, transform());
}

// Lets the advertised pack appear in the store, one frame after the screen's first. Kinds not
// listed in the switch change nothing.
Routine SpecialLevelAdUI::markAllowShowingInStore() {
    co_await nextFrame();
    switch (specialLevelAd) {
    case SpecialLevelAd::Monsters:
        if (MonstersLevelPackManager::Instance) MonstersLevelPackManager::Instance->markAllowShowingInStore();
        break;
    case SpecialLevelAd::Dinos:
        if (DinosLevelPackManager::Instance) DinosLevelPackManager::Instance->markAllowShowingInStore();
        break;
    case SpecialLevelAd::CatCareCenter:
    case SpecialLevelAd::DogCareCenter:
        // This static flag outlives the screen, so it is written for both care center adverts: a
        // cat advert clears what an earlier dog advert left behind.
        CareCenterStorePanel::autoselectDog = specialLevelAd == SpecialLevelAd::DogCareCenter;
        // The mark is added only when the call returns true, unlike in the level component below,
        // which adds it unconditionally.
        if (CareCenterLevelPackManager::Instance && CareCenterLevelPackManager::Instance->markAllowShowingInStore())
            CareCenterLevelPackManager::Instance->addExclamationMark();
        break;
    default: break;
    }
}

// The gate shared by both click handlers. The first call gets true and later ones false, so a
// claim followed by a quick no-thanks cannot start two transitions.
bool SpecialLevelAdUI::leadOn() {
    if (!inputEnabled) return false;
    inputEnabled = false;
    return true;
}

void SpecialLevelAdUI::handleClaimClick() {
    if (claimButton) claimButton->setInteractable(false);
    if (!leadOn()) return;
    // Asked after the gate, so a definition handles a claim at most once. One that returns true
    // must also close the screen, as nothing below runs.
    if (definition && definition->interceptClaimClick(*this)) return;
    LevelPackSelection page = definition ? definition->pack : LevelPackSelection::VIP;
    UIStore* store = GameManager::Instance ? GameManager::Instance->showStoreUi() : nullptr;
    if (!store) {
        // Without a store the player would be left here for good.
        logWarning("No store screen could be made; going on to the next level");
        if (GameManager::Instance) GameManager::Instance->transitionToNextLevel(true, true);
        hideAndDestroy();
        return;
    }
    // Both values are set on the store after it is made. PackFlow::openStore sets only the page;
    // the claim flag is particular to coming from an advert.
    store->levelPackSelection = page;
    store->autoClickClaimButtonOnStart = true;
    hideAndDestroy();
}

void SpecialLevelAdUI::handleNoThanksClick() {
    if (noThanksButton) noThanksButton->setInteractable(false);
    if (claimButton) claimButton->setInteractable(false);
    if (!leadOn()) return;
    if (GameManager::Instance) GameManager::Instance->transitionToNextLevel(true, true);
    hideAndDestroy();
}

void AdvertiseSpecialLevelAdUIAtCompletion::describe(TypeBuilder<AdvertiseSpecialLevelAdUIAtCompletion>& type) {
    type.field("specialAd", &AdvertiseSpecialLevelAdUIAtCompletion::specialAd)
        .operation("handleLeveCompleted", &AdvertiseSpecialLevelAdUIAtCompletion::handleLeveCompleted)
        .operation("handleLevelDestroyed", &AdvertiseSpecialLevelAdUIAtCompletion::handleLevelDestroyed);
}

// Kinds other than the dinos and the two care center adverts resolve to the monsters pack. The
// result is null while that manager does not exist, so callers must check it.
SpecialLevelPackManager* AdvertiseSpecialLevelAdUIAtCompletion::getPack() const {
    switch (specialAd) {
    case SpecialLevelAd::Dinos: return DinosLevelPackManager::Instance.get();
    case SpecialLevelAd::CatCareCenter:
    case SpecialLevelAd::DogCareCenter: return CareCenterLevelPackManager::Instance.get();
    default: return MonstersLevelPackManager::Instance.get();
    }
}

// Hooks only a BlendShapeLevel on the same object; on other levels the component stays idle. The
// callbacks test their reference before use and do nothing once it is empty.
void AdvertiseSpecialLevelAdUIAtCompletion::onCreate() {
    BlendShapeLevel* level = getComponent<BlendShapeLevel>();
    if (!level) return;
    Ref<AdvertiseSpecialLevelAdUIAtCompletion> self = this;
    level->willInterceptComplete.set(*this, [self] {
        if (self) self->handleLeveCompleted();
    });
    level->willInterceptDestroy.set(*this, [self] {
        if (self) self->handleLevelDestroyed();
    });
}

void AdvertiseSpecialLevelAdUIAtCompletion::handleLeveCompleted() {
    if (SpecialLevelPackManager* pack = getPack()) {
        pack->addExclamationMark();
        pack->markAllowShowingInStore();
    }
}

// Repeats the marking done at completion, so a level left without being completed still badges the
// pack and opens it in the store.
void AdvertiseSpecialLevelAdUIAtCompletion::handleLevelDestroyed() {
    SpecialLevelPackManager* pack = getPack();
    if (pack) {
        pack->addExclamationMark();
        pack->markAllowShowingInStore();
    }
    // A player who already has a level of this pack is not shown its advert. Without a manager
    // this cannot be known, and the advert is shown.
    if (pack && pack->isAtLeastOneLevelUnlocked()) {
        if (GameManager::Instance) GameManager::Instance->transitionToNextLevel(true, true);
        return;
    }
    PackFlow::showPackAdvert(specialAd);
}

void RegisterAdvertiseSpecialLevelAdUIAtCompletion::describe(
    TypeBuilder<RegisterAdvertiseSpecialLevelAdUIAtCompletion>& type) {
    type.field("specialLevelAd", &RegisterAdvertiseSpecialLevelAdUIAtCompletion::specialLevelAd)
        .field("onlyIfCareCenter", &RegisterAdvertiseSpecialLevelAdUIAtCompletion::onlyIfCareCenter);
}

void RegisterAdvertiseSpecialLevelAdUIAtCompletion::onFirstFrame() {
    FeatureFlags* flags = FeatureFlags::Instance.get();
    // Missing flags count as both switches being off. Either careCenter or careCenterLater is
    // enough.
    if (onlyIfCareCenter && !(flags && (flags->careCenter || flags->careCenterLater))) return;
    LevelDefinition* definition = getComponent<LevelDefinition>();
    // A customization that is already there is kept, for example the one a pack manager puts on
    // its levels; replacing it would cut the level off from its pack.
    if (!definition || definition->levelInstanceCustomizationFunc) return;
    Ref<RegisterAdvertiseSpecialLevelAdUIAtCompletion> self = this;
    definition->levelInstanceCustomizationFunc.set(*this, [self](Level& level) {
        if (self) self->handleLevelInstanceCreated(level);
    });
}

void RegisterAdvertiseSpecialLevelAdUIAtCompletion::handleLevelInstanceCreated(Level& level) {
    // A failure to add the component is logged and goes no further, so the level still starts,
    // only without its advert.
    try {
        auto& advert = level.object().addComponent<AdvertiseSpecialLevelAdUIAtCompletion>();
        // Setting the kind after adding the component is in time: onCreate does not read it, and
        // the handlers look at it only when the level is completed or left.
        advert.specialAd = specialLevelAd;
    } catch (const std::exception& e) {
        logError("Error attempting to ad AdvertiseSpecialLevelAdUIAtCompletion component for {} ({})",
                 adName(specialLevelAd), object().name());
        logError("{}", e.what());
    }
}

}  // namespace zel::game
