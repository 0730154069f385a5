/*
 * Drives the smaller screens around a level: start screen, loading bar, settings panel and dialog,
 * message dialog and bonus intro. Most screens begin in onFirstFrame, which either works directly
 * or starts a doShow routine, and leave through hideAndDestroy. The settings panel instead reacts
 * to button operations, changes a global setting and then redraws its buttons from that setting.
 * Its sound button also counts taps that open a keyboard, which onUpdate polls until it closes or
 * the developer code has been typed. References set in templates may be empty, so they are tested
 * before use.
 */
#include "game/flow/screens/start_screens.hpp"

#include "engine/audio/audio_system.hpp"
#include "engine/canvas/button.hpp"
#include "engine/canvas/image.hpp"
#include "engine/canvas/rect_transform.hpp"
#include "engine/canvas/text.hpp"
#include "engine/core/log.hpp"
#include "engine/localization/string_binding.hpp"
#include "engine/scene/clock.hpp"
#include "engine/tween/tween.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/common/util/constants.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/screens/gameplay_ui.hpp"
#include "game/flow/screens/transitions.hpp"
#include "game/flow/steps/cut_scene.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/services/audio/audio_manager.hpp"
#include "platform/platform.hpp"

namespace zel::game {

void UIStart::describe(TypeBuilder<UIStart>& type) { type.field("titleText", &UIStart::titleText); }

// This class overrides onFirstFrame, so the base version runs only because it is called here;
// dropping the call would lose the base screen's own start-up.
Routine UIStart::doShow() {
    UIManager::onFirstFrame();
    if (titleText && GameManager::Instance) titleText->setText(GameManager::Instance->gameName);
    // The await is also what makes this function a coroutine; without it the body would have to
    // return a Routine itself.
    co_await nextFrame();
}

void UILoadingBar::describe(TypeBuilder<UILoadingBar>& type) {
    type.field("progressBar", &UILoadingBar::progressBar)
        .field("progressBarWidth", &UILoadingBar::progressBarWidth)
        .runTimeField("finished", &UILoadingBar::finished)
        .field("minProgress", &UILoadingBar::minProgress)
        .field("maxProgress", &UILoadingBar::maxProgress)
        .field("progress", &UILoadingBar::progress)
        .field("updateProgressBasedOnElapsedTime", &UILoadingBar::updateProgressBasedOnElapsedTime)
        .field("loadingDuration", &UILoadingBar::loadingDuration)
        .field("finishWhenProgressReachedOne", &UILoadingBar::finishWhenProgressReachedOne)
        .field("logo", &UILoadingBar::logo)
        .field("animateLogo", &UILoadingBar::animateLogo)
        .operation("setProgress", &UILoadingBar::setProgress);
}

// The order matters: the width has to be read while the bar is still at its authored size, because
// setProgress(0) then pulls the right edge in by that full width.
void UILoadingBar::onFirstFrame() {
    // No fade-in and no timestamp: the loading screen is there from the first picture.
    progressBar = TransformUtils::find<RectTransform>(&transform(), progressImageName, 6);
    if (progressBar) progressBarWidth = progressBar->width();
    setProgress(0);
    if (animateLogo && logo) {
        Transform& t = logo->transform();
        Tweens::sequence(*this).append(Tweens::scale(t, 1.1f, 0.5f)).append(Tweens::scale(t, 1.0f, 0.5f)).loops(-1);
    }
}

void UILoadingBar::onUpdate() {
    // Each frame adds its share of the duration: with loadingDuration 2, a frame of 0.02 s adds
    // 0.01. Once finished is set, the bar is no longer advanced from here.
    if (!finished && updateProgressBasedOnElapsedTime) setProgress(progress + Clock::deltaTime() / loadingDuration);
}

void UILoadingBar::setProgress(float p) {
    progress = p;
    // The test is strict. With loadingDuration 2 and frames of 0.5 s, progress goes 0.25, 0.5,
    // 0.75, 1 and only the fifth update, at 1.25, finishes. Setting finished first means the exit
    // is requested from here once.
    if (p > 1 && finishWhenProgressReachedOne && !finished) {
        finished = true;
        progress = 1;
        hideAndDestroy();
        p = 1;
    }
    // This comes after the finishing step so that a screen without a bar still leaves when its
    // progress passes 1.
    if (!progressBar) return;
    // With minProgress 0.2, maxProgress 1 and a width of 300, p = 0.5 gives v = 0.6, so 0.4 of the
    // bar is empty and the right offset becomes -120.
    float v = minProgress + p * (maxProgress - minProgress);
    float empty = v < 0.05f ? 1 : 1 - v;  // below 5 % the bar shows empty
    Vec2 offset = progressBar->offsetMax();
    progressBar->setOffsetMax({-(empty * progressBarWidth), offset.y});
}

// Without a logo the callback still waits the 0.5 s the zoom would take, so callers get the same
// timing either way. An empty callback is tested for because calling an empty std::function
// throws.
void UILoadingBar::zoominAndCallback(std::function<void()> callback) {
    if (!logo) {
        callAfter(0.5f, [callback] {
            if (callback) callback();
        });
        return;
    }
    Tweens::scale(logo->transform(), 1.1f, 0.5f).onComplete(*this, [callback] {
        if (callback) callback();
    });
}

void UISettingsPanel::describe(TypeBuilder<UISettingsPanel>& type) {
    type.field("settingsButton", &UISettingsPanel::settingsButton)
        .field("privacyButton", &UISettingsPanel::privacyButton)
        .field("hapticsButton", &UISettingsPanel::hapticsButton)
        .field("soundButton", &UISettingsPanel::soundButton)
        .field("trackingConsentButton", &UISettingsPanel::trackingConsentButton)
        .field("tapCount", &UISettingsPanel::tapCount)
        .operation("handleSettingsButtonClick", &UISettingsPanel::handleSettingsButtonClick)
        .operation("handlePrivacyButtonClick", &UISettingsPanel::handlePrivacyButtonClick)
        .operation("handleTrackingConsentButtonClick", &UISettingsPanel::handleTrackingConsentButtonClick)
        .operation("handleSoundButtonClick", &UISettingsPanel::handleSoundButtonClick)
        .operation("hndleHapticsButtonClick", &UISettingsPanel::hndleHapticsButtonClick)
        .operation("refreshButtonState", &UISettingsPanel::refreshButtonState);
}

// The consent button is only ever hidden here, not shown; showing it is left to
// handleSettingsButtonClick. The refresh picks up settings that changed while the panel was
// disabled.
void UISettingsPanel::onEnable() {
    if (!isTrackingConsentRequired() && trackingConsentButton) trackingConsentButton->object().setActive(false);
    refreshButtonState();
}

bool UISettingsPanel::isTrackingConsentRequired() const {
    return platform::Platform::current().publisher().isTrackingConsentRequired();
}

// Reads the global sound volume and haptics flag rather than any state of the panel, so handlers
// must change the setting first and refresh afterwards.
void UISettingsPanel::refreshButtonState() {
    updateButtonState(soundButton.get(), AudioListener::volume() == 0);
    updateButtonState(hapticsButton.get(), !Constants::hapticsEnabled);
}

void UISettingsPanel::updateButtonState(Button* button, bool disabled) {
    if (!button) return;
    if (auto* image = button->object().getComponent<Image>()) image->setAlpha(disabled ? 0.5f : 1);
    // A faded button alone is easy to misread: a switch on the button, when it has one, says on or off outright.
    if (Object* on = button->object().find("Switch/On")) on->setActive(!disabled);
    if (Object* off = button->object().find("Switch/Off")) off->setActive(disabled);
}

// Each button flips its own active state, so buttons that start out in different states stay
// different. The consent button can always be folded away, but opens only where consent is
// required.
void UISettingsPanel::handleSettingsButtonClick() {
    for (const Ref<Button>& b : {privacyButton, hapticsButton, soundButton})
        if (b) b->object().setActive(!b->object().activeSelf());
    if (trackingConsentButton) {
        Object& o = trackingConsentButton->object();
        o.setActive(!o.activeSelf() && isTrackingConsentRequired());
    }
    refreshButtonState();
}

void UISettingsPanel::handlePrivacyButtonClick() { platform::Platform::current().publisher().showPrivacyScreen(); }

void UISettingsPanel::handleTrackingConsentButtonClick() {
    platform::Platform::current().device().requestTrackingConsent();
}

void UISettingsPanel::handleSoundButtonClick() {
    if (AudioManager::Instance) AudioManager::Instance->toggleMuted();
    refreshButtonState();
    // The count only rises, so the equality test below matches on the 17th tap alone, and a
    // dismissed keyboard does not reopen on the 18th. From the 26th tap on, every tap asks the ads
    // service to validate its integration.
    ++tapCount;
    auto& platform = platform::Platform::current();
    if (tapCount == 17 && !activeKeyboard) {
        platform.device().openKeyboard("", true, true);
        activeKeyboard = true;
    }
    if (tapCount > 25) platform.ads().validateIntegration();
}

void UISettingsPanel::hndleHapticsButtonClick() {
    platform::Platform::current().analytics().errorEvent(platform::ErrorSeverity::Warning, "Haptic toggled");
    // The flip has to come before the refresh, which derives the button's alpha and switch from
    // this flag.
    Constants::hapticsEnabled = !Constants::hapticsEnabled;
    refreshButtonState();
}

void UISettingsPanel::onUpdate() {
    if (!activeKeyboard) return;
    auto& device = platform::Platform::current().device();
    // Any status other than Visible ends the attempt before the text is looked at, so the code
    // counts only if it matches while the keyboard is still showing.
    if (device.keyboardStatus() != platform::KeyboardStatus::Visible) {
        closeKeyboard();
        return;
    }
    // The code is a setting of the device, compared while it is typed and never logged.
    const std::string& code = platform::Platform::current().settings().device.developerCode;
    // An empty setting turns the unlock off; without that test, a keyboard with nothing typed
    // would match it at once.
    if (!code.empty() && device.keyboardText() == code) {
        activateDebugMode();
        closeKeyboard();
    }
}

// Clearing the flag returns onUpdate to its early exit, so the device is no longer polled each
// frame.
void UISettingsPanel::closeKeyboard() {
    platform::Platform::current().device().closeKeyboard();
    activeKeyboard = false;
}

// Each singleton is tested separately, so logging is switched on even when neither of them exists.
void UISettingsPanel::activateDebugMode() {
    if (FeatureFlags::Instance) {
        FeatureFlags::Instance->showDebugLevelNavigationButtons = true;
        FeatureFlags::Instance->debugLoggingEnabled = true;
    }
    if (GameManager::Instance) GameManager::Instance->showProductionDebugConsole();
    Log::setEnabled(true);
}

void BonusLevelIntroUI::describe(TypeBuilder<BonusLevelIntroUI>& type) {
    type.field("titleText", &BonusLevelIntroUI::titleText)
        .field("chestImage", &BonusLevelIntroUI::chestImage)
        .field("playButton", &BonusLevelIntroUI::playButton)
        .field("worldEffectTemplate", &BonusLevelIntroUI::worldEffectTemplate)
        .runTimeField("worldEffectInstance", &BonusLevelIntroUI::worldEffectInstance)
        .field("cutSceneToAdvance", &BonusLevelIntroUI::cutSceneToAdvance)
        .runTimeField("wasHidden", &BonusLevelIntroUI::wasHidden)
        .operation("handlePlayClicked", &BonusLevelIntroUI::handlePlayClicked);
}

// Both targets are absolute, taken from the position at the time of the call, so endless loops do
// not drift: with a rest of 100 and a rise of 20, y runs between 100 and 120. Call it once the
// rect is in its resting place.
void BonusLevelIntroUI::bob(RectTransform& rect, float rise, float up, float down) {
    Vec2 rest = rect.anchoredPosition();
    auto y = [&rect](float to, float seconds) {
        // The accessors hold a Ref instead of the raw reference, so a tween step that comes after
        // the rect has died reads 0 and writes nothing.
        Ref<RectTransform> r(&rect);
        return Tweens::to(
            &rect, [r] { return r ? r->anchoredPosition().y : 0.0f; },
            [r](float v) {
                // Only y is driven; x is read back each time, so something else may move the rect
                // sideways meanwhile.
                if (r) r->setAnchoredPosition({r->anchoredPosition().x, v});
            },
            to, seconds);
    };
    Tweens::sequence(rect).append(y(rest.y + rise, up)).append(y(rest.y, down)).ease(Ease::InOutSine).loops(-1);
}

// The effect comes first, and createEffectInstance throws without a main camera, in which case
// none of the later steps run. Title and chest move in opposite directions with swapped timings,
// yet both cycles last 1.5 s, so they keep in step.
Routine BonusLevelIntroUI::doShow() {
    if (worldEffectTemplate) worldEffectInstance = WorldTransitionEffect::createEffectInstance(*worldEffectTemplate);
    if (RectTransform* title = titleText ? titleText->object().getComponent<RectTransform>() : nullptr)
        bob(*title, 20, 0.5f, 1);
    if (RectTransform* chest = chestImage ? chestImage->object().getComponent<RectTransform>() : nullptr)
        bob(*chest, -20, 1, 0.5f);
    if (playButton) playButton->onClick.addListener(*this, [this] { handlePlayClicked(); });
    fadeInAllImages(1.25f);
    if (GameManager::Instance)
        if (BlendShapeGameplayUI* overlay = GameManager::Instance->getGameplayUi()) {
            overlay->hideStoreButton();
            overlay->hideStoryButton();
        }
    co_await seconds(0.5f);
    if (AudioManager::Instance) AudioManager::Instance->play("ChestUnlock", 0);
}

void BonusLevelIntroUI::handlePlayClicked() {
    // A failure to advance the cut scene is logged and swallowed so that the screen still closes
    // and does not stay over the level.
    try {
        if (cutSceneToAdvance) cutSceneToAdvance->advanceCutSceneWithDelay(1.1f);
    } catch (const std::exception& e) {
        logError("{}", e.what());
    }
    hideAndDestroy();
}

void BonusLevelIntroUI::hideAndDestroy(float duration) {
    // Set before the base call, so that an onDisable during the exit does not hide the effect a
    // second time.
    wasHidden = true;
    if (worldEffectInstance) worldEffectInstance->hide();
    UIManager::hideAndDestroy(duration);
}

// Covers a screen that is switched off without going through hideAndDestroy; the effect would
// otherwise be left in the world.
void BonusLevelIntroUI::onDisable() {
    if (!wasHidden && worldEffectInstance) worldEffectInstance->hide();
}

void SettingsDialogUI::describe(TypeBuilder<SettingsDialogUI>& type) {
    type.field("dialog", &SettingsDialogUI::dialog).operation("dismissModal", &UIManager::dismissModal);
}

Routine SettingsDialogUI::doShow() {
    UIManager::onFirstFrame();
    co_await nextFrame();
}

void UIModalTextDialog::describe(TypeBuilder<UIModalTextDialog>& type) {
    type.field("titleText", &UIModalTextDialog::titleText)
        .field("messageText", &UIModalTextDialog::messageText)
        .field("closeButton", &UIModalTextDialog::closeButton)
        .field("barImage", &UIModalTextDialog::barImage)
        .field("redCloseButtonSprite", &UIModalTextDialog::redCloseButtonSprite)
        .field("redBarImageSprite", &UIModalTextDialog::redBarImageSprite)
        .field("dialog", &UIModalTextDialog::dialog)
        .field("modalId", &UIModalTextDialog::modalId);
}

// For localized text: each binding gets its new reference before it is enabled. A missing binding
// skips only its own line of text.
void UIModalTextDialog::setMessage(const LocalizedString& title, const LocalizedString& message, bool success) {
    for (auto [binding, text] : {std::pair{titleText, &title}, std::pair{messageText, &message}}) {
        if (!binding) continue;
        binding->setReference(*text);
        binding->setEnabled(true);
    }
    showSuccess(success);
}

// For plain text: the string goes straight into the Text beside the binding, whose reference and
// enabled state are left as they were.
void UIModalTextDialog::setMessage(const std::string& title, const std::string& message, bool success) {
    for (auto [binding, text] : {std::pair{titleText, &title}, std::pair{messageText, &message}})
        if (binding)
            if (auto* t = binding->object().getComponent<Text>()) t->setText(*text);
    showSuccess(success);
}

// The authored sprites are the success look, so only a failure has anything to change.
void UIModalTextDialog::showSuccess(bool success) {
    if (success) return;
    if (closeButton) closeButton->sprite = redCloseButtonSprite;
    if (barImage) barImage->sprite = redBarImageSprite;
}

// The shift is relative and adds up: two calls with (10, 0) move the dialog by 20.
void UIModalTextDialog::moveDialog(float dx, float dy) {
    if (dialog) dialog->setAnchoredPosition(dialog->anchoredPosition() + Vec2(dx, dy));
}

void UIPoleDancingAd::describe(TypeBuilder<UIPoleDancingAd>& type) {
    type.operation("handleClaimClick", &UIPoleDancingAd::handleClaimClick)
        .operation("handleNoThanksClick", &UIPoleDancingAd::handleNoThanksClick);
}

}  // namespace zel::game
