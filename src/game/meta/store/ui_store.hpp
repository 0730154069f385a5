#pragma once
// The level-pack store: a full screen with one page per pack family behind a
// row of tabs, a 3D preview of the chosen reward and a title. Whoever opens it
// sets the page to show and whether that page presses its claim once. Closing
// it goes on with the regular levels; a page starts its pack levels through it.

#include "game/flow/screens/ui_manager.hpp"
#include "game/meta/packs/level_pack_selection.hpp"
#include "game/meta/packs/yoga_type.hpp"

#include <string>
#include <vector>

namespace zel {
class Button;
class Image;
class RawImage;
class RectTransform;
class Sprite;
class StringBinding;
}  // namespace zel

namespace zel::game {

class ExpandableTabButton;
class LevelDefinition;
class SpecialLevelDefinition;
class SpecialLevelPackManager;
class UIStorePanel;

/// Marks the root of a reward's preview template: progression models, adverts and the store show it.
class RewardScene : public Script {
public:
    static void describe(TypeBuilder<RewardScene>&) {}
};

class UIStore : public UIManager {
public:
    /// One tab of the store and the page it opens.
    struct StorePanelDefinition {
        static void describe(TypeBuilder<StorePanelDefinition>& type);
        Ref<UIStorePanel> panel;
        Ref<ExpandableTabButton> button;
        std::vector<LevelPackSelection> selections;          ///< The first is the page's own.
        std::vector<Ref<SpecialLevelPackManager>> managers;  ///< Filled when the store starts.

        bool exclamationMark() const;
        bool allowShowingInStore() const;
        bool shows(LevelPackSelection selection) const;
    };

    static void describe(TypeBuilder<UIStore>& type);
    using LevelPackSelection = zel::game::LevelPackSelection;

    std::vector<StorePanelDefinition> storePanels;
    Ref<StringBinding> title;
    Ref<RewardScene> currentRewardScene;
    LevelPackSelection levelPackSelection = LevelPackSelection::VIP;  ///< Set by the opener; then the page opened.
    bool autoClickClaimButtonOnStart = false;  ///< The page presses its claim once when it opens.
    Ref<Image> rewardSilhouetteImage;
    Ref<Image> rewardSilhouetteOutlineImage;
    Ref<RawImage> rewardSceneImage;  ///< Shows the preview's picture; shown only while there is one.
    std::vector<Ref<SpecialLevelPackManager>> managers;
    bool useScroll = false;
    Ref<RectTransform> scrollContent;  ///< The tab row, inside a scroll view.

    void handleStoreButtonClick(int panelIndex);
    void hideAndDeactivateAllPanelsAndButtons();
    void setButtonActive(ExpandableTabButton* button, bool active);
    void setTitle(const LocalizedString& text);
    RewardScene* setRewardSceneTemplate(Object* rewardSceneTemplate);
    void showRewardSilhouette(Sprite* sprite, float ratioCompleted);
    void showExclamationMark(Transform* transform);
    void ensureButtonInView(Button* button);
    bool isButtonOutOfView(Button* button) const;
    float getRightMost(Button* button) const;
    void handleCloseClick();
    void loadSpecialLevel(LevelDefinition* definition);
    using UIManager::hideAndDestroy;
    void hideAndDestroy() override { hideAndDestroy(0.3f); }
    void hideAndDestroy(float duration) override;
    /// The page that is open; -1 before the store has started.
    int openPanelIndex() const { return openPanel; }

protected:
    void onFirstFrame() override;

private:
    Routine doStart();
    void bringTabIntoView(int panelIndex);
    /// False once the store has led somewhere: every way out acts once.
    bool leadOn();
    /// The tab's left and right edges in the row's viewport; false without a row in a viewport.
    bool tabEdges(Button* button, float& left, float& right, float& viewportWidth) const;
    int openPanel = -1;
    int visibleTabs = 0;
};

/// The four-state level button that every store page uses.
class UIStoreButton : public Script {
public:
    enum class StoreButtonState : int {
        AvailableAndSelected = 0,
        AvailableAndUnselected = 1,
        AvailableAndGrayedOut = 2,
        Unavailable = 3
    };
    static void describe(TypeBuilder<UIStoreButton>& type);

    Ref<Button> button;
    Ref<RectTransform> availableImage;
    Ref<RectTransform> unlockedAndUnclaimedImage;
    Ref<Image> lockedImage;
    Ref<Image> lockImage;  ///< The rewarded-video icon.
    Ref<Image> levelImage;
    Ref<Image> checkmarkImage;

    void setButtonState(StoreButtonState state);
    void setShowVideoAdIcon(bool show);
    void setShowCheckmarkIcon(bool show);
    void setSprite(Sprite* sprite);
    /// The state last set; for tests and play scripts.
    StoreButtonState state = StoreButtonState::Unavailable;
};

/// The button on the in-level and result screens that opens the store, with the packs' badge.
class StoreButton : public Script {
public:
    static void describe(TypeBuilder<StoreButton>& type);
    Ref<Button> button;
    Ref<Object> exclamationMark;

    bool canShowStoreButton() const;
    void handleStoreButtonClick();

protected:
    void onFirstFrame() override;
};

/// A store page's background, with a decoration for Halloween.
class StorePanelBg : public Script {
public:
    static void describe(TypeBuilder<StorePanelBg>& type);
    Ref<Image> decorationImage;

protected:
    void onCreate() override;
};

/// The seven managers the store and its button count, in the store's order: VIP, dinosaurs, goat, dog, cat,
/// monsters, care centre. Dance and pose packs have no tab.
std::vector<Ref<SpecialLevelPackManager>> storeManagers();

/// Shows the picture of the preview built in `instance` in `frame` instead of the preview's own image.
void showRewardScenePicture(Object& instance, RawImage& frame);

}  // namespace zel::game
