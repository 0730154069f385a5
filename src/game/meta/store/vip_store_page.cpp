/*
 * Runs the store page that has one button per VIP reward, and a separate screen that fills a
 * picture toward the next unlock level. On creation the page reads RewardManager, sets up its
 * buttons and picks selectedButtonIndex, where -1 means no reward is selected. setStorePanelActive
 * later replays that choice through handleClaimedButtonClick, so onCreate has to run first. Claims
 * and boosts reach the manager from a rewarded ad's callback. UIReward shares no state with the
 * page.
 */
#include "game/meta/store/vip_store_page.hpp"

#include "engine/canvas/button.hpp"
#include "engine/canvas/canvas_tweens.hpp"
#include "engine/canvas/image.hpp"
#include "engine/canvas/text.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/object.hpp"
#include "engine/tween/tween.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/meta/store/ui_store.hpp"
#include "game/meta/store/vip_rewards.hpp"

#include <algorithm>
#include <cctype>
#include <string>

namespace zel::game {

namespace {

void show(Component* c, bool on) {
    if (c) c->object().setActive(on);
}

}  // namespace

void DeprecatedVIPStorePanel::describe(TypeBuilder<DeprecatedVIPStorePanel>& type) {
    type.field("boostButton", &DeprecatedVIPStorePanel::boostButton)
        .field("boostButtonProgress", &DeprecatedVIPStorePanel::boostButtonProgress)
        .field("buttons", &DeprecatedVIPStorePanel::buttons)
        .runTimeField("selectedButtonIndex", &DeprecatedVIPStorePanel::selectedButtonIndex)
        .runTimeField("latestClaimedRewardIndex", &DeprecatedVIPStorePanel::latestClaimedRewardIndex)
        .runTimeField("latestUnclaimedRewardIndex", &DeprecatedVIPStorePanel::latestUnclaimedRewardIndex)
        .field("vipTitle", &DeprecatedVIPStorePanel::vipTitle)
        .operation("handleClaimButtonClicked", &DeprecatedVIPStorePanel::handleClaimButtonClicked)
        .operation("handleBoostButtonClick", &DeprecatedVIPStorePanel::handleBoostButtonClick)
        .operation("handlePlayButtonClicked", &DeprecatedVIPStorePanel::handlePlayButtonClicked)
        .operation("handleClaimedButtonClick", &DeprecatedVIPStorePanel::handleClaimedButtonClick)
        .operation("handleUnclaimedButtonClick", &DeprecatedVIPStorePanel::handleUnclaimedButtonClick);
}

// The template binds this page's buttons and names its store: the base page's creation step does not run.
void DeprecatedVIPStorePanel::onCreate() {
    if (!uiStore) uiStore = TransformUtils::findParent<UIStore>(&transform(), true);
    RewardManager* rm = RewardManager::Instance.get();
    // Without a manager count is 0, so i < count also guards each use of rm in the loop.
    int count = rm ? int(rm->rewards.size()) : 0;
    for (size_t k = 0; k < buttons.size(); ++k) {
        UIStoreButton* b = buttons[k].get();
        if (!b) continue;
        int i = int(k);
        b->setShowVideoAdIcon(false);
        if (i < count && rm->isRewardAvailable(i)) {
            RewardDefinition* reward = rm->rewards[k].get();
            b->setSprite(reward ? reward->sprite.get() : nullptr);
            if (rm->isRewardClaimed(i)) {
                // The loop runs upward and overwrites, so each index ends at the highest match.
                // With rewards 0 and 1 claimed and 2 available but unclaimed,
                // latestClaimedRewardIndex ends at 1 and latestUnclaimedRewardIndex at 2.
                latestClaimedRewardIndex = i;
                // i is captured by value, so the listener keeps this button's own index after the
                // loop has moved on.
                if (b->button) b->button->onClick.addListener(*this, [this, i] { handleClaimedButtonClick(i); });
                b->setButtonState(UIStoreButton::StoreButtonState::AvailableAndSelected);
                b->setShowCheckmarkIcon(true);
            } else {
                latestUnclaimedRewardIndex = i;
                if (b->button) b->button->onClick.addListener(*this, [this, i] { handleUnclaimedButtonClick(i); });
                b->setButtonState(UIStoreButton::StoreButtonState::AvailableAndUnselected);
                b->setShowVideoAdIcon(true);
            }
        } else {
            if (i < count && rm->rewards[k]) b->setSprite(rm->rewards[k]->sprite.get());
            b->setButtonState(UIStoreButton::StoreButtonState::Unavailable);
            b->setShowCheckmarkIcon(false);
        }
    }
    bool unclaimed = rm && rm->isValidReward(latestUnclaimedRewardIndex);
    // An unclaimed reward takes precedence over a claimed one; with neither, the selection is -1.
    selectedButtonIndex = unclaimed ? latestUnclaimedRewardIndex : latestClaimedRewardIndex;
    for (Button* b : {claimButton.get(), playButton.get(), boostButton.get()}) show(b, false);
    if (!unclaimed) {
        RewardDefinition* current = rm ? rm->getCurrentReward() : nullptr;
        if (rm && rm->currentRewardPercentage < 100) {
            // With no reward to fill there is nothing to boost and no silhouette to show.
            if (current) {
                show(boostButton.get(), true);
                if (boostButtonProgress) {
                    boostButtonProgress->setFillAmount(0);
                    CanvasTweens::fill(*boostButtonProgress, rm->currentRewardPercentage / 100, 1).ease(Ease::OutSine);
                }
                if (uiStore) uiStore->showRewardSilhouette(current->sprite.get(), rm->currentRewardPercentage / 100);
                showsSilhouette = true;
            }
            // Overrides a claimed reward chosen above: the page opens on the boost, and -1 makes
            // handleClaimedButtonClick leave the action buttons as they are.
            selectedButtonIndex = -1;
        } else if (latestClaimedRewardIndex >= 0) {
            show(playButton.get(), true);
        }
    } else {
        show(claimButton.get(), true);
        wiggleButton(claimButton.get());
        if (rm->exclamationMark && uiStore && buttons[size_t(latestUnclaimedRewardIndex)])
            uiStore->showExclamationMark(&buttons[size_t(latestUnclaimedRewardIndex)]->transform());
    }
}

// Closing leaves selectedButtonIndex alone, so the next opening returns to the same reward.
// Opening applies title and scene first, then puts back the silhouette that closing hid, but only
// while no reward is selected.
void DeprecatedVIPStorePanel::setStorePanelActive(bool active) {
    if (!active) {
        // The silhouette is this page's: another page must not show it.
        if (showsSilhouette && uiStore)
            for (Image* image : {uiStore->rewardSilhouetteImage.get(), uiStore->rewardSilhouetteOutlineImage.get()})
                show(image, false);
        return;
    }
    handleClaimedButtonClick(selectedButtonIndex);
    RewardManager* rm = RewardManager::Instance.get();
    RewardDefinition* current = rm ? rm->getCurrentReward() : nullptr;
    if (showsSilhouette && selectedButtonIndex < 0 && current && uiStore)
        uiStore->showRewardSilhouette(current->sprite.get(), rm->currentRewardPercentage / 100);
}

// Also serves unclaimed rewards: setStorePanelActive may pass one, which brings up the claim
// button instead of play. A negative index restores vipTitle without touching the action buttons,
// so the boost button stays visible. An unavailable index of 0 or more also ends at vipTitle, but
// with all three buttons hidden.
void DeprecatedVIPStorePanel::handleClaimedButtonClick(int index) {
    selectedButtonIndex = index;
    RewardManager* rm = RewardManager::Instance.get();
    if (index >= 0) {
        for (Button* b : {claimButton.get(), playButton.get(), boostButton.get()}) show(b, false);
        if (rm && rm->isValidReward(index) && rm->isRewardAvailable(index)) {
            RewardDefinition* reward = rm->rewards[size_t(index)].get();
            if (uiStore && reward) {
                uiStore->setRewardSceneTemplate(reward->rewardSceneTemplate.get());
                uiStore->setTitle(reward->localizedTitle);
            }
            show(rm->isRewardClaimed(index) ? playButton.get() : claimButton.get(), true);
            return;
        }
    }
    if (uiStore) {
        uiStore->setRewardSceneTemplate(nullptr);
        uiStore->setTitle(vipTitle);
    }
}

// Goes straight to the claim ad instead of selecting the reward. Input is tested before the index
// is stored, so a refused click can't change which reward the claim button would claim.
void DeprecatedVIPStorePanel::handleUnclaimedButtonClick(int index) {
    if (!storeTakesInput()) return;
    latestUnclaimedRewardIndex = index;
    handleClaimButtonClicked();
}

void DeprecatedVIPStorePanel::handleClaimButtonClicked() {
    if (!storeTakesInput()) return;
    disableAllButtons();
    RewardManager* rm = RewardManager::Instance.get();
    if (!rm || !rm->isValidReward(latestUnclaimedRewardIndex)) return;
    Ref<DeprecatedVIPStorePanel> self = this;
    Ref<RewardManager> manager = rm;
    // Copied for the callback, so a later change of latestUnclaimedRewardIndex can't redirect this
    // claim.
    int index = latestUnclaimedRewardIndex;
    showRewardAd(
        RewardAdPlacement::VIPLevel,
        [self, manager, index] {
            if (manager) manager->handleClaimReward(index);
            if (self) self->disableAllButtons();
        },
        [this] { handleRewardAdClosed(); }, nullptr);
}

// Both steps wait for the ad's first callback: the manager is told of the boost, and only then is
// the reward screen opened.
void DeprecatedVIPStorePanel::handleBoostButtonClick() {
    if (!storeTakesInput()) return;
    disableAllButtons();
    Ref<DeprecatedVIPStorePanel> self = this;
    Ref<RewardManager> manager = RewardManager::Instance;
    showRewardAd(
        RewardAdPlacement::VIPProgression,
        [self, manager] {
            if (manager) manager->handleBoostPercentage(20);
            if (self) self->handlePercentageBoostGranted();
        },
        [] {}, nullptr);
}

void DeprecatedVIPStorePanel::handlePercentageBoostGranted() {
    if (!GameManager::Instance) return;
    if (VIPRewardUI* next = GameManager::Instance->showRewardUi()) next->avoidShowingPercentageBoost = true;
}

void DeprecatedVIPStorePanel::handlePlayButtonClicked() {
    if (!storeTakesInput()) return;
    disableAllButtons();
    // Nothing is started from here yet: the page only looks at the selected reward.
    RewardManager* rm = RewardManager::Instance.get();
    if (rm && rm->isValidReward(selectedButtonIndex)) (void)rm->isRewardClaimed(selectedButtonIndex);
}

void DeprecatedVIPStorePanel::disableAllButtons() { dimOnce({claimButton.get(), playButton.get(), boostButton.get()}); }

void DeprecatedVIPStorePanel::handleRewardAdClosed() { disableAllButtons(); }

void UIReward::describe(TypeBuilder<UIReward>& type) {
    type.field("rewardSprites", &UIReward::rewardSprites)
        .field("rewardOutlineSprites", &UIReward::rewardOutlineSprites)
        .field("unlockLevelIndexes", &UIReward::unlockLevelIndexes)
        .field("unlockMessages", &UIReward::unlockMessages)
        .field("rewardImage", &UIReward::rewardImage)
        .field("rewardImageOutline", &UIReward::rewardImageOutline)
        .field("unlockedText", &UIReward::unlockedText)
        .field("levelText", &UIReward::levelText);
}

// Looks only at the last unlock level, which relies on ascending order. With levels 3, 7 and 12,
// level 11 gives true and level 12 false.
bool UIReward::isNextRewardAvailable() const {
    int level = GameManager::Instance ? GameManager::Instance->levelIndex : 1;
    return !unlockLevelIndexes.empty() && level < unlockLevelIndexes.back();
}

// Finds the stretch between unlock levels that holds the current level and fills the picture by
// one step of it. The day text comes before the checks, so it appears even when they fail.
void UIReward::onFirstFrame() {
    UIManager::onFirstFrame();
    int level = GameManager::Instance ? GameManager::Instance->levelIndex : 1;
    if (levelText) levelText->setText("Day " + std::to_string(level));
    if (unlockLevelIndexes.empty()) {
        logError("UIReward has no unlock levels");
        return;
    }
    // Before the first unlock the stretch starts at 1. With unlock levels 3, 7 and 12 on level 5,
    // only 3 has been reached, so from is 3, to is 7 and k is 1, the reward being worked toward.
    int from = 1, to = unlockLevelIndexes.front();
    size_t k = 0;
    for (size_t i = 0; i < unlockLevelIndexes.size(); ++i) {
        int e = unlockLevelIndexes[i];
        if (e > level) continue;
        from = e;
        if (i + 1 < unlockLevelIndexes.size()) {
            k = i + 1;
            to = unlockLevelIndexes[i + 1];
        }
    }
    int span = to - from;
    // Once the last unlock level is reached from equals to: on level 12 of 3, 7 and 12 both are
    // 12. Leaving here also prevents a division by zero below.
    if (span < 1) {
        show(rewardImage.get(), false);
        show(rewardImageOutline.get(), false);
        return;
    }
    if (k >= rewardSprites.size() || k >= rewardOutlineSprites.size() || k >= unlockMessages.size()) {
        logError("UIReward has no picture or message for reward {}", k);
        return;
    }
    if (rewardImage) rewardImage->sprite = rewardSprites[k];
    if (rewardImageOutline) rewardImageOutline->sprite = rewardOutlineSprites[k];
    std::string message = unlockMessages[k];
    // toupper is undefined for negative values other than EOF, which a plain char can hold, so
    // each byte goes through unsigned char.
    for (char& c : message) c = char(std::toupper(static_cast<unsigned char>(c)));
    if (unlockedText) unlockedText->setText(message);
    // On level 5 between 3 and 7 the fill goes from 2/4 = 0.5 to 3/4 = 0.75. On level 6 it ends at
    // 4/4 = 1, which adds the reveal below.
    float start = float(level - from) / float(span);
    float end = float(level - from + 1) / float(span);
    if (!rewardImage) return;
    rewardImage->setFillAmount(start);
    Ref<Image> image = rewardImage, outline = rewardImageOutline;
    Ref<Text> text = unlockedText;
    Sequence s = Tweens::sequence(*this);
    s.appendInterval(0.5f).append(CanvasTweens::fill(*image, end, 1));
    // append starts a new step and join runs beside it. The picture grows while it fades out and
    // the text fades in, then shrinks back while fading in again; the outline follows the scaling
    // only.
    if (end >= 1) {
        s.append(Tweens::scale(image->transform(), 1.2f, 0.25f)).join(CanvasTweens::fade(*image, 0, 0.25f));
        if (outline) s.join(Tweens::scale(outline->transform(), 1.2f, 0.25f));
        if (text) s.join(CanvasTweens::fade(*text, 1, 0.25f));
        s.append(Tweens::scale(image->transform(), 1, 0.25f)).join(CanvasTweens::fade(*image, 1, 0.25f));
        if (outline) s.join(Tweens::scale(outline->transform(), 1, 0.25f));
    }
}

}  // namespace zel::game
