/*
 * Runs a gate in front of a level: after a delay it puts up an intro screen, and a click either
 * starts the level or first asks for a rewarded ad. Claim and play clicks both land in
 * handlePlayClicked, which decides by the model's unlock state; the ad's grant unlocks the model
 * and swaps the claim button for play. The `left` flag is set by whichever exit comes first, so a
 * late click or callback cannot start or skip the level again. closeIntro takes the screen down on
 * play, on no-thanks and when the level is disabled.
 */
#include "game/meta/packs/vip_gate.hpp"

#include "engine/canvas/button.hpp"
#include "engine/canvas/text.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/object.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/meta/packs/pack_managers.hpp"
#include "game/meta/progression/unlock_progression.hpp"
#include "game/services/ads/ad_manager.hpp"

namespace zel::game {

void SpecialLevelIntroUI::describe(TypeBuilder<SpecialLevelIntroUI>& type) {
    type.field("playButton", &SpecialLevelIntroUI::playButton)
        .field("claimButton", &SpecialLevelIntroUI::claimButton)
        .field("noThanksButton", &SpecialLevelIntroUI::noThanksButton)
        .field("title", &SpecialLevelIntroUI::title);
}

void SpecialLevel::describe(TypeBuilder<SpecialLevel>& type) {
    type.runTimeField("model", &SpecialLevel::model)
        .field("playSceneObject", &SpecialLevel::playSceneObject)
        .field("delayBeforeShowingIntroUi", &SpecialLevel::delayBeforeShowingIntroUi)
        .field("title", &SpecialLevel::title)
        .field("buttonTitle", &SpecialLevel::buttonTitle)
        .runTimeField("ui", &SpecialLevel::ui)
        .runTimeField("gameplayUiWasHidden", &SpecialLevel::gameplayUiWasHidden)
        .runTimeField("definition", &SpecialLevel::definition)
        .field("showIntroUi", &SpecialLevel::showIntroUi)
        .operation("handlePlayClicked", &SpecialLevel::handlePlayClicked)
        .operation("handleNoThanksClicked", &SpecialLevel::handleNoThanksClicked)
        .operation("enablePlayButton", &SpecialLevel::enablePlayButton);
}

namespace {

void show(Button* button, bool on) {
    if (button) button->object().setActive(on);
}

}  // namespace

Routine SpecialLevel::doShowIntro() {
    co_await seconds(delayBeforeShowingIntroUi);
    if (!showIntroUi || !model) {
        // With no model this starts the level at once; with a locked model it asks for the ad even
        // though no screen is up.
        handlePlayClicked();
        co_return;
    }
    GameManager* manager = GameManager::Instance.get();
    ui = manager ? manager->showSpecialLevelIntroUi() : nullptr;
    gameplayUiWasHidden = true;
    if (manager) manager->hideGameplayUi();
    if (!ui) {
        // Without the intro screen the level would stay covered for good: play at once, with the ad if locked.
        logError("No VIP intro screen could be made");
        handlePlayClicked();
        co_return;
    }
    FeatureFlags* flags = FeatureFlags::Instance.get();
    // With the flag off, or no flags at all, the level needs no ad: unlocking here makes the next
    // test take the play branch.
    if (!flags || !flags->vipForRv) model->markAsUnlocked();
    Button* active = nullptr;
    if (model->wasUnlocked()) {
        show(ui->claimButton.get(), false);
        show(ui->playButton.get(), true);
        active = ui->playButton.get();
    } else {
        show(ui->claimButton.get(), true);
        show(ui->playButton.get(), false);
        show(ui->noThanksButton.get(), true);
        active = ui->claimButton.get();
    }
    if (ui->noThanksButton) ui->noThanksButton->onClick.addListener(*this, [this] { handleNoThanksClicked(); });
    // Connects just the button on offer. If the level starts locked, enablePlayButton connects the
    // play button later.
    setActiveButton(active);
    if (ui->title) title.setTitle(*ui->title);
    if (VIPLevelPackManager::Instance) VIPLevelPackManager::Instance->markAllowShowingInStore();
}

void SpecialLevel::setActiveButton(Button* button) {
    if (!button) return;
    button->onClick.addListener(*this, [this] { handlePlayClicked(); });
    buttonTitle.setTitle(*button);
}

void SpecialLevel::handlePlayClicked() {
    if (left) return;
    // A locked level turns the click into an ad request and returns; the level itself starts on a
    // later call, once the model is unlocked.
    if (model && !model->wasUnlocked()) {
        if (adRunning || !TavrolinAdManager::Instance) return;
        // Guards first: the closed callback may run inside the call, before or after the grant.
        adRunning = true;
        Ref<SpecialLevel> self = this;
        Ref<SpecialAdProgressionItemModel> record = model;
        auto granted = [self, record] {
            // A grant that outlives the level still pays: the level opens with play next time.
            if (record) record->markAsUnlocked();
            if (self) self->enablePlayButton();
        };
        auto closed = [self] {
            // Lets the player claim again after an ad that closed without a grant.
            if (self) self->adRunning = false;
        };
        Transform* anchor = ui && ui->claimButton ? &ui->claimButton->transform() : nullptr;
        // The grant belongs to the ad manager, since it pays even when this level is gone.
        TavrolinAdManager& ads = *TavrolinAdManager::Instance;
        ads.showRewardAd(RewardAdPlacement::VIPLevel, Callback<>(ads, granted), Callback<>(*this, closed), anchor);
        return;
    }
    // Set before the steps below, so a repeated call returns at the top.
    left = true;
    if (gameplayUiWasHidden && GameManager::Instance) GameManager::Instance->showGameplayUi();
    if (model) model->markAsUnlocked();
    if (playSceneObject) playSceneObject->setActive(true);
    closeIntro();
}

void SpecialLevel::enablePlayButton() {
    // Must come before handlePlayClicked below, which would take the ad branch again on a locked
    // model. With the model unlocked that call also bypasses the adRunning test, so a grant that
    // arrives before the closed callback still starts the level.
    if (model) model->markAsUnlocked();
    if (left) return;
    if (!ui) {
        // No intro screen to show the play button on: the grant starts the level.
        handlePlayClicked();
        return;
    }
    show(ui->claimButton.get(), false);
    show(ui->playButton.get(), true);
    show(ui->noThanksButton.get(), false);
    setActiveButton(ui->playButton.get());
}

void SpecialLevel::handleNoThanksClicked() {
    if (left) return;
    left = true;
    closeIntro();
    GameManager* manager = GameManager::Instance.get();
    if (!manager) return;
    // An opened store replaces skipping; if no store screen comes up, the level is skipped after
    // all.
    if (definition && definition->goToStoreOnNoThanksClick && manager->showStoreUi()) return;
    manager->skipAndAdvanceLoadedLevel();
}

void SpecialLevel::closeIntro() {
    if (ui && !ui->pendingDestruction()) {
        // Input goes off first, so the buttons take no clicks while the screen hides.
        ui->inputEnabled = false;
        ui->hideAndDestroy();
    }
    // Cleared so that a second call, such as onDisable after play, finds nothing to close.
    ui = {};
}

void SpecialLevel::onDisable() { closeIntro(); }

}  // namespace zel::game
