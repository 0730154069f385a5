#pragma once
// The old VIP page of the store, one button per reward of the VIP chain, and
// the older stand-alone "Day N" progress screen.

#include "engine/canvas/canvas_classes.hpp"
#include "engine/localization/localized_string.hpp"
#include "game/flow/screens/ui_manager.hpp"
#include "game/meta/store/store_panels.hpp"

#include <string>
#include <vector>

namespace zel::game {

/// The older VIP store page: one button per reward.
class DeprecatedVIPStorePanel : public UIStorePanel {
public:
    static void describe(TypeBuilder<DeprecatedVIPStorePanel>& type);

    Ref<Button> boostButton;
    Ref<Image> boostButtonProgress;
    std::vector<Ref<UIStoreButton>> buttons;
    int selectedButtonIndex = -1;
    int latestClaimedRewardIndex = -1;
    int latestUnclaimedRewardIndex = -1;
    LocalizedString vipTitle;

    void setStorePanelActive(bool active) override;
    void handleClaimedButtonClick(int index);
    void handleUnclaimedButtonClick(int index);
    void handleClaimButtonClicked();
    void handleBoostButtonClick();
    void handlePercentageBoostGranted();
    void handlePlayButtonClicked();
    void disableAllButtons();
    void handleRewardAdClosed();
    void handleClaimButtonClick() override { handleClaimButtonClicked(); }

protected:
    void onCreate() override;

private:
    /// The page fills the store's silhouette of the current reward while it opens on no reward.
    bool showsSilhouette = false;
};

/// The older stand-alone progress screen: "Day N" and a picture filling toward the next unlock level.
class UIReward : public UIManager {
public:
    static void describe(TypeBuilder<UIReward>& type);
    std::vector<Ref<Sprite>> rewardSprites;
    std::vector<Ref<Sprite>> rewardOutlineSprites;
    std::vector<int> unlockLevelIndexes;  ///< Ascending, at least one.
    std::vector<std::string> unlockMessages;
    Ref<Image> rewardImage;
    Ref<Image> rewardImageOutline;
    Ref<Text> unlockedText;
    Ref<Text> levelText;

    bool isNextRewardAvailable() const;

protected:
    void onFirstFrame() override;
};

}  // namespace zel::game
