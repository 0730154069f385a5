/*
 * Runs the store screen: a row of tabs, one open page at a time, a picture of the reward and the
 * way out to a level. On its first frame the store matches pack managers to pages, picks a page,
 * wires the tabs and opens the chosen page by the same path as a press. Closing the store and
 * starting a level both pass through one input flag, so the store leads on once. The level buttons
 * with their four looks and the button that opens the store from another screen are here too.
 */
#include "game/meta/store/ui_store.hpp"

#include "engine/canvas/button.hpp"
#include "engine/canvas/canvas_tweens.hpp"
#include "engine/canvas/image.hpp"
#include "engine/canvas/rect_transform.hpp"
#include "engine/core/log.hpp"
#include "engine/localization/string_binding.hpp"
#include "engine/preview/scene_preview.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/object.hpp"
#include "engine/scroll/scroll_view.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/screens/widgets.hpp"
#include "game/meta/notifications/seasonal_utils.hpp"
#include "game/meta/packs/pack_managers.hpp"
#include "game/meta/store/store_panels.hpp"
#include "game/scripting/speech/dialogue_bubbles.hpp"
#include "game/services/ads/ad_manager.hpp"

#include <algorithm>

namespace zel::game {

// An entry is null while its pack has no instance, so users of the list test each one. A pack left
// out of it gives no badge and opens no tab.
std::vector<Ref<SpecialLevelPackManager>> storeManagers() {
    return {VIPLevelPackManager::Instance.get(),       DinosLevelPackManager::Instance.get(),
            GoatLevelPackManager::Instance.get(),      DogLevelPackManager::Instance.get(),
            CatLevelPackManager::Instance.get(),       MonstersLevelPackManager::Instance.get(),
            CareCenterLevelPackManager::Instance.get()};
}

void UIStore::StorePanelDefinition::describe(TypeBuilder<StorePanelDefinition>& type) {
    type.field("panel", &StorePanelDefinition::panel)
        .field("button", &StorePanelDefinition::button)
        .field("selections", &StorePanelDefinition::selections)
        .runTimeField("managers", &StorePanelDefinition::managers);
}

// A page with no matching manager has no badge, and by the test below it may not show either,
// which hides its tab.
bool UIStore::StorePanelDefinition::exclamationMark() const {
    return std::any_of(managers.begin(), managers.end(), [](auto& m) { return m && m->exclamationMark; });
}

bool UIStore::StorePanelDefinition::allowShowingInStore() const {
    return std::any_of(managers.begin(), managers.end(), [](auto& m) { return m && m->allowShowingInStore; });
}

bool UIStore::StorePanelDefinition::shows(LevelPackSelection selection) const {
    return std::find(selections.begin(), selections.end(), selection) != selections.end();
}

void UIStore::describe(TypeBuilder<UIStore>& type) {
    type.field("storePanels", &UIStore::storePanels)
        .field("title", &UIStore::title)
        .runTimeField("currentRewardScene", &UIStore::currentRewardScene)
        .field("levelPackSelection", &UIStore::levelPackSelection)
        .field("autoClickClaimButtonOnStart", &UIStore::autoClickClaimButtonOnStart)
        .field("rewardSilhouetteImage", &UIStore::rewardSilhouetteImage)
        .field("rewardSilhouetteOutlineImage", &UIStore::rewardSilhouetteOutlineImage)
        .field("rewardSceneImage", &UIStore::rewardSceneImage)
        .runTimeField("managers", &UIStore::managers)
        .runTimeField("useScroll", &UIStore::useScroll)
        .field("scrollContent", &UIStore::scrollContent)
        .runTimeField("openPanel", &UIStore::openPanel)
        .operation("handleCloseClick", &UIStore::handleCloseClick)
        .operation("handleStoreButtonClick", &UIStore::handleStoreButtonClick)
        .operation("hideAndDeactivateAllPanelsAndButtons", &UIStore::hideAndDeactivateAllPanelsAndButtons);
}

void UIStore::onFirstFrame() {
    UIManager::onFirstFrame();
    start(doStart());
}

// The order matters: managers are tied to pages first, since badges and the permission to show
// come from them. Then a page is picked, the tabs are wired and the page is opened. Last, the row
// is measured for scrolling and the badges are cleared.
Routine UIStore::doStart() {
    managers = storeManagers();
    if (storePanels.empty()) {
        logError("The store has no pages");
        co_return;
    }
    // Page 0 stands when no page lists the requested selection; when several do, the last one is
    // taken.
    int selected = 0;
    for (size_t i = 0; i < storePanels.size(); ++i) {
        StorePanelDefinition& d = storePanels[i];
        d.managers.clear();
        for (auto& m : managers)
            if (m && d.shows(m->storeSelection)) d.managers.push_back(m);
        if (d.shows(levelPackSelection)) selected = int(i);
    }
    // A page with a badge wins over a requested page without one; a page that may not show gives way.
    for (size_t i = 0; i < storePanels.size(); ++i) {
        const StorePanelDefinition& d = storePanels[i];
        const StorePanelDefinition& s = storePanels[size_t(selected)];
        // Say page 2 was asked for and has no badge, while pages 1 and 4 have one and may show:
        // the choice moves to 1 and stays there, since one badged page does not replace another.
        if (d.exclamationMark()) {
            if (!s.exclamationMark()) selected = int(i);
        } else if (!s.allowShowingInStore()) {
            // The page at hand is taken even if it may not show itself; later turns then move on
            // again. Without badges, and with page 3 chosen but only page 1 allowed, the choice
            // goes 3, 0, 1 and stays.
            selected = int(i);
        }
    }
    // The loop below opens the page that shows this selection, so a changed choice must be written
    // back; otherwise the page first asked for would open.
    if (!storePanels[size_t(selected)].selections.empty())
        levelPackSelection = storePanels[size_t(selected)].selections.front();
    visibleTabs = 0;
    for (size_t i = 0; i < storePanels.size(); ++i) {
        StorePanelDefinition& d = storePanels[i];
        ExpandableTabButton* tab = d.button.get();
        if (d.exclamationMark() && tab) showExclamationMark(&tab->transform());
        if (d.allowShowingInStore())
            ++visibleTabs;
        else if (tab)
            tab->object().setActive(false);
        Button* click = tab ? tab->button.get() : nullptr;
        if (!click) {
            logWarning("Store page {} has no tab button", i);
            // With no tab to click, the page is opened directly.
            if (d.shows(levelPackSelection)) handleStoreButtonClick(int(i));
            continue;
        }
        int index = int(i);
        // The listener goes on before the click below, since that click is what opens the page.
        click->onClick.addListener(*this, [this, index] { handleStoreButtonClick(index); });
        if (d.shows(levelPackSelection)) click->click();
    }
    bool cut = false;
    for (auto& d : storePanels)
        if (d.button && d.button->object().activeSelf() && isButtonOutOfView(d.button->button.get())) cut = true;
    // Scrolling needs at least five visible tabs and one of them cut off: five that fit stay as
    // they are. Nothing here switches it off again.
    if (visibleTabs >= 5 && cut) useScroll = true;
    if (useScroll && scrollContent) {
        // A fitting row is as wide as its tabs already; a plain one grows by a tab's share past four.
        if (!scrollContent->object().getComponent<FittingHorizontalLayout>()) {
            Vec2 max = scrollContent->offsetMax();
            // Six visible tabs push the right edge out by (6 - 4) * 60 = 120 units.
            scrollContent->setOffsetMax({max.x + float(visibleTabs - 4) * 60, max.y});
        }
        if (auto* view = TransformUtils::findParent<ScrollView>(&scrollContent->transform(), true))
            view->setEnabled(true);
        // The page opened above did so before the row could scroll: bring its tab in now.
        if (openPanel >= 0) bringTabIntoView(openPanel);
    }
    // The page choice and the tab marks have read the flags by now; clearing them earlier would
    // lose both. Marks already shown stay up, since nothing here hides them.
    co_await seconds(0.25f);
    for (auto& m : managers)
        if (m) m->clearExclamationMark();
}

// Closes every page, then opens one. The chosen page is therefore told false before it is told
// true, even on its first opening, and its object has been switched on by the time it hears true.
// Pressing the tab of the open page runs the same round again.
void UIStore::handleStoreButtonClick(int panelIndex) {
    if (panelIndex < 0 || panelIndex >= int(storePanels.size())) {
        logError("The store has no page {}", panelIndex);
        return;
    }
    hideAndDeactivateAllPanelsAndButtons();
    // The page may start a level or leave the store from here, which can change the pages' list no more.
    Ref<UIStorePanel> panel = storePanels[size_t(panelIndex)].panel;
    Ref<ExpandableTabButton> tab = storePanels[size_t(panelIndex)].button;
    openPanel = panelIndex;
    if (panel) panel->object().setActive(true);
    setButtonActive(tab.get(), true);
    if (panel) panel->setStorePanelActive(true);
    if (useScroll) bringTabIntoView(panelIndex);
}

// Does no range check: both callers pass an index that has been through the one in
// handleStoreButtonClick.
void UIStore::bringTabIntoView(int panelIndex) {
    Ref<ExpandableTabButton> tab = storePanels[size_t(panelIndex)].button;
    if (!tab) return;
    ensureButtonInView(tab->button.get());
    // The tab is still widening: look again once it has its full width.
    Ref<Button> button = tab->button;
    callAfter(0.55f, [this, button, panelIndex] {
        // If another tab was opened within the 0.55 seconds, this late scroll would drag the row
        // back to the old one.
        if (button && openPanel == panelIndex) ensureButtonInView(button.get());
    });
}

// Each object goes inactive before its page hears of it, so a page must cope with
// setStorePanelActive(false) while its object is off and without having been opened first.
// openPanel keeps its old value.
void UIStore::hideAndDeactivateAllPanelsAndButtons() {
    for (size_t i = 0; i < storePanels.size(); ++i) {
        Ref<UIStorePanel> panel = storePanels[i].panel;
        if (panel) panel->object().setActive(false);
        setButtonActive(storePanels[i].button.get(), false);
        if (panel) panel->setStorePanelActive(false);
    }
}

void UIStore::setButtonActive(ExpandableTabButton* button, bool active) {
    if (button) button->setExpanded(active);
}

void UIStore::setTitle(const LocalizedString& text) {
    if (!title) return;
    title->setReference(text);
    title->setEnabled(true);
}

// Replaces the preview and returns the new scene. The next call destroys that scene, so callers
// should not hold on to it. A null template just clears the old preview and leaves the silhouettes
// as they are; with a template they are hidden.
RewardScene* UIStore::setRewardSceneTemplate(Object* rewardSceneTemplate) {
    if (currentRewardScene) destroy(currentRewardScene->object());
    currentRewardScene = {};
    // Emptied before the null check, so the frame does not go on holding the old preview's picture
    // when nothing follows it.
    if (rewardSceneImage) {
        rewardSceneImage->picture = {};
        rewardSceneImage->object().setActive(false);
    }
    if (!rewardSceneTemplate) return nullptr;
    for (Image* image : {rewardSilhouetteImage.get(), rewardSilhouetteOutlineImage.get()})
        if (image) image->object().setActive(false);
    // At the store's own origin: the screen's middle, not the corner where the canvas's world space begins.
    Object& instance = instantiate(*rewardSceneTemplate, transform());
    instance.transform().setLocalPosition(Vec3{});
    instance.transform().setLocalRotation(Quat::identity());
    RewardScene* scene = instance.getComponent<RewardScene>();
    if (!scene) {
        logWarning("Store preview {} has no RewardScene at its root", instance.name());
        // Added so that a template without the component still gives the caller a scene to work
        // with.
        scene = &instance.addComponent<RewardScene>();
    }
    currentRewardScene = scene;
    if (rewardSceneImage) {
        rewardSceneImage->object().setActive(true);
        showRewardScenePicture(instance, *rewardSceneImage);
    }
    return scene;
}

void showRewardScenePicture(Object& instance, RawImage& frame) {
    // The preview films into its own picture; the screen shows that picture in a frame of its own.
    auto* preview = TransformUtils::find<ScenePreview>(&instance.transform(), 5, true);
    if (!preview) return;
    // A preview without a texture leaves the frame's picture as it was, which
    // setRewardSceneTemplate has already emptied.
    if (preview->renderTexture()) frame.picture = preview->renderTexture();
    if (auto* own = preview->object().getComponent<RawImage>()) own->setEnabled(false);
}

// Progress fills only the silhouette; the outline gets the same sprite and its fill is left alone.
// Three steps of four give 0.75, and a ratio above 1 is held at 1. A preview on show is not
// removed here.
void UIStore::showRewardSilhouette(Sprite* sprite, float ratioCompleted) {
    for (Image* image : {rewardSilhouetteImage.get(), rewardSilhouetteOutlineImage.get()}) {
        if (!image) continue;
        image->object().setActive(true);
        image->sprite = sprite;
    }
    if (rewardSilhouetteImage) rewardSilhouetteImage->setFillAmount(std::clamp(ratioCompleted, 0.0f, 1.0f));
}

void UIStore::showExclamationMark(Transform* t) {
    if (!t) return;
    if (auto* mark = TransformUtils::find<ExclamationMarkSprite>(t, 3, true)) mark->object().setActive(true);
}

// Measures a tab in the viewport's own units, from the viewport's left edge. It relies on the tab
// sitting directly under the content and the content directly under the viewport. False means a
// parent is missing or a width is not positive, and the edges must then not be used.
bool UIStore::tabEdges(Button* button, float& left, float& right, float& viewportWidth) const {
    if (!button) return false;
    auto* tab = dynamic_cast<RectTransform*>(&button->transform());
    RectTransform* content = tab ? tab->parentRect() : nullptr;
    RectTransform* viewport = content ? content->parentRect() : nullptr;
    if (!viewport) return false;
    Vec3 t[4], v[4];
    tab->worldCorners(t);
    viewport->worldCorners(v);
    float worldWidth = v[2].x - v[0].x;
    viewportWidth = viewport->width();
    if (worldWidth <= 0 || viewportWidth <= 0) return false;
    // A viewport 400 wide in world space and 800 in its own units gives 0.5; a tab that starts 50
    // world units past the viewport's left edge then has left = 100.
    float scale = worldWidth / viewportWidth;
    left = (t[0].x - v[0].x) / scale;
    right = (t[2].x - v[0].x) / scale;
    return true;
}

// A partly cut tab counts as out of view; one that cannot be measured counts as in view.
bool UIStore::isButtonOutOfView(Button* button) const {
    float left = 0, right = 0, width = 0;
    if (!tabEdges(button, left, right, width)) return false;
    return right > width || left < 0;
}

float UIStore::getRightMost(Button* button) const {
    float left = 0, right = 0, width = 0;
    return tabEdges(button, left, right, width) ? right : 0;
}

// Moves the row so that the tab gets 50 units of room on the side that lacks it. The right side is
// tested first, so a tab too wide for both margins is lined up at the right.
void UIStore::ensureButtonInView(Button* button) {
    float left = 0, right = 0, width = 0;
    if (!scrollContent || !tabEdges(button, left, right, width)) return;
    float c = right + 50;
    if (c > width) {
        // With a width of 800 and a right edge of 820, c is 870 - 800 = 70: the row slides 70 to
        // the left and the edge ends at 750.
        c -= width;
    } else {
        c = left - 50;
        // A left edge of -20 makes c -70, so subtracting it below slides the row 70 to the right
        // and the edge ends at 50. From 50 up nothing moves.
        if (c >= 0) return;
    }
    CanvasTweens::anchorMoveAxis(*scrollContent, 0, scrollContent->anchoredPosition().x - c, 0.25f).ease(Ease::OutSine);
}

// A one-way latch: the first caller gets true and turns input off, later callers get false. A
// double press, or a close right after a level start, thus causes one transition.
bool UIStore::leadOn() {
    if (!inputEnabled) return false;
    inputEnabled = false;
    return true;
}

void UIStore::handleCloseClick() {
    if (!leadOn() || !GameManager::Instance) return;
    TavrolinAdManager* ads = TavrolinAdManager::Instance.get();
    // Closing passes on the ad manager's own wish for an ad, and false when there is no ad
    // manager.
    GameManager::Instance->transitionToNextLevel(true, ads && ads->requireAdWhenNavigatingToNextLevel);
}

void UIStore::loadSpecialLevel(LevelDefinition* definition) {
    if (!leadOn() || !GameManager::Instance) return;
    // Unlike closing, a level start passes true here whatever the ad manager's flag says.
    GameManager::Instance->transitionToNextLevel(true, true, definition);
}

// Input goes off before the fade begins, so a press during it is refused by leadOn.
void UIStore::hideAndDestroy(float duration) {
    inputEnabled = false;
    UIManager::hideAndDestroy(duration);
}

void UIStoreButton::describe(TypeBuilder<UIStoreButton>& type) {
    type.field("button", &UIStoreButton::button)
        .field("availableImage", &UIStoreButton::availableImage)
        .field("unlockedAndUnclaimedImage", &UIStoreButton::unlockedAndUnclaimedImage)
        .field("lockedImage", &UIStoreButton::lockedImage)
        .field("lockImage", &UIStoreButton::lockImage)
        .field("levelImage", &UIStoreButton::levelImage)
        .field("checkmarkImage", &UIStoreButton::checkmarkImage)
        .runTimeField("state", &UIStoreButton::state)
        .operation("setShowVideoAdIcon", &UIStoreButton::setShowVideoAdIcon)
        .operation("setShowCheckmarkIcon", &UIStoreButton::setShowCheckmarkIcon);
}

namespace {

void show(Component* c, bool on) {
    if (c) c->object().setActive(on);
}

}  // namespace

// The four pictures all go off first, so nothing of the previous state remains whichever case
// follows.
void UIStoreButton::setButtonState(StoreButtonState s) {
    state = s;
    show(availableImage.get(), false);
    show(unlockedAndUnclaimedImage.get(), false);
    show(lockedImage.get(), false);
    show(levelImage.get(), false);
    // The ad icon's present visibility decides the check mark, so setShowVideoAdIcon should run
    // before this method for the two to agree.
    bool videoIcon = lockImage && lockImage->object().activeSelf();
    bool check = false;
    switch (s) {
    case StoreButtonState::AvailableAndSelected:
        show(availableImage.get(), true);
        show(levelImage.get(), true);
        break;
    case StoreButtonState::AvailableAndUnselected:
        show(unlockedAndUnclaimedImage.get(), true);
        show(levelImage.get(), true);
        check = !videoIcon;
        break;
    // The same pictures as the unselected look but no check mark, and the button can still be
    // pressed.
    case StoreButtonState::AvailableAndGrayedOut:
        show(unlockedAndUnclaimedImage.get(), true);
        show(levelImage.get(), true);
        break;
    case StoreButtonState::Unavailable:
        show(lockedImage.get(), true);
        check = !videoIcon;
        break;
    }
    show(checkmarkImage.get(), check);
    if (button) button->setInteractable(s != StoreButtonState::Unavailable);
}

// Turning the icon on hides the check mark, but turning it off does not bring it back;
// setButtonState has to work that out anew.
void UIStoreButton::setShowVideoAdIcon(bool on) {
    show(lockImage.get(), on);
    if (on) show(checkmarkImage.get(), false);
}

void UIStoreButton::setShowCheckmarkIcon(bool on) { show(checkmarkImage.get(), on); }

// The sprite can be set in any state; setButtonState keeps the picture hidden while the button is
// Unavailable.
void UIStoreButton::setSprite(Sprite* sprite) {
    if (levelImage) levelImage->sprite = sprite;
}

void StoreButton::describe(TypeBuilder<StoreButton>& type) {
    type.field("button", &StoreButton::button)
        .field("exclamationMark", &StoreButton::exclamationMark)
        .operation("handleStoreButtonClick", &StoreButton::handleStoreButtonClick);
}

// Decided once, on the first frame: a pack that opens up later does not bring the button back from
// here.
void StoreButton::onFirstFrame() {
    if (button) button->onClick.addListener(*this, [this] { handleStoreButtonClick(); });
    if (!canShowStoreButton()) {
        object().setActive(false);
        return;
    }
    bool badge = false;
    for (auto& m : storeManagers())
        if (m && m->exclamationMark) badge = true;
    if (exclamationMark) exclamationMark->setActive(badge);
}

// With a threshold of 10, level index 9 hides the button and 10 allows it, provided at least one
// pack may show in the store.
bool StoreButton::canShowStoreButton() const {
    GameManager* gm = GameManager::Instance.get();
    if (!gm || gm->levelIndex < gm->indexToStartShowingStoreButton) return false;
    for (auto& m : storeManagers())
        if (m && m->allowShowingInStore) return true;
    return false;
}

void StoreButton::handleStoreButtonClick() {
    // One press: the store replaces this screen, and a second press would open it again over itself.
    if (button) {
        if (!button->interactable()) return;
        button->setInteractable(false);
    }
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    // A special level with a pack manager leads to its own pack's page, anything else to the VIP
    // page.
    LevelPackSelection page = LevelPackSelection::VIP;
    Level* level = gm->level.get();
    if (level && level->isSpecialLevel && level->specialLevelPackManager)
        page = level->specialLevelPackManager->storeSelection;
    // The selection has to be in place before the store's first frame, when doStart reads it to
    // pick the page.
    if (UIStore* store = gm->showStoreUi()) store->levelPackSelection = page;
}

void StorePanelBg::describe(TypeBuilder<StorePanelBg>& type) {
    type.field("decorationImage", &StorePanelBg::decorationImage);
}

// This only switches the decoration on, so it has to be disabled beforehand to stay hidden out of
// season.
void StorePanelBg::onCreate() {
    if (decorationImage && SeasonalUtils::isWithinSeason(SeasonalUtils::Season::Halloween))
        decorationImage->setEnabled(true);
}

}  // namespace zel::game
