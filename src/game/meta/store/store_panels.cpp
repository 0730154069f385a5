/*
 * Drives the store's pages: sets up their reward buttons, picks the level to play and unlocks or
 * claims rewards through a rewarded ad. The shared base finds the store, blocks input while an ad
 * runs and passes the ad's outcome on to the page. One family of pages unlocks a whole pack
 * through a master record, another claims rewards one at a time, and the yoga page switches
 * between three packs. A pack page must bind its manager before its buttons are set up, since
 * their states are read from it. Every route to a level ends in the store's `loadSpecialLevel`.
 */
#include "game/meta/store/store_panels.hpp"

#include "engine/canvas/button.hpp"
#include "engine/canvas/canvas_tweens.hpp"
#include "engine/canvas/rect_transform.hpp"
#include "engine/core/log.hpp"
#include "engine/localization/string_binding.hpp"
#include "engine/scene/object.hpp"
#include "engine/tween/tween.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/flow/screens/ui_manager.hpp"
#include "game/meta/packs/pack_managers.hpp"
#include "game/meta/progression/unlock_progression.hpp"
#include "game/meta/store/ui_store.hpp"

#include <algorithm>

namespace zel::game {

namespace {

using State = UIStoreButton::StoreButtonState;

void show(Button* b, bool on) {
    if (b) b->object().setActive(on);
}

// Null stands for an index out of range, an empty slot and a definition without a model alike, so
// callers need a single check.
SpecialAdProgressionItemModel* modelOf(const std::vector<Ref<SpecialLevelDefinition>>& definitions, int i) {
    if (i < 0 || i >= int(definitions.size()) || !definitions[size_t(i)]) return nullptr;
    return definitions[size_t(i)]->model.get();
}

}  // namespace

void UIStorePanel::describe(TypeBuilder<UIStorePanel>& type) {
    type.field("playButton", &UIStorePanel::playButton)
        .field("claimButton", &UIStorePanel::claimButton)
        .field("uiStore", &UIStorePanel::uiStore)
        .runTimeField("adRunning", &UIStorePanel::adRunning)
        .operation("handlePlayButtonClick", &UIStorePanel::handlePlayButtonClick)
        .operation("handleClaimButtonClick", &UIStorePanel::handleClaimButtonClick);
}

void UIStorePanel::onCreate() {
    // A store assigned beforehand is kept; otherwise it is looked up among the parents. If none is
    // found, `storeTakesInput` stays false and the click handlers that ask it do nothing.
    if (!uiStore) uiStore = TransformUtils::findParent<UIStore>(&transform(), true);
    if (playButton) playButton->onClick.addListener(*this, [this] { handlePlayButtonClick(); });
    if (claimButton) claimButton->onClick.addListener(*this, [this] { handleClaimButtonClick(); });
}

void UIStorePanel::wiggleButton(Button* b) {
    if (!b) return;
    Transform& t = b->transform();
    // One round takes 1.45 s: 0.6 s up to 1.15 and 0.85 s back to 1.0. It ends at normal size, so
    // the next round joins without a jump.
    Tweens::sequence(*this)
        .append(Tweens::scale(t, 1.15f, 0.6f))
        .append(Tweens::scale(t, 1.0f, 0.85f))
        .loops(-1)
        .ease(Ease::InSine);
}

void UIStorePanel::runAutomaticClaim() {
    if (!uiStore || !uiStore->autoClickClaimButtonOnStart) return;
    // Cleared before the click, so the request is used up by this call and showing a page again
    // doesn't start a second claim.
    uiStore->autoClickClaimButtonOnStart = false;
    handleClaimButtonClick();
}

// Remembers which buttons it has disabled and skips them next time. Handlers can therefore call it
// on the click and again when the ad ends, and `UIUtils::disableButton` still runs once per
// button.
void UIStorePanel::dimOnce(std::initializer_list<Button*> list) {
    for (Button* b : list) {
        if (!b) continue;
        if (std::any_of(dimmed.begin(), dimmed.end(), [b](const Ref<Button>& d) { return d.get() == b; })) continue;
        dimmed.emplace_back(b);
        UIUtils::disableButton(b);
    }
}

// True also means that `uiStore` is set. Handlers that return early on false rely on this and use
// `uiStore` afterwards without a check of their own.
bool UIStorePanel::storeTakesInput() const { return uiStore && uiStore->inputEnabled && !adRunning; }

void UIStorePanel::showRewardAd(RewardAdPlacement placement, std::function<void()> granted,
                                std::function<void()> closed, Transform* origin) {
    TavrolinAdManager* ads = TavrolinAdManager::Instance.get();
    if (!ads) {
        logWarning("No ad manager: the store's offer is not available");
        return;
    }
    // Set before the ad is requested, so that further clicks are refused from this point until one
    // of the two callbacks clears it.
    adRunning = true;
    Ref<UIStorePanel> self = this;
    // The grant belongs to the ad manager: what it pays must be paid even when the store is gone.
    auto onGranted = [self, granted] {
        // Cleared before `granted` runs: the callbacks go on to start a level through handlers
        // that ask `storeTakesInput`, and these would return at once if the ad still counted as
        // running.
        if (self) self->adRunning = false;
        granted();
    };
    auto onClosed = [this, closed] {
        adRunning = false;
        closed();
    };
    // The two callbacks have different owners: the grant is tied to the ad manager and checks
    // `self` before touching the page, while the close is tied to the page and uses `this`
    // directly. Binding the grant to the page would lose the reward along with the page.
    ads->showRewardAd(placement, Callback<>(*ads, onGranted), Callback<>(*this, onClosed), origin);
}

void UIStorePanel::showPreviewOf(SpecialAdProgressionItemModel* model) {
    if (uiStore) uiStore->setRewardSceneTemplate(model ? model->rewardSceneTemplate.get() : nullptr);
}

void UnarySpecialLevelPackStorePanel::describe(TypeBuilder<UnarySpecialLevelPackStorePanel>& type) {
    type.field("buttons", &UnarySpecialLevelPackStorePanel::buttons)
        .runTimeField("selectedButtonIndex", &UnarySpecialLevelPackStorePanel::selectedButtonIndex)
        .field("title", &UnarySpecialLevelPackStorePanel::title)
        .runTimeField("manager", &UnarySpecialLevelPackStorePanel::manager)
        .runTimeField("masterLockEnabled", &UnarySpecialLevelPackStorePanel::masterLockEnabled)
        .field("useSpriteFromModel", &UnarySpecialLevelPackStorePanel::useSpriteFromModel)
        .operation("handleLevelButtonClick", &UnarySpecialLevelPackStorePanel::handleLevelButtonClick)
        .operation("selectLevel", &UnarySpecialLevelPackStorePanel::selectLevel);
}

// Reads the saved unlocks once and sets up the row from them. With 5 buttons, 3 definitions and
// level 0 unlocked, button 0 gets the checkmark, 1 and 2 stay open, 3 and 4 are unavailable, and
// level 1 becomes the selection.
void UnarySpecialLevelPackStorePanel::onCreate() {
    // Comes first because the definitions, the master lock and the button states below are all
    // read from the manager.
    bindManager();
    UIStorePanel::onCreate();
    auto definitions = manager ? manager->definitions : std::vector<Ref<SpecialLevelDefinition>>{};
    SpecialAdProgressionItemModel* master = manager ? manager->optionalMasterModel.get() : nullptr;
    // A pack without a master record is never locked. The master is asked without an index, so it
    // reads the plain key, whereas the levels below are asked with their own index.
    masterLockEnabled = master && !master->wasUnlocked();
    for (size_t k = 0; k < buttons.size(); ++k) {
        UIStoreButton* b = buttons[k].get();
        if (!b) continue;
        int i = int(k);
        b->setShowVideoAdIcon(false);
        if (i >= int(definitions.size())) {
            b->setButtonState(State::Unavailable);
            b->setShowCheckmarkIcon(false);
            // Skips the click listener too, so a button without a level behind it can't start one.
            continue;
        }
        if (b->button) b->button->onClick.addListener(*this, [this, i] { handleLevelButtonClick(i); });
        SpecialAdProgressionItemModel* model = modelOf(definitions, i);
        if (useSpriteFromModel) b->setSprite(model ? model->getSprite(i) : nullptr);
        if (model && model->wasUnlocked(i)) {
            b->setButtonState(State::AvailableAndSelected);
            b->setShowCheckmarkIcon(true);
        } else {
            b->setButtonState(State::AvailableAndUnselected);
            b->setShowCheckmarkIcon(false);
            // Keeps the first level not yet unlocked; later ones find the index already set. If
            // all are unlocked it stays as it was, and `selectLevel` turns a negative value into
            // 0.
            if (selectedButtonIndex < 0) selectedButtonIndex = i;
        }
    }
    // Both buttons are hidden only on a page that has a claim button, then the one that fits the
    // lock is shown. On a page without one, the play button keeps the visibility it came with.
    if (claimButton) {
        show(claimButton.get(), false);
        show(playButton.get(), false);
    }
    show(masterLockEnabled ? claimButton.get() : playButton.get(), true);
}

void UnarySpecialLevelPackStorePanel::setStorePanelActive(bool active) {
    if (!active) return;
    selectLevel(selectedButtonIndex);
    runAutomaticClaim();
}

// Shows the level's preview and title, or an empty preview and the page's own title if there is no
// model. The play button is hidden first and returns only for an index inside the pack with the
// master lock open.
void UnarySpecialLevelPackStorePanel::selectLevel(int i) {
    if (i < 0) i = 0;
    selectedButtonIndex = i;
    show(playButton.get(), false);
    int count = manager ? int(manager->definitions.size()) : 0;
    SpecialAdProgressionItemModel* model = i < count ? modelOf(manager->definitions, i) : nullptr;
    if (!model) {
        showPreviewOf(nullptr);
        if (uiStore) uiStore->setTitle(title);
    } else {
        showPreviewOf(model);
        if (uiStore) uiStore->setTitle(model->getTitle());
    }
    if (i < count && !masterLockEnabled) show(playButton.get(), true);
}

// While the master lock is on, this shows the ad instead of playing; the grant opens the lock and
// calls this method again, which then loads the selected level. The level buttons come through
// here too, so they obey the same lock.
void UnarySpecialLevelPackStorePanel::handlePlayButtonClick() {
    if (!storeTakesInput()) return;
    disableAllButtons();
    if (masterLockEnabled) {
        if (!manager) return;
        // The grant may arrive after the page is gone, so it holds references to the page and the
        // master and checks each before use.
        Ref<UnarySpecialLevelPackStorePanel> self = this;
        Ref<SpecialAdProgressionItemModel> master = manager->optionalMasterModel;
        Transform* origin = claimButton ? &claimButton->transform() : nullptr;
        showRewardAd(
            manager->rewardAdPlacement,
            [self, master] {
                // The unlock is saved before the page is checked, so a paid ad counts even if the
                // store has closed in the meantime.
                if (master) master->markAsUnlocked();
                if (!self) return;
                // Must be cleared before the call below, which would otherwise request another ad.
                self->masterLockEnabled = false;
                self->handlePlayButtonClick();
            },
            [this] { handleRewardAdClosed(); }, origin);
        return;
    }
    int count = manager ? int(manager->definitions.size()) : 0;
    if (selectedButtonIndex >= 0 && selectedButtonIndex < count && uiStore)
        uiStore->loadSpecialLevel(manager->definitions[size_t(selectedButtonIndex)].get());
}

void UnarySpecialLevelPackStorePanel::handleLevelButtonClick(int index) {
    if (!storeTakesInput()) return;
    selectedButtonIndex = index;
    handlePlayButtonClick();
}

void UnarySpecialLevelPackStorePanel::disableAllButtons() { dimOnce({playButton.get(), claimButton.get()}); }

void UnarySpecialLevelPackStorePanel::handleRewardAdClosed() { disableAllButtons(); }

void TernarySpecialLevelPackStorePanel::describe(TypeBuilder<TernarySpecialLevelPackStorePanel>& type) {
    type.field("buttons", &TernarySpecialLevelPackStorePanel::buttons)
        .runTimeField("latestClaimedAvailableRewardIndex",
                      &TernarySpecialLevelPackStorePanel::latestClaimedAvailableRewardIndex)
        .runTimeField("latestUnclaimedAvailableRewardIndex",
                      &TernarySpecialLevelPackStorePanel::latestUnclaimedAvailableRewardIndex)
        .runTimeField("manager", &TernarySpecialLevelPackStorePanel::manager)
        .field("localizedTitle", &TernarySpecialLevelPackStorePanel::localizedTitle)
        .field("useSpriteFromModel", &TernarySpecialLevelPackStorePanel::useSpriteFromModel)
        .field("hideButtonsForNonExistentRewards", &TernarySpecialLevelPackStorePanel::hideButtonsForNonExistentRewards)
        .field("showRvIconForLockedRewards", &TernarySpecialLevelPackStorePanel::showRvIconForLockedRewards)
        .operation("loadLatestLevel", &TernarySpecialLevelPackStorePanel::loadLatestLevel)
        .operation("handleClaimedButtonClick", &TernarySpecialLevelPackStorePanel::handleClaimedButtonClick);
}

// Gives each button one of five roles, from whether its reward is available, whether it is claimed
// and whether the pack has a level at that position. The two `latest...` indexes collected on the
// way then decide between the claim button and the play button.
void TernarySpecialLevelPackStorePanel::onCreate() {
    bindManager();
    UIStorePanel::onCreate();
    if (!manager) logError("Store page {} has no pack", object().name());
    auto definitions = manager ? manager->definitions : std::vector<Ref<SpecialLevelDefinition>>{};
    int count = int(definitions.size());
    for (size_t k = 0; k < buttons.size(); ++k) {
        UIStoreButton* b = buttons[k].get();
        if (!b) continue;
        int i = int(k);
        b->setShowVideoAdIcon(false);
        bool a = manager && manager->isRewardAvailable(i);
        bool c = manager && manager->isRewardClaimed(i);
        SpecialAdProgressionItemModel* model = modelOf(definitions, i);
        Sprite* picture = useSpriteFromModel && model ? model->getSprite(i) : nullptr;
        Button* click = b->button.get();
        if (a && c) {
            b->setSprite(picture);
            b->setButtonState(State::AvailableAndSelected);
            b->setShowCheckmarkIcon(true);
            // A claimed reward replays its own level, an unclaimed one starts the claim, and one
            // that is claimed but not available leads to the pack's latest level.
            if (click) click->onClick.addListener(*this, [this, i] { handleClaimedButtonClick(i); });
            // The loop runs upward, so the last assignment leaves the highest index of its kind;
            // the same holds for the unclaimed one below.
            latestClaimedAvailableRewardIndex = i;
        } else if (a) {
            b->setSprite(picture);
            b->setButtonState(State::Unavailable);
            if (click) click->onClick.addListener(*this, [this] { handleClaimButtonClick(); });
            latestUnclaimedAvailableRewardIndex = i;
        } else if (c) {
            b->setSprite(picture);
            b->setButtonState(State::AvailableAndGrayedOut);
            b->setShowCheckmarkIcon(false);
            if (click) click->onClick.addListener(*this, [this] { loadLatestLevel(); });
        } else if (i >= count) {
            if (hideButtonsForNonExistentRewards)
                b->object().setActive(false);
            else
                b->setButtonState(State::Unavailable);
        } else if (showRvIconForLockedRewards) {
            b->setButtonState(State::Unavailable);
        } else {
            b->setButtonState(State::AvailableAndGrayedOut);
            b->setShowCheckmarkIcon(false);
        }
    }
    show(claimButton.get(), false);
    show(playButton.get(), false);
    // With rewards 0 and 1 claimed and 2 waiting, 1 < 2 offers the claim. The test against `count`
    // is needed because availability is asked for every button, including those past the pack's
    // last level. If nothing newer waits, a claimed reward brings up the play button.
    if (latestClaimedAvailableRewardIndex < latestUnclaimedAvailableRewardIndex &&
        latestUnclaimedAvailableRewardIndex < count) {
        show(claimButton.get(), true);
        wiggleButton(claimButton.get());
    } else if (latestClaimedAvailableRewardIndex >= 0) {
        show(playButton.get(), true);
        int latest = getLatestRewardIndex();
        // The last button of the row keeps the state set in the loop; any earlier one is marked as
        // the next to play.
        if (latest >= 0 && latest < int(buttons.size()) - 1 && buttons[size_t(latest)])
            buttons[size_t(latest)]->setButtonState(State::AvailableAndUnselected);
    }
}

// Limits the pack's current index first to the buttons and then to the levels. With 9 buttons and
// 12 levels, a current index of 10 gives 8; a negative one gives 0.
int TernarySpecialLevelPackStorePanel::getLatestRewardIndex() const {
    int count = manager ? int(manager->definitions.size()) : 0;
    // Returned before the clamp, whose upper bound would be -1 and lie below its lower bound,
    // which `std::clamp` doesn't allow.
    if (count == 0) return -1;
    int current = manager->currentLevelIndex;
    int latest = current >= int(buttons.size()) ? int(buttons.size()) - 1 : current;
    return std::clamp(latest, 0, count - 1);
}

void TernarySpecialLevelPackStorePanel::setStorePanelActive(bool active) {
    if (!active) return;
    // Opening the page counts as having seen the news, so the pack's mark is removed here and not
    // on a claim.
    if (manager) manager->clearExclamationMark();
    int latest = getLatestRewardIndex();
    showPreviewOf(manager && latest >= 0 ? modelOf(manager->definitions, latest) : nullptr);
    if (uiStore) uiStore->setTitle(localizedTitle);
    // Last, so that the preview and title are in place before an ad can cover the page.
    runAutomaticClaim();
}

void TernarySpecialLevelPackStorePanel::handleClaimButtonClick() {
    if (!storeTakesInput() || !manager) return;
    // Made non-interactable rather than dimmed, because `handleRewardAdClosed` switches the same
    // two buttons back on, whereas `dimOnce` has no way back.
    for (Button* b : {playButton.get(), claimButton.get()})
        if (b) b->setInteractable(false);
    Ref<TernarySpecialLevelPackStorePanel> self = this;
    Ref<TernarySpecialLevelPackManager> pack = manager;
    showRewardAd(
        manager->rewardAdPlacement,
        [self, pack] {
            // The pack is paid through its own reference before the page is checked. The latest
            // level is looked up only afterwards, so it reflects whatever the claim changed in the
            // pack.
            if (pack) pack->handleClaimReward();
            if (!self) return;
            self->loadLatestLevel();
            self->handleRewardAdClosed();
        },
        [this] { handleRewardAdClosed(); }, claimButton ? &claimButton->transform() : nullptr);
}

void TernarySpecialLevelPackStorePanel::loadLatestLevel() {
    if (!storeTakesInput()) return;
    int latest = getLatestRewardIndex();
    if (latest < 0) {
        logError("Store page {}: the pack has no levels to play", object().name());
        return;
    }
    handleClaimedButtonClick(latest);
}

void TernarySpecialLevelPackStorePanel::handleClaimedButtonClick(int index) {
    if (!storeTakesInput() || !manager) return;
    // The index comes from a button's position, and a row can have more buttons than the pack has
    // levels.
    if (index < 0 || index >= int(manager->definitions.size())) {
        logError("Store page {}: no level {}", object().name(), index);
        return;
    }
    uiStore->loadSpecialLevel(manager->definitions[size_t(index)].get());
}

void TernarySpecialLevelPackStorePanel::disableAllButtons() { dimOnce({playButton.get(), claimButton.get()}); }

void TernarySpecialLevelPackStorePanel::handleRewardAdClosed() {
    for (Button* b : {playButton.get(), claimButton.get()})
        if (b) b->setInteractable(true);
}

void YogaPanel::describe(TypeBuilder<YogaPanel>& type) {
    type.field("catYogaButton", &YogaPanel::catYogaButton)
        .field("dogYogaButton", &YogaPanel::dogYogaButton)
        .field("goatYogaButton", &YogaPanel::goatYogaButton)
        .field("catYogaButtonLabel", &YogaPanel::catYogaButtonLabel)
        .field("dogYogaButtonLabel", &YogaPanel::dogYogaButtonLabel)
        .field("goatYogaButtonLabel", &YogaPanel::goatYogaButtonLabel)
        .operation("handleCatYogaButtonClick", &YogaPanel::handleCatYogaButtonClick)
        .operation("handleDogYogaButtonClick", &YogaPanel::handleDogYogaButtonClick)
        .operation("handleGoatYogaButtonClick", &YogaPanel::handleGoatYogaButtonClick)
        .operation("refreshButtons", &YogaPanel::refreshButtons);
}

// The three animal buttons share one handler and differ only in the type they pass.
void YogaPanel::onFirstFrame() {
    if (playButton) playButton->onClick.addListener(*this, [this] { playFocused(); });
    if (claimButton) claimButton->onClick.addListener(*this, [this] { claimFocused(); });
    // `t = t` gives each listener its own copy. Before C++20 a lambda can't capture a structured
    // binding by its plain name.
    for (auto [b, t] : {std::pair{catYogaButton.get(), YogaType::Cat}, std::pair{dogYogaButton.get(), YogaType::Dog},
                        std::pair{goatYogaButton.get(), YogaType::Goat}})
        if (b && b->button) b->button->onClick.addListener(*this, [this, t = t] { handleButtonClick(t); });
    wiggleButton(claimButton.get());
}

UnarySpecialLevelPackManager* YogaPanel::getManager(YogaType t) {
    switch (t) {
    case YogaType::Cat: return CatLevelPackManager::Instance.get();
    case YogaType::Dog: return DogLevelPackManager::Instance.get();
    case YogaType::Goat: return GoatLevelPackManager::Instance.get();
    }
    return nullptr;
}

RewardAdPlacement YogaPanel::getPlacement(YogaType t) {
    UnarySpecialLevelPackManager* m = getManager(t);
    // The cat pack's placement is the fallback when the manager is missing, so the caller gets a
    // valid value in any case.
    return m ? m->rewardAdPlacement : RewardAdPlacement::CatPack;
}

// Hides both action buttons and clears the preview first, since `refreshButton` shows them only
// for the animal in focus. If that pack isn't in the store, they stay hidden and nothing is left
// over from the previous focus.
void YogaPanel::refreshButtons() {
    show(claimButton.get(), false);
    show(playButton.get(), false);
    showPreviewOf(nullptr);
    for (YogaType t : {YogaType::Cat, YogaType::Dog, YogaType::Goat}) refreshButton(t);
}

void YogaPanel::refreshButton(YogaType t) {
    UIStoreButton* button = nullptr;
    const LocalizedString* label = nullptr;
    switch (t) {
    case YogaType::Cat: button = catYogaButton.get(), label = &catYogaButtonLabel; break;
    case YogaType::Dog: button = dogYogaButton.get(), label = &dogYogaButtonLabel; break;
    case YogaType::Goat: button = goatYogaButton.get(), label = &goatYogaButtonLabel; break;
    default: throw std::out_of_range("No yoga button for animal " + std::to_string(int(t)));
    }
    UnarySpecialLevelPackManager* m = getManager(t);
    if (!m || !m->allowShowingInStore) {
        if (button) button->setButtonState(State::Unavailable);
    } else {
        SpecialAdProgressionItemModel* master = m->optionalMasterModel.get();
        // A pack without a master record has nothing to unlock.
        bool unlocked = !master || master->wasUnlocked();
        // An animal out of focus changes its own button and nothing else; title, preview and
        // action buttons belong to the one in focus.
        if (t != yogaTypeInFocus) {
            if (button) button->setButtonState(State::AvailableAndUnselected);
        } else {
            if (master && uiStore) uiStore->setTitle(master->getTitle());
            showPreviewOf(master);
            if (claimButton) {
                std::vector<StringBinding*> bindings;
                TransformUtils::findAll<StringBinding>(&claimButton->transform(), bindings, 2, true);
                for (StringBinding* binding : bindings) {
                    // The claim button is shared by the three animals, so its text is pointed at
                    // the label of the one in focus on each refresh.
                    binding->setReference(*label);
                    binding->setEnabled(true);
                }
            }
            // The two conditions are opposites, so a pack in focus that is in the store shows
            // either play or claim, never both.
            show(playButton.get(), unlocked);
            show(claimButton.get(), !unlocked);
            if (button) button->setButtonState(State::AvailableAndSelected);
        }
    }
    // Independent of focus and of the store switch: the checkmark depends only on whether the
    // whole pack is unlocked.
    if (button) button->setShowCheckmarkIcon(m && m->areAllUnlocked());
}

// The first click on an animal only moves the focus to it. A click on the one already in focus
// acts like the visible action button: play if the pack is open or has no master, claim otherwise.
void YogaPanel::handleButtonClick(YogaType t) {
    if (!storeTakesInput()) return;
    if (t == yogaTypeInFocus) {
        UnarySpecialLevelPackManager* m = getManager(t);
        SpecialAdProgressionItemModel* master = m ? m->optionalMasterModel.get() : nullptr;
        if (!master || master->wasUnlocked())
            playFocused();
        else
            claimFocused();
        return;
    }
    yogaTypeInFocus = t;
    refreshButtons();
}

void YogaPanel::playFocused() {
    if (!storeTakesInput()) return;
    UnarySpecialLevelPackManager* m = getManager(yogaTypeInFocus);
    if (!m || m->definitions.empty()) {
        logError("The yoga page has no levels to play for {}", int(yogaTypeInFocus));
        return;
    }
    int n = m->getNextLevelIndex();
    // An index outside the pack starts again at the first level: with 5 levels, 5 or -1 becomes 0.
    if (n < 0 || n >= int(m->definitions.size())) n = 0;
    uiStore->loadSpecialLevel(m->definitions[size_t(n)].get());
}

void YogaPanel::claimFocused() {
    if (!storeTakesInput()) return;
    Ref<YogaPanel> self = this;
    showRewardAd(
        getPlacement(yogaTypeInFocus),
        [self] {
            if (!self) return;
            self->playFocused();
            self->handleRewardAdClosed();
        },
        [this] { handleRewardAdClosed(); }, nullptr);
}

void YogaPanel::handleRewardAdClosed() { dimOnce({playButton.get(), claimButton.get()}); }

void YogaPanel::setStorePanelActive(bool active) {
    if (!active) return;
    // Refreshed before the automatic claim, so the page already shows the animal in focus when its
    // ad starts.
    refreshButtons();
    if (uiStore && uiStore->autoClickClaimButtonOnStart) {
        uiStore->autoClickClaimButtonOnStart = false;
        claimFocused();
    }
}

// Each of these runs at the start of the page's `onCreate`. A manager that doesn't exist leaves
// null, which the set-up code treats as a pack without levels.
void GoatStorePanel::bindManager() { manager = GoatLevelPackManager::Instance.get(); }
void CatStorePanel::bindManager() { manager = CatLevelPackManager::Instance.get(); }
void DogStorePanel::bindManager() { manager = DogLevelPackManager::Instance.get(); }
void VIPStorePanel::bindManager() { manager = VIPLevelPackManager::Instance.get(); }
void CareCenterStorePanel::bindManager() { manager = CareCenterLevelPackManager::Instance.get(); }
void DinoStorePanel::bindManager() { manager = DinosLevelPackManager::Instance.get(); }
void MonsterStorePanel::bindManager() { manager = MonstersLevelPackManager::Instance.get(); }
void PoleDancingStorePanel::bindManager() { manager = PoleDancingLevelPackManager::Instance.get(); }
void CoupleDancingStorePanel::bindManager() { manager = CoupleDancingLevelPackManager::Instance.get(); }
void LovePosesStorePanel::bindManager() { manager = LovePosesLevelPackManager::Instance.get(); }

void CareCenterStorePanel::onCreate() {
    UnarySpecialLevelPackStorePanel::onCreate();
    try {
        SpecialAdProgressionItemModel* master = manager ? manager->optionalMasterModel.get() : nullptr;
        // Runs after the base, which binds the manager and selects the first level not yet
        // unlocked. Level 1 replaces that choice as long as it isn't unlocked, even if level 0 is
        // still open.
        if (autoselectDog && uiStore && master && !master->wasUnlocked(1)) selectedButtonIndex = 1;
    } catch (const std::exception& e) {
        logError("Care centre page: {}", e.what());
    }
}

void LovePosesStorePanel::describe(TypeBuilder<LovePosesStorePanel>& type) {
    type.field("scrollView", &LovePosesStorePanel::scrollView);
}

void LovePosesStorePanel::onCreate() {
    TernarySpecialLevelPackStorePanel::onCreate();
    // The base has to run first, since it binds the manager asked here. Once the tenth reward
    // (index 9) is available, the list is moved by a tween whose value is minus half its width,
    // -400 for a width of 800.
    if (manager && scrollView && manager->isRewardAvailable(9))
        CanvasTweens::anchorMoveAxis(*scrollView, 0, -0.5f * scrollView->width(), 1);
}

}  // namespace zel::game
