#pragma once
// The home: a one-level pack in which the player buys decor items with coins.
// Each item stands as a marker pole until it is bought; buying it spends its
// price, shows its objects with an effect and a cheer, and the characters
// celebrate. The screen over the home offers items five at a time and a
// touch camera turns, tilts and zooms the view.

#include "engine/input/input.hpp"
#include "engine/math/ease.hpp"
#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"
#include "game/meta/currency/currency_manager.hpp"
#include "game/meta/packs/special_level_pack_manager.hpp"
#include "game/meta/story/story_screen.hpp"
#include "game/scripting/layout/orientation.hpp"

#include <string>
#include <vector>

namespace zel {
class Animator;
class Button;
class Camera;
class Image;
class Renderer;
class Sprite;
class Text;
}  // namespace zel

namespace zel::game {

class FramingCamera;
class HomeDecoCanvas;
class HomeDecoItem;
class TernarySpecialLevelPackManager;
class UICircleTransition;

/// The home's pack: one level, the home.
class HomeDecoLevelManager : public SpecialLevelPackManager {
public:
    static void describe(TypeBuilder<HomeDecoLevelManager>& type);
    static constexpr const char* ALL_DONE_KEY = "homedecoalldone";
    static constexpr int BADGE_STEP = 300;  ///< The badge rises at each multiple of this many coins.
    static inline Ref<HomeDecoLevelManager> Instance;

    Ref<UICircleTransition> transitionTemplate;

    /// Opens the home under a circle cover around the girl, without an ad.
    using SpecialLevelPackManager::loadLevel;
    void loadLevel();
    bool isAllItemsPurchased() const;
    void handleAllItemsPurchaed();
    void handleCurrencyChanged();
    bool isSomeItemAvailableForPurchase(int price) const;
    void initializeDefinitions() override;

    /// The story pack, as the home reads it: its reached index and whether it stands at its last level.
    static TernarySpecialLevelPackManager* storyPack();

protected:
    void onCreate() override;
};

/// On the root of the home level.
class HomeDecoLevel : public Script {
public:
    static void describe(TypeBuilder<HomeDecoLevel>& type);
    Ref<CurrencyController> currencyController;
    Ref<Object> purchaseEffectTemplate;
    Ref<Animator> girl, husky, man, corgi;
    std::vector<Ref<HomeDecoItem>> items;
    Ref<HomeDecoCanvas> canvas;
    Ref<Object> arrowHint;

    void handlePurchasedItem(HomeDecoItem& item);
    bool isAtLeastOneItemPurchased() const;
    bool areAllItemsPurchased() const;
    Routine doFadeOutArrow(float delay);
    Routine doHandlePurchasedItem(Ref<HomeDecoItem> item);

private:
    void onFirstFrame() override;
};

/// One decor item of the home.
class HomeDecoItem : public Script {
public:
    static void describe(TypeBuilder<HomeDecoItem>& type);
    static constexpr const char* KEY_PREFIX = "homedeco:";
    Ref<Transform> pole;
    Ref<Sprite> sprite;
    int price = 0;
    std::string id;
    std::vector<Ref<Object>> items;
    Ref<HomeDecoLevel> level;
    Ref<Renderer> visibilityRenderer;
    Ref<Object> interaction;
    Ref<Object> wiggledObject;
    Vec3 wiggledObjectOriginalScale{1, 1, 1};
    float purchaseTimestamp = 0;  ///< Game time of this run's purchase; 0 is never.
    float yawToFaceItem = 0;
    float lastInteractionTimestamp = 0;  ///< 0 is never.

    bool tryPurchase();
    void purchase();
    void handlePurchased();
    bool interact();
    void wiggle();
    std::string getKey() const { return KEY_PREFIX + id; }
    bool isPurchased() const;
    bool wasPurchasedJustNow() const;
    bool isVisible() const;
    void handleTap() {}
    Routine doHandlePurchase(float delay);

private:
    void onFirstFrame() override;
};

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
    Ref<class HomeDecoItemUI> itemUiTemplate;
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

/// Turns one-finger drags into the framing camera's yaw and pitch, pinches into its paddings, taps into item
/// interactions.
class HomeDecoCameraTouchController : public Script {
public:
    struct TouchInfo {
        Vec2 start, end;
        bool touchDown = false;
        int id = 0;
        float timestamp = 0;
        float touchDownTimestamp = 0;
        bool setTouchDown(bool b);
        bool wasTapped() const;
        Vec2 getTouchPositionRatio() const;
    };
    static void describe(TypeBuilder<HomeDecoCameraTouchController>& type);
    bool inputEnabled = true;
    float horizontalScale = 1, verticalScale = 1, pinchScale = 1;
    Ref<FramingCamera> framingCamera;
    Vec2 pitchRange{-80, 80}, zoomRange{-100, 100}, upZoomRange{-100, 100}, downZoomRange{-100, 100};
    /// One entry per finger id ever seen. Entries are handed out by index: the list grows while they are used.
    std::vector<TouchInfo> touches;
    bool isZoomApplied = false;
    Ref<Camera> camera;
    int layerMask = -1;
    bool lasthit = false;
    bool allowPinchAndMove = true;
    float origianlHorizontalPadding = 0;
    bool originalMultiTouchEnabled = true;

    void handleTouchInput();
    void handleTouch(int id, Vec2 position, TouchPhase phase);
    /// The index in `touches` of the entry for `id`, appended when new.
    size_t getOrCreateTouchInfo(int id);
    /// The index of the first other entry that is down, or -1.
    int getOtherTouchDown(size_t primary) const;
    void handleTouchMoved(size_t info, Vec2 delta);
    void movePitchBy(float d);
    void moveZoomBy(float d);
    void moveYawBy(float d);
    void handleTouchStart(size_t) {}

private:
    void onFirstFrame() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
};

/// The button that opens the home, where screens place it: a story button with the home's rules.
class HomeDecoButton : public StoryButton {
public:
    static void describe(TypeBuilder<HomeDecoButton>&) {}

    bool canShowStory() override;
    void refreshExclamationMark() override;
    void handleStoryButtonClick() override;
};

/// Gives the circle cover the home's girl to open around.
class HomeDecoCharacterTransformProvider : public TransformProvider {
public:
    static void describe(TypeBuilder<HomeDecoCharacterTransformProvider>&) {}
    Transform* getTransform() override;
};

}  // namespace zel::game
