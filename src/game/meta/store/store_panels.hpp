#pragma once
// The pages of the store. Each reads its pack manager, gives each level button
// one of its four looks, offers a play or a claim (a rewarded ad that opens
// levels) and starts pack levels through the store. An offer pays once: while
// its ad runs the page ignores presses, and a button is dimmed at most once.

#include "engine/localization/localized_string.hpp"
#include "engine/scene/component.hpp"
#include "game/meta/packs/yoga_type.hpp"
#include "game/services/ads/ad_manager.hpp"

#include <functional>
#include <initializer_list>
#include <vector>

namespace zel {
class Button;
class RectTransform;
}  // namespace zel

namespace zel::game {

class UIStore;
class UIStoreButton;
class UnarySpecialLevelPackManager;
class TernarySpecialLevelPackManager;
class SpecialLevelDefinition;
class SpecialAdProgressionItemModel;

/// Base of every store page.
class UIStorePanel : public Script {
public:
    static void describe(TypeBuilder<UIStorePanel>& type);

    Ref<Button> playButton;  ///< Either button may be absent.
    Ref<Button> claimButton;
    Ref<UIStore> uiStore;  ///< The enclosing store, found on creation.

    virtual void handlePlayButtonClick() {}
    virtual void handleClaimButtonClick() {}
    virtual void setStorePanelActive(bool) {}
    void wiggleButton(Button* b);

    /// A rewarded ad of this page is running; presses wait for its end.
    bool adRunning = false;

protected:
    void onCreate() override;
    /// The store's claim press for a page that opens with it: once, then the flag is cleared.
    void runAutomaticClaim();
    /// Dims each button once, however often it is asked.
    void dimOnce(std::initializer_list<Button*> buttons);
    /// The store still takes presses: it has not led anywhere and is not fading out.
    bool storeTakesInput() const;
    /// Asks for a rewarded ad with the page's guard set first: the closed callback may run inside the call.
    void showRewardAd(RewardAdPlacement placement, std::function<void()> granted, std::function<void()> closed,
                      Transform* origin);
    /// The store's preview of a model, or none without one.
    void showPreviewOf(SpecialAdProgressionItemModel* model);

private:
    std::vector<Ref<Button>> dimmed;
};

/// A page of a pack whose levels open one by one, maybe behind one master lock.
class UnarySpecialLevelPackStorePanel : public UIStorePanel {
public:
    static void describe(TypeBuilder<UnarySpecialLevelPackStorePanel>& type);

    std::vector<Ref<UIStoreButton>> buttons;
    int selectedButtonIndex = -1;
    LocalizedString title;
    Ref<UnarySpecialLevelPackManager> manager;
    bool masterLockEnabled = false;
    bool useSpriteFromModel = true;

    void handlePlayButtonClick() override;
    void handleClaimButtonClick() override { handlePlayButtonClick(); }
    void setStorePanelActive(bool active) override;
    void handleLevelButtonClick(int index);
    void selectLevel(int definitionIndex);
    void disableAllButtons();
    void handleRewardAdClosed();

protected:
    void onCreate() override;
    /// The subclass names its pack here.
    virtual void bindManager() {}
};

/// A page of a pack claimed a group of levels at a time through rewarded ads.
class TernarySpecialLevelPackStorePanel : public UIStorePanel {
public:
    static void describe(TypeBuilder<TernarySpecialLevelPackStorePanel>& type);

    std::vector<Ref<UIStoreButton>> buttons;
    int latestClaimedAvailableRewardIndex = -1;
    int latestUnclaimedAvailableRewardIndex = -1;
    Ref<TernarySpecialLevelPackManager> manager;
    LocalizedString localizedTitle;
    bool useSpriteFromModel = true;
    bool hideButtonsForNonExistentRewards = true;
    bool showRvIconForLockedRewards = true;

    void handlePlayButtonClick() override { loadLatestLevel(); }
    void handleClaimButtonClick() override;
    void setStorePanelActive(bool active) override;
    /// The level the play button starts; clamped to the pack, -1 for an empty one.
    int getLatestRewardIndex() const;
    void loadLatestLevel();
    void handleClaimedButtonClick(int index);
    void disableAllButtons();
    void handleRewardAdClosed();

protected:
    void onCreate() override;
    virtual void bindManager() {}
};

/// One page for the three yoga packs, with a button per animal.
class YogaPanel : public UIStorePanel {
public:
    static void describe(TypeBuilder<YogaPanel>& type);
    using YogaType = zel::game::YogaType;
    using ChallengeType = zel::game::ChallengeType;

    /// The animal the page shows; the yoga packs set it when they first become visible. Reset with the world.
    static inline YogaType yogaTypeInFocus = YogaType::Cat;

    Ref<UIStoreButton> catYogaButton;
    Ref<UIStoreButton> dogYogaButton;
    Ref<UIStoreButton> goatYogaButton;
    LocalizedString catYogaButtonLabel;
    LocalizedString dogYogaButtonLabel;
    LocalizedString goatYogaButtonLabel;

    static UnarySpecialLevelPackManager* getManager(YogaType type);
    static RewardAdPlacement getPlacement(YogaType type);
    void refreshButtons();
    void refreshButton(YogaType type);
    void handleButtonClick(YogaType type);
    void handleCatYogaButtonClick() { handleButtonClick(YogaType::Cat); }
    void handleDogYogaButtonClick() { handleButtonClick(YogaType::Dog); }
    void handleGoatYogaButtonClick() { handleButtonClick(YogaType::Goat); }
    void handleRewardAdClosed();
    void setStorePanelActive(bool active) override;
    /// The page's own play and claim; the base's overridable ones stay empty for this page.
    void playFocused();
    void claimFocused();

protected:
    void onFirstFrame() override;
};

#define ZEL_STORE_PANEL(Name, Base)                 \
    class Name : public Base {                      \
    public:                                         \
        static void describe(TypeBuilder<Name>&) {} \
                                                    \
    protected:                                      \
        void bindManager() override;                \
    };

ZEL_STORE_PANEL(GoatStorePanel, UnarySpecialLevelPackStorePanel)
ZEL_STORE_PANEL(CatStorePanel, UnarySpecialLevelPackStorePanel)
ZEL_STORE_PANEL(DogStorePanel, UnarySpecialLevelPackStorePanel)
ZEL_STORE_PANEL(VIPStorePanel, UnarySpecialLevelPackStorePanel)
ZEL_STORE_PANEL(DinoStorePanel, TernarySpecialLevelPackStorePanel)
ZEL_STORE_PANEL(MonsterStorePanel, TernarySpecialLevelPackStorePanel)
ZEL_STORE_PANEL(PoleDancingStorePanel, TernarySpecialLevelPackStorePanel)
ZEL_STORE_PANEL(CoupleDancingStorePanel, TernarySpecialLevelPackStorePanel)

#undef ZEL_STORE_PANEL

/// The care-centre page; it can open on the dog.
class CareCenterStorePanel : public UnarySpecialLevelPackStorePanel {
public:
    static void describe(TypeBuilder<CareCenterStorePanel>&) {}
    /// The dog side opens first; set by the care-centre adverts. Reset with the world.
    static inline bool autoselectDog = false;

protected:
    void bindManager() override;
    void onCreate() override;
};

/// The love-poses page: a strip of two pages of levels that opens on the second once the tenth level is open.
class LovePosesStorePanel : public TernarySpecialLevelPackStorePanel {
public:
    static void describe(TypeBuilder<LovePosesStorePanel>& type);
    Ref<RectTransform> scrollView;

protected:
    void bindManager() override;
    void onCreate() override;
};

}  // namespace zel::game
