#pragma once
// The screen over the home: the coin counter, a coin offer, the exit and the
// floating buy buttons that follow the items' marker poles.

#include "engine/canvas/canvas_classes.hpp"
#include "game/meta/currency/currency_manager.hpp"
#include "game/meta/homedeco/home_deco.hpp"

#include <vector>

namespace zel::game {

class HomeDecoItemUI;

/// The screen over the home. It flies coins as the other coin screens do.
class HomeDecoCanvas : public CurrencyAnimation {
public:
    static void describe(TypeBuilder<HomeDecoCanvas>& type);
    static constexpr int BLOCK = 5;  ///< Items are offered this many positions at a time.
    static constexpr int FLYING_COINS = 20;
    int currencyCount = 0;
    Ref<CurrencyPanel> currencyPanel;  ///< The coin counter; coins fly from it.
    Ref<Button> gemButton;
    std::vector<Ref<HomeDecoItem>> items;
    Ref<Transform> itemUiContainer;
    Ref<HomeDecoItemUI> itemUiTemplate;
    std::vector<Ref<HomeDecoItemUI>> itemUis;
    Ref<HomeDecoLevel> level;
    Ref<Object> exitButtonPanel;
    Ref<Object> transitionTemplate;
    Ref<Object> closeButton;
    bool gemOfferRunning = false;  ///< A coin offer's ad is running; presses wait for it.
    bool leaving = false;          ///< The screen has led on; it does not again.

    void createItemUis();
    void createItemUi(HomeDecoItem& item);
    bool areAllVisibleItemsPurchased() const;
    void refreshExclamationMarks();
    void handleGemButtonClick();
    bool canShowGem() const;
    void refreshGemButtonVisibility();
    void handleExitClick();
    void exit(bool showAd);
    using CurrencyAnimation::animateCurrency;
    using CurrencyAnimation::animateCurrencyInstance;
    void animateCurrency(Transform& target);
    void animateCurrencyInstance(Transform& target);
    void handlePurchasedItem(HomeDecoItem& item);
    void decreaseCurrency(int amount);
    Routine doMonitorComeBackCaptionVisibility();

    /// What the coin offer's grant pays, given the balance and whether the offer pays 300.
    static int gemReward(int balance, bool rv300);

private:
    void onFirstFrame() override;
    bool gemDimmed = false;
};

/// One floating buy button.
class HomeDecoItemUI : public Script {
public:
    static void describe(TypeBuilder<HomeDecoItemUI>& type);
    std::vector<Ref<Image>> itemImages;
    std::vector<Ref<Text>> itemNameTexts;
    std::vector<Ref<Text>> itemPriceTexts;
    Ref<Object> itemOwned, itemAvailableWithCoin, itemUnavailable;
    Ref<Object> notEnoughCoinsToastMessage;
    Ref<RectTransform> canvasRectTransform;
    Ref<RectTransform> rectTransform;
    Ref<HomeDecoItem> item;

    void InitializeItemUI();
    void UpdateUI();
    void updatePosition();
    void Button_PurchaseItem();
    Routine doDisableSelf(float delay);

private:
    void onFirstFrame() override;
    void onUpdate() override;
};

}  // namespace zel::game
