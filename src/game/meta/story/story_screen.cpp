/*
 * Drives the screen where a chapter's items are bought and its story is started, along with the
 * buy buttons on it and the button that opens the story from elsewhere. The canvas polls its buy
 * buttons every frame, and once all their models report as owned, a delayed step offers play,
 * offers play after an ad, or starts the chapter directly. Starting hides the controls and then
 * advances the level's current cut scene. A purchase runs from the buy button through the pack's
 * catalogue and back to the canvas for the coin flight. The handlers share storyStarted, leaving
 * and adRunning, which decide whether a press still counts.
 */
#include "game/meta/story/story_screen.hpp"

#include "engine/canvas/button.hpp"
#include "engine/canvas/canvas_tweens.hpp"
#include "engine/canvas/image.hpp"
#include "engine/canvas/rect_transform.hpp"
#include "engine/canvas/text.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/object.hpp"
#include "game/common/search/transform_extensions.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/screens/transitions.hpp"
#include "game/flow/steps/cut_scene.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/meta/currency/currency_manager.hpp"
#include "game/meta/homedeco/home_deco.hpp"
#include "game/meta/story/story_pack.hpp"
#include "game/scripting/speech/dialogue_bubbles.hpp"
#include "game/services/ads/ad_manager.hpp"
#include "game/services/audio/audio_manager.hpp"

#include <string>

namespace zel::game {

namespace {

// Accepts an Object or a component on one; the branch is picked at compile time because a
// component must go through object() first. An empty reference is skipped, so a level may leave
// out parts of the screen.
template <class T>
void setShown(const Ref<T>& thing, bool on) {
    if (!thing) return;
    if constexpr (std::is_same_v<T, Object>)
        thing->setActive(on);
    else
        thing->object().setActive(on);
}

// An empty reference counts as not shown. Callers that must tell a missing button from a hidden
// one also test the reference itself.
template <class T>
bool isShown(const Ref<T>& thing) {
    return thing && thing->object().activeSelf();
}

void setInteractable(const Ref<Button>& button, bool on) {
    if (button) button->setInteractable(on);
}

// Null while no story pack is registered, so each caller tests it before use.
LoveStoryLevelPackManager* story() { return LoveStoryLevelPackManager::Instance.get(); }

bool storyAtLastLevel() { return story() && story()->isLastLevel(); }

// Null when no switches are loaded. Callers test it first, so every switch then reads as off.
FeatureFlags* flags() { return FeatureFlags::Instance.get(); }

}  // namespace

// Ties each name string to a member. The compiler does not compare the two, so a renamed member
// needs its string checked by hand.
void StoryCanvas::describe(TypeBuilder<StoryCanvas>& type) {
    type.runTimeField("currencyCount", &StoryCanvas::currencyCount)
        .field("currencyEffectImage", &StoryCanvas::currencyEffectImage)
        .field("currencyPanel", &StoryCanvas::currencyPanel)
        .field("ease", &StoryCanvas::ease)
        .field("easeScaleMin", &StoryCanvas::easeScaleMin)
        .field("easeScaleMax", &StoryCanvas::easeScaleMax)
        .field("duration", &StoryCanvas::duration)
        .field("fadeout", &StoryCanvas::fadeout)
        .field("scaleout", &StoryCanvas::scaleout)
        .field("playButton", &StoryCanvas::playButton)
        .field("playRvButton", &StoryCanvas::playRvButton)
        .field("gemButton", &StoryCanvas::gemButton)
        .runTimeField("storyStarted", &StoryCanvas::storyStarted)
        .field("titleText", &StoryCanvas::titleText)
        .runTimeField("level", &StoryCanvas::level)
        .field("exitButtonPanel", &StoryCanvas::exitButtonPanel)
        .runTimeField("storyLevel", &StoryCanvas::storyLevel)
        .field("optionalModel", &StoryCanvas::optionalModel)
        .field("avoidShowingPlayButton", &StoryCanvas::avoidShowingPlayButton)
        .runTimeField("items", &StoryCanvas::items)
        .runTimeField("rvButtonShown", &StoryCanvas::rvButtonShown)
        .field("moveContinueButtonToItemsPanel", &StoryCanvas::moveContinueButtonToItemsPanel)
        .field("transitionTemplate", &StoryCanvas::transitionTemplate)
        .field("closeButton", &StoryCanvas::closeButton)
        .field("restartButton", &StoryCanvas::restartButton)
        .field("homeDecoButton", &StoryCanvas::homeDecoButton)
        .runTimeField("levelFinished", &StoryCanvas::levelFinished)
        .runTimeField("leaving", &StoryCanvas::leaving)
        .runTimeField("adRunning", &StoryCanvas::adRunning)
        .operation("handlePlayClicked", &StoryCanvas::handlePlayClicked)
        .operation("handlePlayRvClicked", &StoryCanvas::handlePlayRvClicked)
        .operation("handleGemButtonClick", &StoryCanvas::handleGemButtonClick)
        .operation("handleExitClick", &StoryCanvas::handleExitClick)
        .operation("handleRestartClick", &StoryCanvas::handleRestartClick)
        .operation("handleStoryStarted", &StoryCanvas::handleStoryStarted)
        .operation("handleRewardAdClosed", &StoryCanvas::handleRewardAdClosed)
        .operation("exit", &StoryCanvas::exit)
        .operation("wasRvWatched", &StoryCanvas::wasRvWatched)
        .operation("shouldAvoidShowingPlayButton", &StoryCanvas::shouldAvoidShowingPlayButton)
        .operation("canShowGem", &StoryCanvas::canShowGem)
        .operation("checkItems", &StoryCanvas::checkItems)
        .operation("refreshExclamationMarks", &StoryCanvas::refreshExclamationMarks)
        .operation("refreshComeBackCaption", &StoryCanvas::refreshComeBackCaption)
        .operation("decreaseCurrency", &StoryCanvas::decreaseCurrency);
}

StoryItemModel* StoryCanvas::getModel() const { return optionalModel.get(); }

// Gives 0 without a model, a value that fails every chapter test made here: == 1, == 2, > 2 and >
// 7.
int StoryCanvas::modelLevelIndex() const { return optionalModel ? optionalModel->levelIndex : 0; }

void StoryCanvas::onFirstFrame() {
    // The cast gives null when the parent level is of another type; handlePlayClicked then logs an
    // error instead of advancing a cut scene.
    level = dynamic_cast<BlendShapeLevel*>(TransformExtensions::findLevelParent(transform()));
    storyLevel = TransformUtils::findParent<StoryLevel>(&transform(), true);
    items.clear();
    std::vector<StoryItemUI*> found;
    TransformUtils::findAll<StoryItemUI>(&transform(), found, 5, false);
    for (StoryItemUI* item : found) items.push_back(item);
    currencyCount = CurrencyManager::balance();
    // The loop waits a second before its first look, so the gem button is not judged until the
    // play buttons below have been settled.
    start(doMonitorComeBackCaptionVisibility());
    refreshExclamationMarks();
    // The label has to agree with the amount granted in handleGemButtonClick, which pays 300 under
    // this same switch.
    if (flags() && flags()->gemRv300 && gemButton) {
        std::vector<Text*> texts;
        TransformUtils::findAll<Text>(&gemButton->transform(), texts, 5, true);
        for (Text* text : texts) text->setText("+300");
    }
    // Only the two play buttons are hooked up here; the gem, exit and restart handlers are
    // reachable by the operation names given in describe.
    if (playButton) playButton->onClick.addListener(*this, [this] { handlePlayClicked(); });
    if (playRvButton) playRvButton->onClick.addListener(*this, [this] { handlePlayRvClicked(); });
    // A story begun by its level in this same frame keeps its buttons hidden.
    if (!storyStarted && playButton && !isShown(playButton) && isShown(playRvButton)) {
        // Play hidden with the ad button visible is the layout that asks for an ad. Once no ad is
        // owed the two swap places, and a chapter that avoids the play button starts by itself.
        bool watched = wasRvWatched();
        setShown(playButton, watched);
        setShown(playRvButton, !watched);
        if (watched && shouldAvoidShowingPlayButton()) {
            setShown(playButton, false);
            start(doPlay(0));
        }
    }
    // Checked after the swap above, so a chapter whose items are already owned need not wait for
    // the first update.
    checkItems();
    if (GameManager::Instance) GameManager::Instance->hideGameplayButtons();
    if (flags() && flags()->showHomeDeco) {
        setShown(closeButton, false);
        if (gemButton)
            if (auto* rect = gemButton->object().getComponent<RectTransform>())
                rect->setAnchoredPosition(rect->anchoredPosition() - Vec2{0, 150});
    }
}

void StoryCanvas::onUpdate() { checkItems(); }

// Empty references are skipped, but one item that is unowned or has no model ends the check, and
// the play buttons stay back. The parent of the last item found is taken as the items panel, so
// the items are expected to share one.
void StoryCanvas::checkItems() {
    if (items.empty() || rvButtonShown) return;
    Ref<StoryItemUI> last;
    for (const Ref<StoryItemUI>& item : items) {
        if (!item) continue;
        StoryItemModel* model = item->getItemModel();
        if (!model || !model->DidPurchaseItem) return;
        last = item;
    }
    if (!last) return;
    Ref<RectTransform> panel =
        last->transform().parent() ? last->transform().parent()->object().getComponent<RectTransform>() : nullptr;
    // rvButtonShown is set only when the routine resumes, so the checks of the next frames can
    // start further copies; the routine itself sorts these out.
    start(doHandleAllPurchased(panel));
}

Routine StoryCanvas::doHandleAllPurchased(Ref<RectTransform> itemsPanel) {
    co_await endOfFrame();
    co_await endOfFrame();
    // The old value is read before the flag is set, so only the first copy to resume goes on. If
    // frames 10 and 11 each started one, the first sees false and the second sees true and stops.
    bool again = rvButtonShown;
    // Set even when the story has already started, because this is also what ends the polling in
    // checkItems.
    rvButtonShown = true;
    // Once the chapter runs, or when another frame's step has already decided, the buttons stay as they are.
    if (storyStarted || again) co_return;
    // Three outcomes: an ad is still owed, the chapter starts without a press, or play is offered.
    if (!wasRvWatched())
        setShown(playRvButton, true);
    else if (shouldAvoidShowingPlayButton())
        start(doPlay(0));
    else
        setShown(playButton, true);
    // Both buttons move to the panel's spot plus 200 in y, so a panel at (0, -300) puts them at
    // (0, -100). The panel is then hidden, leaving its place to them.
    if (moveContinueButtonToItemsPanel && itemsPanel) {
        Vec2 at = itemsPanel->anchoredPosition() + Vec2{0, 200};
        for (const Ref<Button>& button : {playButton, playRvButton})
            if (button)
                if (auto* rect = button->object().getComponent<RectTransform>()) rect->setAnchoredPosition(at);
        itemsPanel->object().setActive(false);
    }
}

// True means that no ad is owed, which is wider than having watched one: a missing model and an
// exempt second chapter count too.
bool StoryCanvas::wasRvWatched() {
    // Without a model that stands for the chapter there is no ad to ask for.
    if (!optionalModel) return true;
    if (optionalModel->wasRvWatched()) return true;
    // Should reading the switch throw, the error is logged and the chapter is treated as not
    // exempt, so the ad is still asked for.
    try {
        return flags() && flags()->secondStoryNoRv && optionalModel->levelIndex == 2;
    } catch (const std::exception& e) {
        Log::write(LogLevel::Error, e.what(), object().path());
        return false;
    }
}

// With secondStoryNoRv on, chapter 2 waits for a press on play even if avoidShowingPlayButton is
// set. That press also brings the interstitial in handlePlayClicked.
bool StoryCanvas::shouldAvoidShowingPlayButton() const {
    if (flags() && flags()->secondStoryNoRv && modelLevelIndex() == 2) return false;
    return avoidShowingPlayButton;
}

// Ends in the same handler as a press, so a chapter that has started meanwhile, or a screen that
// is leaving, is not started again.
Routine StoryCanvas::doPlay(float delay) {
    co_await seconds(delay);
    handlePlayClicked();
}

// Reached by presses and by doPlay alike. The storyStarted test makes the second arrival do
// nothing, otherwise the cut scene would be advanced twice.
void StoryCanvas::handlePlayClicked() {
    setInteractable(playButton, false);
    if (storyStarted || leaving) return;
    // Here play means leaving, so no cut scene is advanced; storyStarted is set to turn away later
    // presses. An ad is asked for only if the last one was very long ago.
    if (storyAtLastLevel() && storyLevel && storyLevel->exitStoryOnPlayClick) {
        storyStarted = true;
        TavrolinAdManager* ads = TavrolinAdManager::Instance.get();
        exit(ads && ads->hasItBeenVeryLongSinceLastAd());
        return;
    }
    // Runs before the cut scene advances, so whatever the scene does next finds storyStarted set
    // and the controls hidden.
    handleStoryStarted();
    if (level && level->currentCutScene)
        level->currentCutScene->advanceCutScene();
    else
        logError("The story screen has no level step to advance");
    FeatureFlags* f = flags();
    TavrolinAdManager* ads = TavrolinAdManager::Instance.get();
    // At most one of the two interstitials is asked for, since the tests want chapter 1 and
    // chapter 2. The first needs both of its switches on.
    if (f && ads && f->firstStoryLevelFree && f->allowAdDuringFirstStoryLevel && modelLevelIndex() == 1)
        ads->showInterstitialAd(false);
    if (f && ads && f->secondStoryNoRv && modelLevelIndex() == 2) ads->showInterstitialAd(false);
}

// Sets storyStarted without testing it, so a repeated call just hides the same things again. It
// does not advance the cut scene; that is left to the caller.
void StoryCanvas::handleStoryStarted() {
    storyStarted = true;
    setShown(exitButtonPanel, false);
    setShown(gemButton, false);
    setShown(playButton, false);
    setShown(playRvButton, false);
    setShown(titleText, false);
    setShown(currencyPanel, false);
    setShown(closeButton, false);
    for (const Ref<StoryItemUI>& item : items) {
        if (!item) continue;
        item->object().setActive(false);
        // The parent goes too, otherwise the panel behind the buttons would stay on screen.
        if (Transform* parent = item->transform().parent()) parent->object().setActive(false);
    }
    // Chapter 8 is the first to offer a restart; chapter 7 does not, nor does a screen without a
    // model.
    if (modelLevelIndex() > 7) setShown(restartButton, true);
    setShown(homeDecoButton, false);
    start(doClearExclamationMarks());
}

// Waits a frame, then clears the badges of both the home decoration and the story. Either manager
// may be absent.
Routine StoryCanvas::doClearExclamationMarks() {
    co_await nextFrame();
    if (HomeDecoLevelManager::Instance) HomeDecoLevelManager::Instance->clearExclamationMark();
    if (story()) story()->clearExclamationMark();
}

void StoryCanvas::handlePlayRvClicked() {
    if (adRunning || storyStarted || leaving) return;
    setInteractable(playRvButton, false);
    TavrolinAdManager* ads = TavrolinAdManager::Instance.get();
    // With no ad manager nothing would ever report back, so the closed handler is called directly
    // to make the button just disabled usable again.
    if (!ads) {
        handleRewardAdClosed();
        return;
    }
    adRunning = true;
    // Held as references rather than as this, because the grant may run after the screen is gone.
    // It marks the model first and only then tests whether the screen still exists.
    Ref<StoryCanvas> self = this;
    Ref<StoryItemModel> model = optionalModel;
    // The grant belongs to the ad manager: the watched ad counts even when this screen is gone.
    auto granted = [self, model] {
        if (model) model->markRvWatched();
        if (!self) return;
        self->adRunning = false;
        self->start(self->doPlay(0));
    };
    // This one has the screen as its owner, so plain this is enough.
    auto closed = [this] { handleRewardAdClosed(); };
    ads->showRewardAd(TavrolinAdManager::RewardAdPlacement::Story, Callback<>(*ads, granted), Callback<>(*this, closed),
                      playRvButton ? &playRvButton->transform() : nullptr);
}

// Enables both buttons, whichever is visible. This does not reopen a chapter that has started,
// since the press handlers still test storyStarted and leaving.
void StoryCanvas::handleRewardAdClosed() {
    adRunning = false;
    setInteractable(playButton, true);
    setInteractable(playRvButton, true);
}

void StoryCanvas::handleGemButtonClick() {
    if (adRunning || leaving) return;
    // The button is dimmed on the first press only; later presses skip this and still ask for the
    // ad.
    if (!gemDimmed) {
        gemDimmed = true;
        UIUtils::disableButtons({gemButton.get()});
    }
    TavrolinAdManager* ads = TavrolinAdManager::Instance.get();
    if (!ads) return;
    adRunning = true;
    Ref<StoryCanvas> self = this;
    // The coins are added first and do not depend on the screen still existing. The story is then
    // loaded again, with leaving set beforehand so the old screen takes no more presses.
    auto granted = [self] {
        bool more = flags() && flags()->gemRv300;
        if (CurrencyManager::Instance) CurrencyManager::Instance->addCurrency(more ? 300 : 250);
        if (self) self->leaving = true;
        if (story()) story()->loadLatestLevel(false);
    };
    // No closed action of its own: presses are taken again once the ad is over.
    auto closed = [this] { adRunning = false; };
    ads->showRewardAd(TavrolinAdManager::RewardAdPlacement::GemStory, Callback<>(*ads, granted),
                      Callback<>(*this, closed), gemButton ? &gemButton->transform() : nullptr);
}

// Needs a chapter above 2, and either the switch or a main level index above 100: index 101 in
// chapter 3 passes, index 100 without the switch does not. Without a game manager the answer is
// yes.
bool StoryCanvas::canShowGem() const {
    GameManager* manager = GameManager::Instance.get();
    if (!manager) return true;
    if ((flags() && flags()->showGemButton) || manager->levelIndex > 100) return modelLevelIndex() > 2;
    return false;
}

// Looks once a second for as long as it runs, so the gem button can trail a change by about that
// long.
Routine StoryCanvas::doMonitorComeBackCaptionVisibility() {
    while (true) {
        co_await seconds(1);
        refreshComeBackCaption();
    }
}

// Shows or hides the gem button. It appears only when both play buttons exist and are hidden, no
// item can be bought and the story has not started; anything else overrules canShowGem.
void StoryCanvas::refreshComeBackCaption() {
    if (!gemButton) return;
    bool show = canShowGem();
    if (!playButton || isShown(playButton) || !playRvButton || isShown(playRvButton) ||
        (story() && story()->isAtLeastOneItemAvailableToPurchase()) || storyStarted)
        show = false;
    // Without this the slide below would start over on every check, once a second.
    if (show == gemButton->object().activeSelf()) return;
    gemButton->object().setActive(show);
    if (!show) return;
    // The resting position is read before the button is moved. With a width of 200 and a resting x
    // of -120, it is put at x 100 and slides to -120 in half a second.
    if (auto* rect = gemButton->object().getComponent<RectTransform>()) {
        Vec2 at = rect->anchoredPosition();
        rect->setAnchoredPosition({rect->width() / 2, at.y});
        CanvasTweens::anchorMoveAxis(*rect, 0, at.x, 0.5f);
    }
}

void StoryCanvas::handleExitClick() {
    TavrolinAdManager* ads = TavrolinAdManager::Instance.get();
    exit(ads && ads->requireAdWhenNavigatingToNextLevel);
}

// The leaving flag lets a single departure through, whether it comes from exit, from play on the
// last chapter or from a restart.
void StoryCanvas::exit(bool showAd) {
    if (leaving) return;
    leaving = true;
    GameManager* manager = GameManager::Instance.get();
    if (!manager) return;
    UITransition* transition = nullptr;
    // The custom transition is built only inside a story level. The provider is added to the
    // transition's own object, and only a circle transition is told to follow it; another kind is
    // used as it is.
    if (storyLevel && transitionTemplate) {
        Object& made = instantiate(*transitionTemplate);
        transition = made.getComponent<UITransition>();
        auto& follow = made.addComponent<StoryCharacterTransformProvider>();
        if (auto* circle = dynamic_cast<UICircleTransition*>(transition))
            circle->transitionInFollowedTransformProvider = &follow;
    }
    manager->transitionToNextLevel(true, showAd, nullptr, transition);
}

// Shares the leaving flag with exit, so whichever is pressed first wins.
void StoryCanvas::handleRestartClick() {
    if (leaving) return;
    leaving = true;
    if (story()) story()->loadLatestLevel(false);
}

// A badge shows when the item is not owned and the balance covers its price; an exact match, 500
// coins for a price of 500, is enough. It is refreshed after each purchase because the spent coins
// can put other items out of reach.
void StoryCanvas::refreshExclamationMarks() {
    std::vector<StoryItemUI*> found;
    TransformUtils::findAll<StoryItemUI>(&transform(), found, 10, false);
    for (StoryItemUI* item : found) {
        StoryItemModel* model = item->getItemModel();
        if (!model) continue;
        ExclamationMarkSprite* badge = TransformUtils::find<ExclamationMarkSprite>(&item->transform(), 5, true);
        if (badge)
            badge->object().setActive(!model->DidPurchaseItem && CurrencyManager::balance() >= model->ItemPrice());
    }
}

// Called after a purchase. It reads the balance anew and launches twenty flights, one per call
// below.
void StoryCanvas::animateCurrency(Transform& target) {
    currencyCount = CurrencyManager::balance();
    for (int i = 0; i < 20; ++i) animateCurrencyInstance(target);
    refreshExclamationMarks();
}

void StoryCanvas::animateCurrencyInstance(Transform& target) {
    if (!currencyEffectImage || !currencyPanel) return;
    // The values are matched by position, and several neighbours share a type, so swapping two of
    // them would still compile.
    CoinFlight flight{currencyEffectImage.get(), ease, easeScaleMin, easeScaleMax, duration, fadeout, scaleout};
    flight.fly(currencyPanel->transform().position(), target);
}

// Spends by adding the negated amount: 100 becomes -100. The amount is therefore passed as a
// positive number.
void StoryCanvas::decreaseCurrency(int amount) {
    if (CurrencyManager::Instance) CurrencyManager::Instance->addCurrency(-amount);
}

// No listener is added for Button_PurchaseItem in this class, unlike the canvas's play buttons; it
// is offered by its operation name.
void StoryItemUI::describe(TypeBuilder<StoryItemUI>& type) {
    type.field("currencyController", &StoryItemUI::currencyController)
        .field("itemModel", &StoryItemUI::itemModel)
        .field("itemImages", &StoryItemUI::itemImages)
        .field("itemNameTexts", &StoryItemUI::itemNameTexts)
        .field("itemPriceTexts", &StoryItemUI::itemPriceTexts)
        .field("itemTemplateContainer", &StoryItemUI::itemTemplateContainer)
        .field("itemOwned", &StoryItemUI::itemOwned)
        .field("itemAvailableWithCoin", &StoryItemUI::itemAvailableWithCoin)
        .field("itemUnavailable", &StoryItemUI::itemUnavailable)
        .field("notEnoughCoinsToastMessage", &StoryItemUI::notEnoughCoinsToastMessage)
        .field("optionalSceneObjectToEnableInsteadOfTemplate",
               &StoryItemUI::optionalSceneObjectToEnableInsteadOfTemplate)
        .runTimeField("didInstantiateItemTemplate", &StoryItemUI::didInstantiateItemTemplate)
        .operation("InitializeItemUI", &StoryItemUI::InitializeItemUI)
        .operation("UpdateUI", &StoryItemUI::UpdateUI)
        .operation("Button_PurchaseItem", &StoryItemUI::Button_PurchaseItem);
}

StoryItemModel* StoryItemUI::getItemModel() const { return itemModel.get(); }

// Clears the template flag first, so each call lets the closing UpdateUI place an owned item's
// template once more.
void StoryItemUI::InitializeItemUI() {
    didInstantiateItemTemplate = false;
    if (!itemModel) {
        logError("A story buy button has no item");
        return;
    }
    for (const Ref<Image>& image : itemImages)
        if (image) image->sprite = itemModel->itemUIImage;
    for (const Ref<Text>& text : itemNameTexts)
        if (text) text->setText(itemModel->itemDisplayName);
    for (const Ref<Text>& text : itemPriceTexts)
        if (text) text->setText(std::to_string(itemModel->ItemPrice()));
    UpdateUI();
}

// Leaves exactly one of the three states on: owned, affordable or unavailable. It has to be called
// again when ownership changes, as it does not watch the model.
void StoryItemUI::UpdateUI() {
    if (!itemModel) return;
    if (!itemModel->DidPurchaseItem) {
        setShown(itemOwned, false);
        // The item's own currency controller decides if one is set; otherwise the price is
        // compared with the shared balance.
        bool affordable = currencyController ? currencyController->CanPurchase(*itemModel)
                                             : CurrencyManager::balance() >= itemModel->ItemPrice();
        setShown(itemAvailableWithCoin, affordable);
        setShown(itemUnavailable, !affordable);
        return;
    }
    setShown(itemOwned, true);
    setShown(itemAvailableWithCoin, false);
    setShown(itemUnavailable, false);
    // UpdateUI runs at start and again after a purchase, so without the flag an owned item could
    // get its template twice. An object already placed in the scene takes precedence over
    // instantiating one.
    if (didInstantiateItemTemplate) return;
    didInstantiateItemTemplate = true;
    if (optionalSceneObjectToEnableInsteadOfTemplate)
        optionalSceneObjectToEnableInsteadOfTemplate->setActive(true);
    else if (itemModel->itemTemplate && itemTemplateContainer)
        instantiate(*itemModel->itemTemplate, *itemTemplateContainer);
}

// The catalogue makes the decision, and any refusal, be it too few coins, an unknown id or no
// story pack, shows the same message. After a success the canvas notices the new ownership by
// itself in its next checkItems.
void StoryItemUI::Button_PurchaseItem() {
    if (!itemModel || itemModel->DidPurchaseItem) return;
    StoryCanvas* canvas = TransformUtils::findParent<StoryCanvas>(&transform(), true);
    // A screen on its way out sells nothing more.
    if (canvas && canvas->leaving) return;
    LoveStoryLevelPackManager* pack = story();
    AllItemsController* catalogue = pack ? pack->allItemsController.get() : nullptr;
    if (!catalogue || !catalogue->TryPurchaseItem(itemModel->itemId)) {
        setShown(notEnoughCoinsToastMessage, true);
        return;
    }
    UpdateUI();
    if (AudioManager::Instance) AudioManager::Instance->play("SuddenReward", 0);
    if (canvas) canvas->animateCurrency(transform());
}

void StoryButton::describe(TypeBuilder<StoryButton>& type) {
    type.field("button", &StoryButton::button)
        .field("exclamationMark", &StoryButton::exclamationMark)
        .field("showOnlyIfExclamationMarkActive", &StoryButton::showOnlyIfExclamationMarkActive)
        .field("showOnlyIfStoryNotFinished", &StoryButton::showOnlyIfStoryNotFinished)
        .field("hideOnTouch", &StoryButton::hideOnTouch)
        .runTimeField("hidden", &StoryButton::hidden)
        .runTimeField("clicked", &StoryButton::clicked)
        .operation("canShowStory", &StoryButton::canShowStory)
        .operation("refreshExclamationMark", &StoryButton::refreshExclamationMark)
        .operation("handleStoryButtonClick", &StoryButton::handleStoryButtonClick)
        .operation("hideStoryButton", &StoryButton::hideStoryButton);
}

// Visibility is judged once, here, and this step can only hide the button; it does not bring back
// one that is already inactive.
void StoryButton::onFirstFrame() {
    if (button) button->onClick.addListener(*this, [this] { handleStoryButtonClick(); });
    if (!canShowStory() && button) button->object().setActive(false);
    refreshExclamationMark();
}

// The two optional filters can each refuse first; after them any one reason is enough. A current
// level index of 1 passes even while the pack is not unlocked, whereas a highest accessible index
// must be at least 3.
bool StoryButton::canShowStory() {
    LoveStoryLevelPackManager* pack = story();
    if (!pack) return false;
    if (showOnlyIfExclamationMarkActive && !pack->exclamationMark) return false;
    if (showOnlyIfStoryNotFinished && pack->isLastLevel()) return false;
    return pack->isUnlocked() || pack->highestAccessibleLevelIndex > 2 || pack->currentLevelIndex > 0 ||
           pack->isLastLevel();
}

void StoryButton::refreshExclamationMark() {
    if (exclamationMark) exclamationMark->setActive(story() && story()->exclamationMark);
}

// A second press is ignored, so a double tap cannot load the story twice.
void StoryButton::handleStoryButtonClick() {
    if (clicked) return;
    clicked = true;
    LoveStoryLevelPackManager* pack = story();
    if (!pack) {
        logWarning("There is no story to open");
        return;
    }
    pack->clearExclamationMark();
    setInteractable(button, false);
    pack->loadLatestLevel(false);
}

void StoryButton::onUpdate() {
    if (hideOnTouch) handleTouchInput();
}

void StoryButton::handleTouchInput() {
    if (Input::touchCount() > 0) hideStoryButton();
}

// Ignores its arguments and hideOnTouch: any call starts the hiding, the same way the polled touch
// does.
void StoryButton::handleTouch(int, Vec2, int) { hideStoryButton(); }

// Polling calls this on every frame a finger is down; without the flag each of those frames would
// start another hide routine.
void StoryButton::hideStoryButton() {
    if (hidden) return;
    hidden = true;
    start(doHide());
}

// Nothing changes for two seconds. The button then slides to x 100 over one second and is switched
// off at the end, about three seconds after the touch. Without a rect transform it is switched off
// straight after the wait.
Routine StoryButton::doHide() {
    co_await seconds(2);
    if (!button) co_return;
    if (auto* rect = button->object().getComponent<RectTransform>()) {
        // The callback holds its own reference and tests it, so it does not rely on the button
        // still existing when the slide ends.
        Ref<Button> kept = button;
        CanvasTweens::anchorMoveAxis(*rect, 0, 100, 1).onComplete(*this, [kept] {
            if (kept) kept->object().setActive(false);
        });
    } else {
        button->object().setActive(false);
    }
}

}  // namespace zel::game
