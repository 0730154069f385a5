#pragma once
// The story screen on every story level's canvas: the coin counter, buy buttons
// for the chapter's items, exit, and once everything is owned play (or play
// after an ad). Also the button that opens the story from other screens; the
// book is in story_book.hpp.

#include "engine/canvas/canvas_classes.hpp"
#include "engine/canvas/event_system.hpp"
#include "engine/canvas/sprite.hpp"
#include "engine/math/ease.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/routine.hpp"
#include "game/flow/screens/ui_manager.hpp"

#include <string>
#include <vector>

namespace zel::game {

class BlendShapeLevel;
class CurrencyController;
class CurrencyPanel;
class StoryItemModel;
class StoryItemUI;
class StoryLevel;

class StoryCanvas : public Script {
public:
    static void describe(TypeBuilder<StoryCanvas>& type);

    int currencyCount = 0;  ///< The balance when the screen started or last flew coins.
    Ref<RectTransform> currencyEffectImage;
    Ref<CurrencyPanel> currencyPanel;
    Ease ease = Ease::InOutBack;
    float easeScaleMin = 1;
    float easeScaleMax = 1;
    float duration = 1.5f;
    bool fadeout = false;
    bool scaleout = true;
    Ref<Button> playButton;
    Ref<Button> playRvButton;
    Ref<Button> gemButton;  ///< Coins for an ad, while nothing can be bought or played.
    bool storyStarted = false;
    Ref<Text> titleText;
    Ref<BlendShapeLevel> level;
    Ref<Object> exitButtonPanel;
    Ref<StoryLevel> storyLevel;
    Ref<StoryItemModel> optionalModel;  ///< The item that stands for this chapter.
    bool avoidShowingPlayButton = false;
    std::vector<Ref<StoryItemUI>> items;
    bool rvButtonShown = false;  ///< The all-owned step has run.
    bool moveContinueButtonToItemsPanel = false;
    Ref<Object> transitionTemplate;
    Ref<Button> closeButton;
    Ref<Button> restartButton;
    Ref<Button> homeDecoButton;
    bool levelFinished = false;
    bool leaving = false;    ///< Exit has been pressed: the screen leads on once.
    bool adRunning = false;  ///< A rewarded ad of this screen is showing; presses wait for its end.
    bool gemDimmed = false;

    void handlePlayClicked();
    void handlePlayRvClicked();
    void handleGemButtonClick();
    void handleExitClick();
    void handleRestartClick();
    void handleStoryStarted();
    void handleRewardAdClosed();
    void exit(bool showAd);
    bool wasRvWatched();
    bool shouldAvoidShowingPlayButton() const;
    bool canShowGem() const;
    StoryItemModel* getModel() const;
    void checkItems();
    void refreshExclamationMarks();
    void refreshComeBackCaption();
    void animateCurrency(Transform& target);
    void animateCurrencyInstance(Transform& target);
    void decreaseCurrency(int amount);

    Routine doPlay(float delay);
    Routine doHandleAllPurchased(Ref<RectTransform> itemsPanel);
    Routine doClearExclamationMarks();
    Routine doMonitorComeBackCaptionVisibility();

protected:
    void onFirstFrame() override;
    void onUpdate() override;

private:
    int modelLevelIndex() const;
};

/// One buy button of the story screen.
class StoryItemUI : public Script {
public:
    static void describe(TypeBuilder<StoryItemUI>& type);

    Ref<CurrencyController> currencyController;
    Ref<StoryItemModel> itemModel;
    std::vector<Ref<Image>> itemImages;
    std::vector<Ref<Text>> itemNameTexts;
    std::vector<Ref<Text>> itemPriceTexts;
    Ref<Transform> itemTemplateContainer;
    Ref<Object> itemOwned;
    Ref<Object> itemAvailableWithCoin;
    Ref<Object> itemUnavailable;
    Ref<Object> notEnoughCoinsToastMessage;
    Ref<Object> optionalSceneObjectToEnableInsteadOfTemplate;
    bool didInstantiateItemTemplate = false;

    void InitializeItemUI();
    void UpdateUI();
    void Button_PurchaseItem();
    StoryItemModel* getItemModel() const;

protected:
    void onFirstFrame() override { InitializeItemUI(); }
};

/// Opens the story from a screen, with the story's badge.
class StoryButton : public Script {
public:
    static void describe(TypeBuilder<StoryButton>& type);

    Ref<Button> button;
    Ref<Object> exclamationMark;
    bool showOnlyIfExclamationMarkActive = false;
    bool showOnlyIfStoryNotFinished = false;
    bool hideOnTouch = false;
    bool hidden = false;
    bool clicked = false;  ///< Leads on once.

    virtual bool canShowStory();
    virtual void refreshExclamationMark();
    virtual void handleStoryButtonClick();
    void hideStoryButton();
    void handleTouchInput();
    void handleTouch(int fingerId, Vec2 position, int phase);
    Routine doHide();

protected:
    void onFirstFrame() override;
    void onUpdate() override;
};

}  // namespace zel::game
