#pragma once
// The level-complete screen. It moves the player's level index on as it opens,
// pays the coins of the level with a count-up and flying coins, and turns its
// buttons into the next step of the flow. Made anew for every completion.

#include "engine/scene/routine.hpp"
#include "game/flow/screens/ui_manager.hpp"

namespace zel::game {

class CurrencyMultiplier;
class CurrencyPanel;

/// The generic base: the coins of a completed level.
class UIComplete : public UIManager {
public:
    static void describe(TypeBuilder<UIComplete>& type);

    static constexpr int LEVEL_REWARD = 50;  ///< Coins for a completed regular level.
    static constexpr int FLYING_COINS = 20;

    Ref<RectTransform> currencyBadgeImage;   ///< Where the flying coins land.
    Ref<RectTransform> currencyEffectImage;  ///< The flying coin, kept inactive and copied.
    Ref<Text> currencyCountText;
    int currencyCount = 0;  ///< The count shown.
    Ref<Text> titleText;
    bool showAdOnStart = false;  ///< Set by the game manager before the first frame.
    bool allowShowingAdOnEnd = true;
    bool allowAddingCurrency = true;
    bool wasShown = false;  ///< Set on the first frame; a shown screen is never shown again.

    void animateCurrencyInstances();
    void animateCurrencyInstance();

protected:
    void onFirstFrame() override { start(doAddCurrency()); }
    Routine doAddCurrency();
    void setCurrencyCount(int count);
};

/// The complete screen the game uses.
class BlendShapeCompleteUI : public UIComplete {
public:
    static void describe(TypeBuilder<BlendShapeCompleteUI>& type);

    Ref<CurrencyMultiplier> currencyMultiplier;  ///< Inactive in the template; turned on in place of continue.
    Ref<Button> storeButton;
    Ref<Button> storyButton;
    Ref<Button> homeDecoButton;
    Ref<Button> continueButton;
    Ref<Button> claimButton;
    Ref<Button> replayButton;
    Ref<Object> exitButtonPanel;
    bool allowShowCrossPromo = true;
    Ref<CurrencyPanel> currencyPanel;  ///< The coin counter the multiplier counts up.
    bool levelIndexIncremented = false;

    bool canAdvance() const { return inputEnabled && !isClickRightAfterEnabling(); }
    void handleAdvanceLevelClick() override;
    void handleClaimUnlockableLevelClick();
    void handleRestartGameAfterSuccessClick() override;
    void handleExitClick();
    /// The story and home buttons: what exists of those modes opens, else the next level.
    void handleStoryClick();
    void handleHomeDecoClick();
    void setCrossPromoVisible(bool visible);
    using UIManager::hideAndDestroy;
    void hideAndDestroy() override;

protected:
    void onFirstFrame() override;
    void onDisable() override { setCrossPromoVisible(false); }
    Routine doShowCrossPromo();
    Routine doShowAd();
    /// Hands the next level's notification text (and, with double notifications, the one after) to the scheduler.
    Routine issueContextualNotification();

private:
    void openScreen();
    void advance();
};

}  // namespace zel::game
