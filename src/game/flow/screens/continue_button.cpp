#include "game/flow/screens/continue_button.hpp"

#include "engine/canvas/button.hpp"
#include "engine/canvas/canvas_tweens.hpp"
#include "engine/canvas/rect_transform.hpp"
#include "engine/canvas/text.hpp"
#include "engine/core/log.hpp"
#include "engine/localization/string_binding.hpp"
#include "game/common/search/transform_extensions.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/progress/progress_triggers.hpp"
#include "game/flow/screens/gameplay_ui.hpp"
#include "game/flow/steps/cut_scene.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/services/ads/ad_manager.hpp"

#include <cmath>

namespace zel::game {

namespace {
constexpr auto SkipLevelPlacement = static_cast<TavrolinAdManager::RewardAdPlacement>(2);

/// At most seven significant digits and never an exponent.
std::string formatWidth(float value) {
    std::string s = fmt::format("{:.7g}", value);
    if (s.find('e') == std::string::npos) return s;
    s = fmt::format("{:.7f}", value);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}
}  // namespace

void ContinueButton::describe(TypeBuilder<ContinueButton>& type) {
    type.field("text", &ContinueButton::text).field("offsetX", &ContinueButton::offsetX);
}

void ContinueButton::onFirstFrame() {
    if (text)
        if (auto* binding = text->object().getComponent<StringBinding>())
            binding->textResolved.addListener(*this, [this](const std::string& label) { onLabelUpdated(label); });
    start(doRollout());
}

void ContinueButton::onLabelUpdated(const std::string&) { start(doRollout()); }

Routine ContinueButton::doRollout() {
    co_await endOfFrame();
    rolloutTween.kill();
    auto* rect = dynamic_cast<RectTransform*>(&transform());
    if (!rect) co_return;
    rolloutTween = CanvasTweens::anchorMoveAxis(*rect, 0, calculateTargetAnchoredX(), 0.5f);
}

float ContinueButton::calculateTargetAnchoredX() {
    if (!text) return -offsetX;
    text->fontSize = int(text->bestFitSize() / text->pixelsPerUnit());
    float width = text->preferredWidth();
    Log::write(LogLevel::Info, "Preferred width: " + formatWidth(width), object().path());
    return -(width + offsetX);
}

void ContinueButtonBehavior::describe(TypeBuilder<ContinueButtonBehavior>& type) {
    type.operation("hideAllGuidePointSprites", &ContinueButtonBehavior::hideAllGuidePointSprites);
}

void ContinueButtonBehavior::handleButtonClicked(Button& button, ContinueButtonType type) {
    if (type != ContinueButtonType::Skip) {
        handleButtonClicked(button);
        return;
    }
    if (!TavrolinAdManager::Instance) return;
    // The grant may come much later: by then the button, this behaviour or its level may be gone or finished.
    Ref<Button> pressed = &button;
    Callback<> granted(*this, [this, pressed] {
        if (pressed) handleRewardSkipLevel(*pressed);
    });
    TavrolinAdManager::Instance->showRewardAd(SkipLevelPlacement, granted, nullptr, &transform());
}

void ContinueButtonBehavior::handleRewardSkipLevel(Button& button) {
    // A level finished while the ad ran (completed, failed, or skipped another way) is not skipped again.
    Level* level = TransformExtensions::findLevelParent(transform());
    if (!level && GameManager::Instance) level = GameManager::Instance->level.get();
    if (level && level->isFinished()) return;
    handleButtonClicked(button);
}

void ContinueButtonBehavior::handleButtonClicked(Button& button) {
    button.object().setActive(false);
    if (GameManager::Instance && GameManager::Instance->level)
        GameManager::Instance->level->wasContinueButtonUsed = true;
}

void ContinueButtonBehavior::hideAllGuidePointSprites() {
    if (auto* overlay = TransformUtils::findInScene<BlendShapeGameplayUI>(2, false))
        overlay->hideAllGuidePointSprites();
}

void AdvanceLevelContinueButtonBehavior::handleButtonClicked(Button& button) {
    ContinueButtonBehavior::handleButtonClicked(button);
    if (!GameManager::Instance) return;
    GameManager::Instance->handleLevelSkipped();
    if (TransformExtensions::findLevelParent(transform()))
        GameManager::Instance->handleAdvanceLevel(true, true, true, true);
}

void ShowContinueButtonWithDelay::describe(TypeBuilder<ShowContinueButtonWithDelay>& type) {
    type.field("skipDelay", &ShowContinueButtonWithDelay::skipDelay)
        .field("additionalDelayIfSkipUnavailable", &ShowContinueButtonWithDelay::additionalDelayIfSkipUnavailable)
        .field("behavior", &ShowContinueButtonWithDelay::behavior)
        .field("allowSkipButton", &ShowContinueButtonWithDelay::allowSkipButton)
        .operation("hideButton", &ShowContinueButtonWithDelay::hideButton);
}

Routine ShowContinueButtonWithDelay::doShowButtons() {
    FeatureFlags* flags = FeatureFlags::Instance.get();
    if (flags && flags->fasterContinueButton) {
        skipDelay = 10;
        additionalDelayIfSkipUnavailable = 15;
    }
    Level* loaded = GameManager::Instance ? GameManager::Instance->level.get() : nullptr;
    if (flags && flags->fasterSecondContinueButton && loaded && loaded->wasContinueButtonUsed) {
        allowSkipButton = false;
        skipDelay = 0;
        additionalDelayIfSkipUnavailable = 10;
    }
    co_await seconds(skipDelay);
    bool ready = false;
    try {
        ready = isRewardedVideoAvailable();
    } catch (const std::exception& e) {
        Log::write(LogLevel::Info, std::string("Unexpected exception!! ") + e.what(), object().path());
    }
    if (ready && allowSkipButton && !isSpecialLevel()) showButton(ContinueButtonType::Skip);
    co_await seconds(additionalDelayIfSkipUnavailable);
    showButton(ContinueButtonType::Continue);
}

bool ShowContinueButtonWithDelay::isRewardedVideoAvailable() {
    return TavrolinAdManager::Instance && TavrolinAdManager::Instance->isRewardedVideoAvailable();
}

void ShowContinueButtonWithDelay::showButton(ContinueButtonType type) {
    if (auto* overlay = TransformUtils::findInScene<BlendShapeGameplayUI>(3, false))
        overlay->showContinueButton(behavior.get(), type);
}

void ShowContinueButtonWithDelay::hideButton() {
    if (auto* overlay = TransformUtils::findInScene<BlendShapeGameplayUI>(3, false)) overlay->hideContinueButton();
}

bool ShowContinueButtonWithDelay::isSpecialLevel() const {
    Level* level = TransformExtensions::findLevelParent(transform());
    return level && level->isSpecial();
}

void ShowContinueButtonOnProgress::describe(TypeBuilder<ShowContinueButtonOnProgress>& type) {
    type.field("progress", &ShowContinueButtonOnProgress::progress)
        .field("behavior", &ShowContinueButtonOnProgress::behavior)
        .operation("handleProgressReached", &ShowContinueButtonOnProgress::handleProgressReached);
}

void ShowContinueButtonOnProgress::onFirstFrame() {
    auto* step = TransformUtils::findParent<GuideCutScene>(&transform(), true);
    if (!step || !step->progressProvider) return;
    auto& trigger = object().addComponent<ProgressProviderTrigger>();
    trigger.progressProvider = step->progressProvider;
    trigger.progress = progress;
    trigger.listeners.addListener(*this, [this](bool reached) { handleProgressReached(reached); });
}

void ShowContinueButtonOnProgress::handleProgressReached(bool reached) {
    if (reached) showButton(ContinueButtonType::Continue);
}

void ShowContinueButtonOnProgress::showButton(ContinueButtonType type) {
    if (auto* overlay = TransformUtils::findInScene<BlendShapeGameplayUI>(3, false))
        overlay->showContinueButton(behavior.get(), type);
}

void SetAllowSkipOnContinueButton::describe(TypeBuilder<SetAllowSkipOnContinueButton>& type) {
    type.field("button", &SetAllowSkipOnContinueButton::button)
        .field("allowSkipButton", &SetAllowSkipOnContinueButton::allowSkipButton)
        .field("requireFeatureFlag", &SetAllowSkipOnContinueButton::requireFeatureFlag);
}

void SetAllowSkipOnContinueButton::onEnable() {
    bool switchAllows = !requireFeatureFlag || (FeatureFlags::Instance && FeatureFlags::Instance->skipButton);
    if (switchAllows && GameManager::Instance && GameManager::Instance->levelIndex > 17 && button)
        button->allowSkipButton = allowSkipButton;
}

}  // namespace zel::game
