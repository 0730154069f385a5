/*
 * Runs the home's screen: buy buttons over the items, an ad that pays coins, and the way out.
 * Items are offered block by block in list order, and the next block appears once all buttons so
 * far have led to a purchase. Each button follows its item's pole, buys through the item, and then
 * has the canvas fly the coins and refresh the marks. Leaving by the exit or by a paid ad sets one
 * shared flag, after which neither button reacts.
 */
#include "game/meta/homedeco/home_deco_canvas.hpp"

#include "engine/canvas/button.hpp"
#include "engine/canvas/canvas.hpp"
#include "engine/canvas/canvas_tweens.hpp"
#include "engine/canvas/image.hpp"
#include "engine/canvas/rect_transform.hpp"
#include "engine/canvas/text.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/object.hpp"
#include "game/common/search/transform_extensions.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/screens/ui_manager.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/scripting/speech/dialogue_bubbles.hpp"
#include "game/services/ads/ad_manager.hpp"
#include "game/services/audio/audio_manager.hpp"

#include <algorithm>

namespace zel::game {

namespace {

void setActive(const Ref<Object>& o, bool on) {
    if (o) o->setActive(on);
}

}  // namespace

// ---- The screen ----

void HomeDecoCanvas::describe(TypeBuilder<HomeDecoCanvas>& type) {
    type.field("currencyPanel", &HomeDecoCanvas::currencyPanel)
        .field("gemButton", &HomeDecoCanvas::gemButton)
        .field("items", &HomeDecoCanvas::items)
        .field("itemUiContainer", &HomeDecoCanvas::itemUiContainer)
        .field("itemUiTemplate", &HomeDecoCanvas::itemUiTemplate)
        .field("exitButtonPanel", &HomeDecoCanvas::exitButtonPanel)
        .field("transitionTemplate", &HomeDecoCanvas::transitionTemplate)
        .field("closeButton", &HomeDecoCanvas::closeButton)
        .runTimeField("currencyCount", &HomeDecoCanvas::currencyCount)
        .runTimeField("itemUis", &HomeDecoCanvas::itemUis)
        .runTimeField("level", &HomeDecoCanvas::level)
        .runTimeField("gemOfferRunning", &HomeDecoCanvas::gemOfferRunning)
        .runTimeField("leaving", &HomeDecoCanvas::leaving)
        .operation("handleGemButtonClick", &HomeDecoCanvas::handleGemButtonClick)
        .operation("handleExitClick", &HomeDecoCanvas::handleExitClick)
        .operation("refreshExclamationMarks", &HomeDecoCanvas::refreshExclamationMarks)
        .operation("decreaseCurrency", &HomeDecoCanvas::decreaseCurrency);
}

void HomeDecoCanvas::onFirstFrame() {
    level = TransformUtils::findParent<HomeDecoLevel>(&transform(), true);
    currencyCount = CurrencyManager::balance();
    start(doMonitorComeBackCaptionVisibility());
    FeatureFlags* flags = FeatureFlags::Instance.get();
    // The label has to agree with gemReward, which pays 300 under the same flag.
    if (flags && flags->gemRv300 && gemButton)
        for (Text* t : TransformExtensions::findAll<Text>(gemButton->transform(), 5, true)) t->setText("+300");
    if (GameManager::Instance) GameManager::Instance->hideGameplayButtons();
    // The buttons must exist before the marks are refreshed, because the marks are found among
    // their children.
    createItemUis();
    refreshExclamationMarks();
}

// The balance is polled, so the coin button appears or goes away up to about a second after a
// change.
Routine HomeDecoCanvas::doMonitorComeBackCaptionVisibility() {
    for (;;) {
        refreshGemButtonVisibility();
        co_await seconds(1);
    }
}

void HomeDecoCanvas::createItemUis() {
    // Creating a button appends to itemUis, which a caller may be walking: walk a copy of the items instead.
    std::vector<Ref<HomeDecoItem>> order = items;
    // The block being offered, or -1 until the first unbought item sets it. If BLOCK were 3 and
    // items 0 to 3 were bought, item 4 would set block 1, so 4 and 5 would get buttons and the
    // poles from 6 on would be hidden. Existing buttons are not looked for, so call this only when
    // none of them is still waiting for a purchase.
    int offered = -1;
    for (size_t p = 0; p < order.size(); ++p) {
        HomeDecoItem* item = order[p].get();
        // An empty entry still takes up its place in the list, so the blocks after it do not
        // shift.
        if (!item) continue;
        int block = int(p) / BLOCK;
        if (item->isPurchased()) {
            item->setPoleActive(false);
        } else if (offered == -1 || offered == block) {
            createItemUi(*item);
            offered = block;
        } else {
            item->setPoleActive(false);
        }
    }
}

void HomeDecoCanvas::createItemUi(HomeDecoItem& item) {
    if (!itemUiTemplate || !itemUiContainer) {
        logError("The home screen has no buy button template or container");
        return;
    }
    HomeDecoItemUI& ui = instantiate(*itemUiTemplate, *itemUiContainer);
    // The template may wait inactive on the screen; its copies show.
    ui.object().setActive(true);
    ui.transform().setLocalPosition({});
    ui.transform().setLocalScale(itemUiTemplate->transform().localScale());
    // Has to be set before the button's first frame, which fills in the picture, name and price
    // from it.
    ui.item = item;
    itemUis.push_back(ui);
    item.setPoleActive(true);
}

// Used buttons stay in the list and count as done through their bought item. With no buttons at
// all the result is true.
bool HomeDecoCanvas::areAllVisibleItemsPurchased() const {
    return std::all_of(itemUis.begin(), itemUis.end(),
                       [](const Ref<HomeDecoItemUI>& ui) { return !ui || !ui->item || ui->item->isPurchased(); });
}

void HomeDecoCanvas::refreshExclamationMarks() {
    int coins = CurrencyManager::balance();
    std::vector<Ref<HomeDecoItemUI>> buttons = itemUis;
    for (auto& ui : buttons) {
        if (!ui) continue;
        // With 250 coins, an unbought item at 200 gets its mark and one at 300 does not.
        bool show = ui->item && !ui->item->isPurchased() && coins >= ui->item->price;
        for (ExclamationMarkSprite* mark :
             TransformExtensions::findAll<ExclamationMarkSprite>(ui->transform(), 5, true))
            mark->object().setActive(show);
    }
}

// Pays 250, or 300 with the flag, and tops it up so that the new balance is at least 300. From 20
// coins, 250 would give 270, so 30 more are added and 280 are paid; from 50 coins up the plain 250
// is enough. The sum is made in long long because a balance near the largest int would overflow.
int HomeDecoCanvas::gemReward(int balanceNow, bool rv300) {
    int reward = rv300 ? 300 : 250;
    long long after = (long long)balanceNow + reward;
    if (after < 300) reward += int(300 - after);
    return reward;
}

void HomeDecoCanvas::handleGemButtonClick() {
    // One ad at a time: a second press while the offer runs would pay and reload twice.
    if (gemOfferRunning || leaving) return;
    gemOfferRunning = true;
    if (gemButton && !gemDimmed) {
        gemDimmed = true;
        UIUtils::disableButtons({gemButton.get()});
    }
    TavrolinAdManager* ads = TavrolinAdManager::Instance.get();
    // No ad can run, so the flag is released for a later press.
    if (!ads) {
        gemOfferRunning = false;
        return;
    }
    Ref<HomeDecoCanvas> self = this;
    // The grant belongs to the ad manager: it pays even when this screen is gone by then.
    auto granted = [self] {
        FeatureFlags* flags = FeatureFlags::Instance.get();
        // The balance is read when the reward is paid, not when the button was pressed, so coins
        // gained or spent in between count towards the top-up.
        if (CurrencyManager::Instance)
            CurrencyManager::Instance->addCurrency(
                gemReward(CurrencyManager::Instance->count, flags && flags->gemRv300));
        // Set before the home is loaded again, so an exit press during that transition does not
        // start another one.
        if (self) self->leaving = true;
        if (HomeDecoLevelManager::Instance) HomeDecoLevelManager::Instance->loadLevel();
    };
    // Closing the ad ends the offer whether or not it paid. After a payment the leaving flag still
    // blocks new presses.
    auto closed = [self] {
        if (self) self->gemOfferRunning = false;
    };
    ads->showRewardAd(TavrolinAdManager::RewardAdPlacement::GemStory, Callback<>(*ads, granted),
                      Callback<>(*this, closed), gemButton ? &gemButton->transform() : nullptr);
}

// Without a game manager the button shows at any balance. Otherwise the multiplier flag hides it,
// and so does a balance of 300 or more: 299 shows it, 300 does not.
bool HomeDecoCanvas::canShowGem() const {
    if (!GameManager::Instance) return true;
    FeatureFlags* flags = FeatureFlags::Instance.get();
    if (flags && flags->currencyMultiplier) return false;
    return CurrencyManager::balance() < 300;
}

void HomeDecoCanvas::refreshGemButtonVisibility() {
    if (!gemButton) return;
    bool show = canShowGem();
    Object& o = gemButton->object();
    // Nothing happens unless the state changes; otherwise the slide below would start again every
    // second.
    if (show == o.activeSelf()) return;
    o.setActive(show);
    if (!show) return;
    if (RectTransform* rect = o.getComponent<RectTransform>()) {
        // The button slides in from half its width to its own place. With a width of 200 and an x
        // of -120 it starts at 100 and reaches -120 after half a second.
        Vec2 was = rect->anchoredPosition();
        rect->setAnchoredPosition({rect->sizeDelta().x * 0.5f, was.y});
        CanvasTweens::anchorMoveAxis(*rect, 0, was.x, 0.5f);
    }
}

// An ad is asked for only when there is an ad manager and it requires one between levels.
void HomeDecoCanvas::handleExitClick() {
    TavrolinAdManager* ads = TavrolinAdManager::Instance.get();
    exit(ads && ads->requireAdWhenNavigatingToNextLevel);
}

void HomeDecoCanvas::exit(bool showAd) {
    // The screen leads on once, however often exit is pressed while it fades.
    if (leaving) return;
    leaving = true;
    if (GameManager::Instance) GameManager::Instance->transitionToNextLevel(true, showAd, nullptr, nullptr);
}

// Call this after the price is spent, since the balance is read again here. Without a currency
// panel the coins start from the screen itself.
void HomeDecoCanvas::animateCurrency(Transform& target) {
    Transform& from = currencyPanel ? currencyPanel->transform() : transform();
    animateCurrency(from, target, FLYING_COINS);
    currencyCount = CurrencyManager::balance();
    // The slowest coin lands after 1.5 times the flight time.
    callAfter(duration * 1.5f, [this] { refreshExclamationMarks(); });
}

void HomeDecoCanvas::animateCurrencyInstance(Transform& target) {
    Transform& from = currencyPanel ? currencyPanel->transform() : transform();
    animateCurrencyInstance(from, target);
}

// The item must already be saved as bought. Running this after the level's own check adds no
// second set of buttons, because those of a new block are still unbought.
void HomeDecoCanvas::handlePurchasedItem(HomeDecoItem&) {
    if (areAllVisibleItemsPurchased()) createItemUis();
}

// Takes a positive amount to spend; a negative one would add coins.
void HomeDecoCanvas::decreaseCurrency(int amount) {
    if (CurrencyManager::Instance) CurrencyManager::Instance->addCurrency(-amount);
}

// ---- A buy button ----

void HomeDecoItemUI::describe(TypeBuilder<HomeDecoItemUI>& type) {
    type.field("itemImages", &HomeDecoItemUI::itemImages)
        .field("itemNameTexts", &HomeDecoItemUI::itemNameTexts)
        .field("itemPriceTexts", &HomeDecoItemUI::itemPriceTexts)
        .field("itemOwned", &HomeDecoItemUI::itemOwned)
        .field("itemAvailableWithCoin", &HomeDecoItemUI::itemAvailableWithCoin)
        .field("itemUnavailable", &HomeDecoItemUI::itemUnavailable)
        .field("notEnoughCoinsToastMessage", &HomeDecoItemUI::notEnoughCoinsToastMessage)
        .runTimeField("canvasRectTransform", &HomeDecoItemUI::canvasRectTransform)
        .runTimeField("rectTransform", &HomeDecoItemUI::rectTransform)
        .runTimeField("item", &HomeDecoItemUI::item)
        .operation("Button_PurchaseItem", &HomeDecoItemUI::Button_PurchaseItem)
        .operation("UpdateUI", &HomeDecoItemUI::UpdateUI);
}

// The canvas rectangle is looked up once, as updatePosition needs it every frame.
void HomeDecoItemUI::onFirstFrame() {
    rectTransform = object().getComponent<RectTransform>();
    if (Canvas* canvas = TransformUtils::findParent<Canvas>(&transform(), true))
        canvasRectTransform = canvas->object().getComponent<RectTransform>();
    InitializeItemUI();
}

void HomeDecoItemUI::InitializeItemUI() {
    if (!item) return;
    for (auto& image : itemImages)
        if (image) image->sprite = item->sprite;
    // The name shown is that of the item's scene object, not its id.
    for (auto& text : itemNameTexts)
        if (text) text->setText(item->object().name());
    for (auto& text : itemPriceTexts)
        if (text) text->setText(std::to_string(item->price));
}

void HomeDecoItemUI::onUpdate() { updatePosition(); }

// Repeated every frame because the camera can turn, tilt and zoom under the button. If the item,
// its pole, the camera or a rectangle is missing, the button stays where it is.
void HomeDecoItemUI::updatePosition() {
    Camera* camera = Camera::main();
    if (!item || !item->pole || !camera || !canvasRectTransform || !rectTransform) return;
    rectTransform->setAnchoredPosition(
        UIUtils::WorldToCanvasPosition(*canvasRectTransform, *camera, item->pole->position()));
}

void HomeDecoItemUI::Button_PurchaseItem() {
    // A used button stays up for another quarter of a second, and tryPurchase does not check
    // ownership, so this test keeps a second press from paying twice.
    if (!item || item->isPurchased()) return;
    if (!item->tryPurchase()) {
        setActive(notEnoughCoinsToastMessage, true);
        return;
    }
    // The sale is complete by now, so UpdateUI sees the item as bought and starts hiding this
    // button.
    UpdateUI();
    if (AudioManager::Instance) AudioManager::Instance->play("SuddenReward", 0);
    if (HomeDecoCanvas* canvas = TransformUtils::findParent<HomeDecoCanvas>(&transform(), true))
        canvas->animateCurrency(transform());
}

// Shows one of three states: owned, affordable or too expensive. An owned item ends early and
// takes the button away shortly after.
void HomeDecoItemUI::UpdateUI() {
    if (!item) return;
    if (item->isPurchased()) {
        setActive(itemOwned, true);
        setActive(itemAvailableWithCoin, false);
        setActive(itemUnavailable, false);
        start(doDisableSelf(0.25f));
        return;
    }
    setActive(itemOwned, false);
    CurrencyController* coins = item->level ? item->level->currencyController.get() : nullptr;
    // The same test as in tryPurchase, so the look of the button agrees with what a press would do
    // at this balance.
    bool covered = coins ? coins->CanPurchase(item->price) : CurrencyManager::balance() >= item->price;
    setActive(itemAvailableWithCoin, covered);
    setActive(itemUnavailable, !covered);
}

Routine HomeDecoItemUI::doDisableSelf(float delay) {
    co_await seconds(delay);
    if (item) item->setPoleActive(false);
    // Comes last because it switches off the object this routine belongs to. The button is not
    // destroyed, so its entry in the canvas's list still leads to the bought item.
    object().setActive(false);
}

}  // namespace zel::game
