#pragma once
// VIP rewards: a chain of reward levels that open one after another as a
// percentage fills toward 100 (rewarded boosts fill it). RewardManager keeps
// the chain and its saved state; VIPRewardUI animates the percentage and offers
// claim, boost and no thanks. The old VIP store page and the older "Day N"
// progress screen are in vip_store_page.hpp.

#include "engine/localization/localized_string.hpp"
#include "engine/scene/routine.hpp"
#include "game/flow/level/level_definition.hpp"
#include "game/flow/screens/ui_manager.hpp"
#include "game/meta/progression/progression_screens.hpp"
#include "game/meta/store/store_panels.hpp"

#include <functional>
#include <string>
#include <vector>

namespace zel {
class Button;
class Image;
class RawImage;
class Sprite;
class StringBinding;
class Text;
}  // namespace zel

namespace zel::game {

/// One reward level.
class RewardDefinition : public LevelDefinition {
public:
    static void describe(TypeBuilder<RewardDefinition>& type);
    Ref<Object> rewardSceneTemplate;  ///< A RewardScene template.
    Ref<Sprite> sprite;
    LocalizedString localizedTitle;
    int requiredLevelIndex = 0;  ///< Current only once the player's level index is above it.
};

class RewardManager : public Script {
public:
    static void describe(TypeBuilder<RewardManager>& type);
    static inline Ref<RewardManager> Instance;
    static constexpr const char* CurrentRewardIndexConfig = "VTCurrentRewardIndx";
    static constexpr const char* PreviousRewardPercentageConfig = "VTPreviousRewardPrc";
    static constexpr const char* CurrentRewardPercentageConfig = "VTCurrentRewardPrc";
    static constexpr const char* ClaimedRewardConfig = "ClaimedRewardConfig";
    static constexpr const char* VipPackName = "VIP";

    /// Shared with the VIP pack's badge key; saved data relies on it.
    std::string exclamationMarkNotificationPrefKey;
    float rewardAdvanceStep = 10;
    int currentRewardIndex = 0;
    float previousRewardPercentage = 0;
    float currentRewardPercentage = 0;  ///< May pass 100 after a boost.
    std::vector<Ref<RewardDefinition>> rewards;
    Ref<LevelDefinitionList> levelDefinitionList;  ///< The template; then the manager's own copy.
    bool exclamationMark = false;

    void loadState();
    void saveState();
    RewardDefinition* getCurrentReward() const;
    void handleLevelAdvanced();
    void addPercentage(float delta, bool allowPercentageToGoBeyond100);
    void handleBoostPercentage(int percentageDelta);
    void addExclamationMark();
    void clearExclamationMark();
    /// Rewards before the current one are open.
    bool isRewardAvailable(int index) const { return index < currentRewardIndex; }
    /// The current reward is reached.
    bool isRewardAvailable() const { return currentRewardPercentage >= 100; }
    bool isRewardClaimed(int index) const;
    void forceClaimReward(int index);
    /// Claims the current reward and moves on to the next; answers the reward claimed.
    RewardDefinition* handleClaimReward();
    /// Marks an earlier reward claimed; the chain stays where it is.
    void handleClaimReward(int index);
    void handleDismissReward();
    /// Whether `index` names a reward of the chain.
    bool isValidReward(int index) const { return index >= 0 && index < int(rewards.size()); }

protected:
    void onCreate() override;
    void onFirstFrame() override;
};

class VIPRewardUI : public UIManager {
public:
    static void describe(TypeBuilder<VIPRewardUI>& type);

    Ref<Image> rewardImage;
    Ref<Image> rewardImageOutline;
    Ref<RawImage> vipSceneImage;
    Ref<StringBinding> unlockedLocalizedString;  ///< Its text holds "{Percent}".
    Ref<Text> unlockedText;
    Ref<Text> levelText;
    Ref<Button> claimButton;
    Ref<Button> boostPercentageButton;
    Ref<Button> noThanksButton;
    bool advanced = false;  ///< The screen has led somewhere: every way out acts once.
    bool avoidShowingPercentageBoost = false;
    float startTimestamp = 0;
    bool showAdOnStart = true;
    int triggeredRVForRewardIndex = -1;
    int percentage = 0;
    bool adRunning = false;

    void updateButtons(float p);
    void updateUnlockedText(int value);
    void onUpdateUnlockedText(std::string text);
    void createRewardScene(RewardDefinition& definition);
    void handleClaimButtonClick();
    void handleBoostPercentageButtonClick();
    void handleNoThanksButtonClick();
    void handleRewardGranted();
    void handleRewardClosed();
    void handlePercentageBoostGranted();
    void handleBoostPercentageClosed();
    Routine doForceGrantReward(float delay);
    Routine doNoThanksWithDelay(float delay);

    /// The whole percentage the counter stops at: trunc(to x 100), a hair below a whole number counting as it.
    static int cappedPercentage(float to);

protected:
    void onFirstFrame() override;

private:
    /// A rewarded ad with the screen's guards set first; `granted` learns whether the screen is still there.
    void askForAd(RewardAdPlacement placement, Button* origin, std::function<void(bool)> granted,
                  std::function<void()> closed);
    static void claimAndStart(bool onScreen);
    static void boostAndReopen(bool onScreen);
    Routine doShowNoThanks(float wait, bool offerNoThanks);
    Routine doReveal(Ref<RewardDefinition> definition, float from, float to);
    PercentCaption caption;
};

}  // namespace zel::game
