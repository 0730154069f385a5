#pragma once
// The home: a one-level pack in which the player buys decor items with coins.
// Each item stands as a marker pole until it is bought; buying it spends its
// price, shows its objects with an effect and a cheer, and the characters
// celebrate. The screen over the home is in home_deco_canvas.hpp, the touch
// camera in home_camera_touch.hpp.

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
class Renderer;
class Sprite;
}  // namespace zel

namespace zel::game {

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
    /// Shows or hides the marker pole that stands for the item until it is bought.
    void setPoleActive(bool on);
    void handleTap() {}
    Routine doHandlePurchase(float delay);

private:
    void onFirstFrame() override;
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
