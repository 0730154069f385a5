/*
 * Stores how far the player has come toward the current reward level and runs the screen that
 * shows it. RewardManager loads its saved state, builds the chain from a catalogue and adds a step
 * for each advanced level, remembering the percentage before and after. VIPRewardUI animates
 * between those two values, then leads to a claim, a boost or a dismissal. Each way out sets
 * `advanced` first, so a late ad callback or timer finds the screen finished, and the manager is
 * updated before GameManager is asked to go on.
 */
#include "game/meta/store/vip_rewards.hpp"

#include "engine/canvas/button.hpp"
#include "engine/canvas/canvas_tweens.hpp"
#include "engine/canvas/image.hpp"
#include "engine/canvas/text.hpp"
#include "engine/core/log.hpp"
#include "engine/localization/string_binding.hpp"
#include "engine/preferences/preferences.hpp"
#include "engine/preview/scene_preview.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/object.hpp"
#include "engine/tween/tween.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/meta/progression/progression_screens.hpp"
#include "game/meta/store/ui_store.hpp"
#include "game/services/audio/audio_manager.hpp"

#include <algorithm>
#include <cmath>

namespace zel::game {

namespace {

// Accepts null, so a screen laid out without one of the optional buttons needs no check at the
// call.
void show(Component* c, bool on) {
    if (c) c->object().setActive(on);
}

// The key ends in the zero-based position in the chain: position 3 gives "ClaimedRewardConfig3".
// Reordering the rewards would therefore attach saved claims to other levels.
std::string claimedKey(int index) { return std::string(RewardManager::ClaimedRewardConfig) + std::to_string(index); }

void playSound(const char* name) {
    if (AudioManager::Instance) AudioManager::Instance->play(name, 0);
}

}  // namespace

void RewardDefinition::describe(TypeBuilder<RewardDefinition>& type) {
    type.field("rewardSceneTemplate", &RewardDefinition::rewardSceneTemplate)
        .field("sprite", &RewardDefinition::sprite)
        .field("localizedTitle", &RewardDefinition::localizedTitle)
        .field("requiredLevelIndex", &RewardDefinition::requiredLevelIndex);
}

void RewardManager::describe(TypeBuilder<RewardManager>& type) {
    type.runTimeField("exclamationMarkNotificationPrefKey", &RewardManager::exclamationMarkNotificationPrefKey)
        .field("rewardAdvanceStep", &RewardManager::rewardAdvanceStep)
        .runTimeField("currentRewardIndex", &RewardManager::currentRewardIndex)
        .runTimeField("previousRewardPercentage", &RewardManager::previousRewardPercentage)
        .runTimeField("currentRewardPercentage", &RewardManager::currentRewardPercentage)
        .runTimeField("rewards", &RewardManager::rewards)
        .field("levelDefinitionList", &RewardManager::levelDefinitionList)
        .runTimeField("exclamationMark", &RewardManager::exclamationMark)
        .operation("handleLevelAdvanced", &RewardManager::handleLevelAdvanced)
        .operation("addExclamationMark", &RewardManager::addExclamationMark)
        .operation("clearExclamationMark", &RewardManager::clearExclamationMark)
        .operation("handleDismissReward", &RewardManager::handleDismissReward);
}

void RewardManager::onCreate() {
    Instance = this;
    // loadState and saveState both use this key, so it has to be set before the first frame loads
    // the state.
    exclamationMarkNotificationPrefKey = "VIPExclamationMark";
}

void RewardManager::onFirstFrame() {
    // Loaded ahead of the catalogue check, so the saved progress is known even without a
    // catalogue. The chain is then empty and getCurrentReward answers null.
    loadState();
    if (!levelDefinitionList) {
        logWarning("RewardManager has no reward catalogue");
        return;
    }
    // From here on the field refers to the copy, so the level numbers and hooks set below go on
    // its entries and not on the template's.
    levelDefinitionList = instantiate(*levelDefinitionList, Vec3{}, Quat::identity(), &transform());
    levelDefinitionList->initialize();
    rewards.clear();
    for (auto& entry : levelDefinitionList->getLevels()) {
        auto* reward = dynamic_cast<RewardDefinition*>(entry.get());
        // An empty or wrong entry is logged and left out, and the later ones close up. With a bad
        // entry between A and B, B gets chain index 1 and level index 2. All saved indices count
        // these closed-up positions.
        if (!reward) {
            logError("RewardManager: entry {} is not a RewardDefinition", entry ? entry->object().name() : "(none)");
            continue;
        }
        rewards.emplace_back(reward);
    }
    for (size_t k = 0; k < rewards.size(); ++k) {
        // A fresh Ref for each pass, captured by value below, so every reward's hook keeps its own
        // definition after the loop ends.
        Ref<RewardDefinition> reward = rewards[k];
        reward->levelIndex = int(k) + 1;
        reward->levelInstanceCustomizationFunc.set(*this, [this, reward](Level& instance) {
            instance.isSpecialLevel = true;
            instance.specialLevelPackName = VipPackName;
            if (reward) instance.levelIndex = reward->levelIndex;
            // Restarting a reward level goes through the game manager with the same reward again,
            // so the player comes back to this level and not to a regular one.
            instance.willInterceptRestart.set(*this, [reward] {
                if (GameManager::Instance && reward)
                    GameManager::Instance->transitionToNextLevel(true, true, reward.get());
            });
        });
    }
}

// On a first run every value defaults to zero: first reward, empty percentage, no mark. Only a
// stored 1 counts as a set mark.
void RewardManager::loadState() {
    logInfo("RewardManager.loadState() {}", Preferences::getFloat(PreviousRewardPercentageConfig, 0));
    currentRewardIndex = Preferences::getInt(CurrentRewardIndexConfig, 0);
    previousRewardPercentage = Preferences::getFloat(PreviousRewardPercentageConfig, 0);
    currentRewardPercentage = Preferences::getFloat(CurrentRewardPercentageConfig, 0);
    exclamationMark = Preferences::getInt(exclamationMarkNotificationPrefKey, 0) == 1;
}

void RewardManager::saveState() {
    logInfo("RewardManager.saveState() {}", previousRewardPercentage);
    Preferences::setInt(CurrentRewardIndexConfig, currentRewardIndex);
    Preferences::setFloat(PreviousRewardPercentageConfig, previousRewardPercentage);
    Preferences::setFloat(CurrentRewardPercentageConfig, currentRewardPercentage);
    Preferences::setInt(exclamationMarkNotificationPrefKey, exclamationMark ? 1 : 0);
    Preferences::save();
}

// Null when the index is past the end of the chain or the player's level is too low. The
// comparison is strict: a requirement of 5 is met from level index 6. Without a game manager the
// level counts as 1, so only requirements of 0 or less pass.
RewardDefinition* RewardManager::getCurrentReward() const {
    if (!isValidReward(currentRewardIndex)) return nullptr;
    RewardDefinition* reward = rewards[size_t(currentRewardIndex)].get();
    int levelIndex = GameManager::Instance ? GameManager::Instance->levelIndex : 1;
    return reward && reward->requiredLevelIndex < levelIndex ? reward : nullptr;
}

void RewardManager::handleLevelAdvanced() {
    // A full percentage waits here until the reward is claimed or dismissed, and nothing is gained
    // while no reward is current. At the default step of 10, ten levels fill it from zero.
    if (getCurrentReward() && currentRewardPercentage < 100) addPercentage(rewardAdvanceStep, false);
}

// Keeps the old value as the start of the screen's animation. A step from 95 by 10 stops at 100,
// while a boost from 90 by 20 stays at 110 and the extra 10 goes toward the next reward.
void RewardManager::addPercentage(float delta, bool allowPercentageToGoBeyond100) {
    previousRewardPercentage = currentRewardPercentage;
    currentRewardPercentage += delta;
    if (currentRewardPercentage >= 100) {
        addExclamationMark();
        if (!allowPercentageToGoBeyond100) currentRewardPercentage = 100;
    }
    // Has to come last: addExclamationMark may already have saved the percentage before it was
    // capped, and this call stores the final value.
    saveState();
}

void RewardManager::handleBoostPercentage(int percentageDelta) { addPercentage(float(percentageDelta), true); }

void RewardManager::addExclamationMark() {
    // A mark that is already set returns here, which spares a write to the preferences.
    if (exclamationMark) return;
    exclamationMark = true;
    saveState();
}

void RewardManager::clearExclamationMark() {
    if (!exclamationMark) return;
    exclamationMark = false;
    saveState();
}

bool RewardManager::isRewardClaimed(int index) const { return Preferences::getInt(claimedKey(index), 0) != 0; }

// Sets the claimed flag alone; the index, the percentage and the mark stay as they are.
void RewardManager::forceClaimReward(int index) { Preferences::setInt(claimedKey(index), 1); }

RewardDefinition* RewardManager::handleClaimReward() {
    // Read before the index moves on, or the caller would be given the next reward instead of the
    // claimed one.
    RewardDefinition* claimed = getCurrentReward();
    // Carries the surplus over: 110 leaves 10 for the next reward, 100 leaves 0.
    currentRewardPercentage = std::fmod(currentRewardPercentage, 100.0f);
    Preferences::setInt(claimedKey(currentRewardIndex), 1);
    ++currentRewardIndex;
    exclamationMark = false;
    saveState();
    return claimed;
}

void RewardManager::handleClaimReward(int index) {
    Preferences::setInt(claimedKey(index), 1);
    exclamationMark = false;
    saveState();
}

// Passing up a full reward moves the chain on like a claim, but writes no claimed flag and leaves
// the mark set. The reward then counts as available and unclaimed, so it can still be claimed by
// its index. Below 100 the chain does not move.
void RewardManager::handleDismissReward() {
    if (currentRewardPercentage >= 100) {
        currentRewardPercentage = std::fmod(currentRewardPercentage, 100.0f);
        ++currentRewardIndex;
    }
    saveState();
}

void VIPRewardUI::describe(TypeBuilder<VIPRewardUI>& type) {
    type.field("rewardImage", &VIPRewardUI::rewardImage)
        .field("rewardImageOutline", &VIPRewardUI::rewardImageOutline)
        .field("vipSceneImage", &VIPRewardUI::vipSceneImage)
        .field("unlockedLocalizedString", &VIPRewardUI::unlockedLocalizedString)
        .field("unlockedText", &VIPRewardUI::unlockedText)
        .field("levelText", &VIPRewardUI::levelText)
        .field("claimButton", &VIPRewardUI::claimButton)
        .field("boostPercentageButton", &VIPRewardUI::boostPercentageButton)
        .field("noThanksButton", &VIPRewardUI::noThanksButton)
        .runTimeField("advanced", &VIPRewardUI::advanced)
        .field("avoidShowingPercentageBoost", &VIPRewardUI::avoidShowingPercentageBoost)
        .runTimeField("startTimestamp", &VIPRewardUI::startTimestamp)
        .field("showAdOnStart", &VIPRewardUI::showAdOnStart)
        .runTimeField("triggeredRVForRewardIndex", &VIPRewardUI::triggeredRVForRewardIndex)
        .runTimeField("percentage", &VIPRewardUI::percentage)
        .runTimeField("adRunning", &VIPRewardUI::adRunning)
        .operation("handleClaimButtonClick", &VIPRewardUI::handleClaimButtonClick)
        .operation("handleBoostPercentageButtonClick", &VIPRewardUI::handleBoostPercentageButtonClick)
        .operation("handleNoThanksButtonClick", &VIPRewardUI::handleNoThanksButtonClick);
}

// The small allowance makes up for float rounding: 0.7f is slightly under 0.7 and gives about
// 69.999999, which would otherwise be cut to 69 instead of 70.
int VIPRewardUI::cappedPercentage(float to) { return int(std::floor(double(to) * 100 + 1e-3)); }

void VIPRewardUI::onFirstFrame() {
    startTimestamp = Clock::time();
    RewardManager* rm = RewardManager::Instance.get();
    Ref<RewardDefinition> definition = rm ? rm->getCurrentReward() : nullptr;
    if (!definition) {
        // Nothing to show or offer: the player goes on with the regular levels.
        logWarning("The VIP reward screen has no current reward; going on to the next level");
        for (Button* b : {claimButton.get(), boostPercentageButton.get(), noThanksButton.get()}) show(b, false);
        // Set before the transition, so no button or timer can lead on a second time. The
        // manager's state is left untouched on this path.
        advanced = true;
        if (GameManager::Instance) GameManager::Instance->transitionToNextLevel(true, showAdOnStart);
        UIManager::onFirstFrame();
        return;
    }
    for (Image* image : {rewardImage.get(), rewardImageOutline.get()})
        if (image) image->sprite = definition->sprite;
    // Only the end value is limited to 1: after a boost from 90 to 110 the screen runs from 0.9 to
    // 1, and the surplus stays with the manager.
    float from = rm->previousRewardPercentage / 100;
    float to = std::min(1.0f, rm->currentRewardPercentage / 100);
    startPercentCaption(*this);
    playSound("Pops");
    int cap = cappedPercentage(to);
    Ref<StringBinding> binding = unlockedLocalizedString;
    Tweens::sequence(*this)
        .append(Tweens::value(this, from, to, 2,
                              [this, cap](float v) {
                                  // Rounding up lets the counter move as soon as the animation
                                  // does, and the cap keeps it from ending too high. At 62.5
                                  // percent rounding up gives 63, but the cap holds it at 62.
                                  int shown = int(std::ceil(double(v) * 100 - 1e-3));
                                  updateUnlockedText(std::min(shown, cap));
                              }))
        .appendCallback(*this,
                        [binding, definition, to] {
                            // Runs once the count has ended; only a full percentage replaces the
                            // caption with the reward's title.
                            if (to < 1 || !binding || !definition) return;
                            binding->setReference(definition->localizedTitle);
                        })
        .ease(Ease::Linear);
    // Takes the final value, not the animated one, so the buttons are already right while the
    // counter is still running.
    updateButtons(to);
    start(doReveal(definition, from, to));
    UIManager::onFirstFrame();
}

// The definition is passed as a Ref by value because the routine goes on after onFirstFrame has
// returned and its locals are gone.
Routine VIPRewardUI::doReveal(Ref<RewardDefinition> definition, float from, float to) {
    Ref<Image> image = rewardImage;
    Ref<Image> outline = rewardImageOutline;
    Routine fill = fillRewardPicture(image, outline, from, to);
    // The preview waits for the picture to finish filling. Below 100 percent the routine ends
    // after that and the picture stays.
    co_await std::move(fill);
    if (to < 1) co_return;
    if (definition) createRewardScene(*definition);
    playSound("ChestUnlock");
    if (vipSceneImage) {
        // Made transparent in the same step that activates it, so the preview fades in while the
        // picture and its outline fade out over the same half second.
        vipSceneImage->setAlpha(0);
        CanvasTweens::fade(*vipSceneImage, 1, 0.5f);
    }
    for (Image* i : {image.get(), outline.get()})
        if (i) CanvasTweens::fade(*i, 0, 0.5f);
}

void VIPRewardUI::createRewardScene(RewardDefinition& definition) {
    if (!definition.rewardSceneTemplate) return;
    Object& instance = instantiate(*definition.rewardSceneTemplate, Vec3{}, Quat::identity(), &transform());
    if (!vipSceneImage) return;
    showRewardScenePicture(instance, *vipSceneImage);
    vipSceneImage->object().setActive(true);
}

void VIPRewardUI::updateUnlockedText(int value) {
    // Stored as well as shown, because onUpdateUnlockedText needs the latest number when it is
    // given a text.
    percentage = value;
    caption.show(unlockedLocalizedString, unlockedText, percentage);
}

void VIPRewardUI::onUpdateUnlockedText(std::string text) { caption.answer(std::move(text), unlockedText, percentage); }

// `p` is a fraction, with 1 for a full reward. A full one offers the claim and holds back no
// thanks for 3 seconds; otherwise the boost is offered, unless suppressed, and the wait is 2
// seconds.
void VIPRewardUI::updateButtons(float p) {
    show(claimButton.get(), p >= 1);
    float wait = 3;
    bool boostOffered = false;
    if (p >= 1) {
        show(boostPercentageButton.get(), false);
    } else {
        boostOffered = !avoidShowingPercentageBoost;
        show(boostPercentageButton.get(), boostOffered);
        wait = 2;
    }
    show(noThanksButton.get(), false);
    start(doShowNoThanks(wait, p >= 1 || boostOffered));
}

Routine VIPRewardUI::doShowNoThanks(float wait, bool offerNoThanks) {
    co_await seconds(wait);
    if (offerNoThanks)
        show(noThanksButton.get(), true);
    else
        handleNoThanksButtonClick();
}

// The caller must have checked that the ad manager exists, as it is dereferenced here. `granted`
// runs at most once while the screen lives, and not at all if the screen has already led on.
void VIPRewardUI::askForAd(RewardAdPlacement placement, Button* origin, std::function<void(bool)> granted,
                           std::function<void()> closed) {
    Ref<VIPRewardUI> self = this;
    // The grant belongs to the ad manager: what it pays counts even when the screen is gone.
    auto onGranted = [self, granted] {
        if (self && self->advanced) return;
        if (self) {
            self->adRunning = false;
            self->advanced = true;
        }
        // `self` is empty once the screen is gone. The grant then still reaches the manager, but
        // the false passed here keeps it from changing levels.
        granted(bool(self));
    };
    auto onClosed = [this, closed] {
        adRunning = false;
        closed();
    };
    // Set before the ad is requested, so a callback that arrives at once is not overwritten by
    // this line.
    adRunning = true;
    TavrolinAdManager& ads = *TavrolinAdManager::Instance;
    ads.showRewardAd(placement, Callback<>(ads, onGranted), Callback<>(*this, onClosed),
                     origin ? &origin->transform() : nullptr);
}

// Static, since the screen may no longer exist when the grant arrives. The claim is recorded
// either way; only the move to the reward level depends on the screen.
void VIPRewardUI::claimAndStart(bool onScreen) {
    RewardDefinition* reward = RewardManager::Instance ? RewardManager::Instance->handleClaimReward() : nullptr;
    if (onScreen && GameManager::Instance) GameManager::Instance->transitionToNextLevel(true, true, reward);
}

void VIPRewardUI::boostAndReopen(bool onScreen) {
    // Adds 20 points: 70 becomes 90, and 90 becomes 110. The old value becomes the starting point,
    // so the new screen animates just the gain.
    if (RewardManager::Instance) RewardManager::Instance->handleBoostPercentage(20);
    if (!onScreen || !GameManager::Instance) return;
    // Has to be set before the new screen's first frame, where updateButtons reads it; it limits
    // the player to one boost in a row.
    if (VIPRewardUI* next = GameManager::Instance->showRewardUi()) next->avoidShowingPercentageBoost = true;
}

void VIPRewardUI::handleClaimButtonClick() {
    // Clicks in the first 0.75 seconds are ignored, so a tap meant for the previous screen does
    // not start an ad.
    if (Clock::time() - startTimestamp < 0.75f || adRunning) return;
    if (claimButton) claimButton->setInteractable(false);
    RewardManager* rm = RewardManager::Instance.get();
    // Remembered now because a claim or dismissal moves the current index on, while
    // doForceGrantReward must still mark the reward this click was for.
    triggeredRVForRewardIndex = rm ? rm->currentRewardIndex : -1;
    if (advanced || !TavrolinAdManager::Instance) return;
    askForAd(RewardAdPlacement::VIPLevel, claimButton.get(), &VIPRewardUI::claimAndStart,
             [this] { handleRewardClosed(); });
}

void VIPRewardUI::handleRewardGranted() {
    if (advanced) return;
    advanced = true;
    claimAndStart(true);
}

// Where the boost is suppressed, closing the ad claims the reward at once. Elsewhere a grant that
// came first has set `advanced` and nothing is left to do; without one, the two timers leave about
// 4 seconds for a late grant.
void VIPRewardUI::handleRewardClosed() {
    if (avoidShowingPercentageBoost) {
        handleRewardGranted();
        return;
    }
    if (advanced) return;
    // The flag is written at 3.9 seconds, ahead of the dismissal at 4, whose saveState then saves
    // the preferences. Swapping the delays would let the screen lead on first.
    start(doForceGrantReward(3.9f));
    start(doNoThanksWithDelay(4));
}

Routine VIPRewardUI::doForceGrantReward(float delay) {
    co_await seconds(delay);
    // The index is -1 when there was no reward manager at the time of the click.
    if (triggeredRVForRewardIndex >= 0 && RewardManager::Instance)
        RewardManager::Instance->forceClaimReward(triggeredRVForRewardIndex);
}

Routine VIPRewardUI::doNoThanksWithDelay(float delay) {
    co_await seconds(delay);
    handleNoThanksButtonClick();
}

void VIPRewardUI::handleBoostPercentageButtonClick() {
    if (Clock::time() - startTimestamp < 0.75f || adRunning) return;
    if (boostPercentageButton) boostPercentageButton->setInteractable(false);
    if (advanced || !TavrolinAdManager::Instance) return;
    askForAd(RewardAdPlacement::VIPProgression, boostPercentageButton.get(), &VIPRewardUI::boostAndReopen,
             [this] { handleBoostPercentageClosed(); });
}

void VIPRewardUI::handlePercentageBoostGranted() {
    if (advanced) return;
    advanced = true;
    boostAndReopen(true);
}

// Started after a granted boost too, where `advanced` is already set and the delayed call changes
// nothing. Without a grant the screen moves on after 3 seconds.
void VIPRewardUI::handleBoostPercentageClosed() { start(doNoThanksWithDelay(3)); }

// Serves the button as well as the timers, so it may be called after the screen has led on; the
// `advanced` check makes those calls harmless.
void VIPRewardUI::handleNoThanksButtonClick() {
    if (noThanksButton) noThanksButton->setInteractable(false);
    if (advanced) return;
    advanced = true;
    // Dismissed before the transition, so the chain has already moved on and been saved when the
    // next level is requested.
    if (RewardManager::Instance) RewardManager::Instance->handleDismissReward();
    if (GameManager::Instance) GameManager::Instance->transitionToNextLevel(true, showAdOnStart);
}

}  // namespace zel::game
