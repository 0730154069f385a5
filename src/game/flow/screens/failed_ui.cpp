#include "game/flow/screens/failed_ui.hpp"

#include "engine/canvas/button.hpp"
#include "engine/canvas/text.hpp"
#include "engine/localization/string_binding.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/screens/customisations.hpp"
#include "game/services/ads/ad_manager.hpp"
#include "game/services/audio/audio_manager.hpp"

namespace zel::game {

namespace {
/// The rewarded placement of skipping a level.
constexpr auto SkipLevelPlacement = static_cast<TavrolinAdManager::RewardAdPlacement>(2);
}  // namespace

void BlendShapeGameOverUI::describe(TypeBuilder<BlendShapeGameOverUI>& type) {
    type.field("skipButton", &BlendShapeGameOverUI::skipButton)
        .field("tryAgainButton", &BlendShapeGameOverUI::tryAgainButton)
        .field("exitButtonPanel", &BlendShapeGameOverUI::exitButtonPanel)
        .field("titleText", &BlendShapeGameOverUI::titleText)
        .operation("handleRestartGameAfterFailureClick", &UIManager::handleRestartGameAfterFailureClick)
        .operation("handleSkipButtonClicked", &BlendShapeGameOverUI::handleSkipButtonClicked)
        .operation("handleExitClick", &BlendShapeGameOverUI::handleExitClick);
}

void BlendShapeGameOverUI::onFirstFrame() {
    Level* level = GameManager::Instance ? GameManager::Instance->level.get() : nullptr;
    bool online = !TavrolinAdManager::Instance || !TavrolinAdManager::Instance->isOffline();
    if (exitButtonPanel) exitButtonPanel->setActive(level && level->isSpecialLevel && online);
    // The first one on the level's root, whether enabled or not.
    if (auto* customization = level ? level->object().getComponent<FailUICustomization>() : nullptr)
        customization->customize(*this);
    if (AudioManager::Instance) AudioManager::Instance->play("Fail", 0);
    UIManager::onFirstFrame();
}

void BlendShapeGameOverUI::handleSkipButtonClicked() {
    if (!skipButton) return;
    skipButton->setInteractable(false);
    if (!TavrolinAdManager::Instance) return;
    // The grant may come seconds later, or inside this call; the screen may be gone by then.
    TavrolinAdManager::Instance->showRewardAd(SkipLevelPlacement,
                                              Callback<>(*this, [this] { handleSkipRewardGranted(); }), nullptr,
                                              &skipButton->transform());
}

void BlendShapeGameOverUI::handleSkipRewardGranted() {
    // A grant after the player tried again, or after another button, must not advance a second time.
    if (!inputEnabled) return;
    inputEnabled = false;
    if (!GameManager::Instance) return;
    GameManager::Instance->handleLevelSkipped();
    GameManager::Instance->handleAdvanceLevel(true, true, false, false);
}

void BlendShapeGameOverUI::handleExitClick() {
    if (!inputEnabled) return;
    inputEnabled = false;
    if (GameManager::Instance) GameManager::Instance->transitionToNextLevel(true, true, nullptr, nullptr);
}

void BlendShapeGameOverUI::setSubtitle(const LocalizedString& localizedString, const std::string& fallback) {
    if (!titleText) return;
    titleText->setText(fallback);
    auto* binding = titleText->object().getComponent<StringBinding>();
    if (!binding) return;
    bool bound = localizedString.id != 0 || !localizedString.key.empty();
    if (bound) binding->setReference(localizedString);
    binding->setEnabled(bound);
}

}  // namespace zel::game
