#include "game/meta/homedeco/home_deco.hpp"

#include "engine/animation/animator.hpp"
#include "engine/canvas/button.hpp"
#include "engine/canvas/canvas.hpp"
#include "engine/canvas/canvas_tweens.hpp"
#include "engine/canvas/image.hpp"
#include "engine/canvas/rect_transform.hpp"
#include "engine/canvas/text.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/preferences/preferences.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/object.hpp"
#include "engine/tween/tween.hpp"
#include "game/common/persistence/persistence_utils.hpp"
#include "game/common/search/transform_extensions.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/common/util/utils.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/screens/transitions.hpp"
#include "game/flow/screens/ui_manager.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/meta/packs/pack_kinds.hpp"
#include "game/scripting/animation/animation_utils.hpp"
#include "game/scripting/camera/framing_camera.hpp"
#include "game/scripting/speech/dialogue_bubbles.hpp"
#include "game/services/ads/ad_manager.hpp"
#include "game/services/audio/audio_manager.hpp"
#include "game/services/audio/sound_components.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace zel::game {

namespace {

int balance() { return CurrencyManager::Instance ? CurrencyManager::Instance->count : 0; }

void setActive(const Ref<Object>& o, bool on) {
    if (o) o->setActive(on);
}

void setPoleActive(const HomeDecoItem& item, bool on) {
    if (item.pole) item.pole->object().setActive(on);
}

}  // namespace

// ---- The pack ----

void HomeDecoLevelManager::describe(TypeBuilder<HomeDecoLevelManager>& type) {
    type.field("transitionTemplate", &HomeDecoLevelManager::transitionTemplate)
        .operation("loadLevel", [](HomeDecoLevelManager& m) { m.loadLevel(); })
        .operation("handleAllItemsPurchaed", &HomeDecoLevelManager::handleAllItemsPurchaed)
        .operation("handleCurrencyChanged", &HomeDecoLevelManager::handleCurrencyChanged);
}

void HomeDecoLevelManager::onCreate() {
    Instance = this;
    SpecialLevelPackManager::onCreate();
}

TernarySpecialLevelPackManager* HomeDecoLevelManager::storyPack() {
    return dynamic_cast<TernarySpecialLevelPackManager*>(
        SpecialLevelPackManager::getLevelPackManager(LevelPackSelection::Story));
}

void HomeDecoLevelManager::initializeDefinitions() {
    Ref<HomeDecoLevelManager> self = this;
    for (auto& entry : definitions) {
        Ref<SpecialLevelDefinition> definition = entry;
        if (!definition) continue;
        definition->levelInstanceCustomizationFunc.set(*this, [self, definition](Level& instance) {
            if (!self) return;
            instance.isSpecialLevel = true;
            instance.specialLevelPackName = self->name;
            instance.specialLevelPackManager = self.get();
            instance.willInterceptRestart.set(*self, [self, definition] {
                if (self && GameManager::Instance)
                    GameManager::Instance->transitionToNextLevel(true, self->showAdWhenAdvancingLevel, definition.get(),
                                                                 nullptr);
            });
        });
    }
}

void HomeDecoLevelManager::loadLevel() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    if (definitions.empty() || !definitions[0]) {
        logError("The home pack has no level");
        return;
    }
    UICircleTransition* cover = nullptr;
    if (transitionTemplate) {
        cover = &instantiate(*transitionTemplate);
        cover->transitionOutFollowedTransformProvider =
            cover->object().addComponent<HomeDecoCharacterTransformProvider>();
    }
    gm->transitionToNextLevel(true, false, definitions[0].get(), cover);
}

bool HomeDecoLevelManager::isAllItemsPurchased() const { return PersistenceUtils::getBool(ALL_DONE_KEY, false); }

void HomeDecoLevelManager::handleAllItemsPurchaed() {
    PersistenceUtils::setBool(ALL_DONE_KEY, true);
    Preferences::save();
}

void HomeDecoLevelManager::handleCurrencyChanged() {
    int coins = balance();
    if (coins < BADGE_STEP || isAllItemsPurchased())
        clearExclamationMark();
    else if (coins % BADGE_STEP == 0)
        addExclamationMark();
}

bool HomeDecoLevelManager::isSomeItemAvailableForPurchase(int price) const {
    return price >= BADGE_STEP && !isAllItemsPurchased();
}

// ---- The level ----

void HomeDecoLevel::describe(TypeBuilder<HomeDecoLevel>& type) {
    type.field("currencyController", &HomeDecoLevel::currencyController)
        .field("purchaseEffectTemplate", &HomeDecoLevel::purchaseEffectTemplate)
        .field("girl", &HomeDecoLevel::girl)
        .field("husky", &HomeDecoLevel::husky)
        .field("man", &HomeDecoLevel::man)
        .field("corgi", &HomeDecoLevel::corgi)
        .field("items", &HomeDecoLevel::items)
        .field("arrowHint", &HomeDecoLevel::arrowHint)
        .runTimeField("canvas", &HomeDecoLevel::canvas)
        .operation("isAtLeastOneItemPurchased", &HomeDecoLevel::isAtLeastOneItemPurchased)
        .operation("areAllItemsPurchased", &HomeDecoLevel::areAllItemsPurchased);
}

void HomeDecoLevel::onFirstFrame() {
    canvas = TransformUtils::find<HomeDecoCanvas>(&transform(), 5, false);
    if (!isAtLeastOneItemPurchased() && arrowHint) {
        arrowHint->setActive(true);
        start(doFadeOutArrow(4));
    }
    TernarySpecialLevelPackManager* story = HomeDecoLevelManager::storyPack();
    if (!story || story->currentLevelIndex <= 4) {
        if (man) man->object().setActive(false);
        if (corgi) corgi->object().setActive(false);
    }
}

Routine HomeDecoLevel::doFadeOutArrow(float delay) {
    co_await seconds(delay);
    setActive(arrowHint, false);
}

bool HomeDecoLevel::isAtLeastOneItemPurchased() const {
    return std::any_of(items.begin(), items.end(), [](const Ref<HomeDecoItem>& i) { return i && i->isPurchased(); });
}

bool HomeDecoLevel::areAllItemsPurchased() const {
    return std::all_of(items.begin(), items.end(), [](const Ref<HomeDecoItem>& i) { return !i || i->isPurchased(); });
}

void HomeDecoLevel::handlePurchasedItem(HomeDecoItem& item) {
    start(doHandlePurchasedItem(item));
    if (canvas && canvas->areAllVisibleItemsPurchased()) canvas->createItemUis();
    if (areAllItemsPurchased() && HomeDecoLevelManager::Instance)
        HomeDecoLevelManager::Instance->handleAllItemsPurchaed();
}

Routine HomeDecoLevel::doHandlePurchasedItem(Ref<HomeDecoItem> item) {
    co_await nextFrame();
    if (girl) {
        std::string clip = AnimationUtils::getCurrentAnimatorClipName(*girl);
        std::transform(clip.begin(), clip.end(), clip.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        girl->setTrigger(clip.find("sit") != std::string::npos ? "SitAndClap" : "Celebrate");
    }
    if (husky) husky->setTrigger("Bark");
    co_await seconds(1.5f);
    if (item) item->interact();
}

// ---- An item ----

void HomeDecoItem::describe(TypeBuilder<HomeDecoItem>& type) {
    type.field("pole", &HomeDecoItem::pole)
        .field("sprite", &HomeDecoItem::sprite)
        .field("price", &HomeDecoItem::price)
        .field("id", &HomeDecoItem::id)
        .field("items", &HomeDecoItem::items)
        .field("interaction", &HomeDecoItem::interaction)
        .field("wiggledObject", &HomeDecoItem::wiggledObject)
        .field("yawToFaceItem", &HomeDecoItem::yawToFaceItem)
        .runTimeField("level", &HomeDecoItem::level)
        .runTimeField("visibilityRenderer", &HomeDecoItem::visibilityRenderer)
        .runTimeField("purchaseTimestamp", &HomeDecoItem::purchaseTimestamp)
        .runTimeField("lastInteractionTimestamp", &HomeDecoItem::lastInteractionTimestamp)
        .operation("tryPurchase", &HomeDecoItem::tryPurchase)
        .operation("interact", &HomeDecoItem::interact)
        .operation("wiggle", &HomeDecoItem::wiggle)
        .operation("isPurchased", &HomeDecoItem::isPurchased)
        .operation("handleTap", &HomeDecoItem::handleTap);
}

void HomeDecoItem::onFirstFrame() {
    level = TransformUtils::findParent<HomeDecoLevel>(&transform(), true);
    visibilityRenderer = pole ? TransformUtils::find<Renderer>(pole.get(), 5, false) : nullptr;
    if (isPurchased())
        handlePurchased();
    else
        for (auto& o : items) setActive(o, false);
    if (wiggledObject) wiggledObjectOriginalScale = wiggledObject->transform().localScale();
}

bool HomeDecoItem::isPurchased() const { return PersistenceUtils::getBool(getKey(), false); }

bool HomeDecoItem::wasPurchasedJustNow() const {
    return purchaseTimestamp != 0 && Clock::time() - purchaseTimestamp < 1;
}

bool HomeDecoItem::isVisible() const { return visibilityRenderer && visibilityRenderer->isVisible(); }

void HomeDecoItem::handlePurchased() {
    setPoleActive(*this, false);
    for (auto& o : items) setActive(o, true);
}

bool HomeDecoItem::tryPurchase() {
    CurrencyController* coins = level ? level->currencyController.get() : nullptr;
    bool covered = coins ? coins->CanPurchase(price) : balance() >= price;
    if (!covered) return false;
    if (CurrencyManager::Instance) CurrencyManager::Instance->addCurrency(-price);
    purchase();
    return true;
}

void HomeDecoItem::purchase() {
    purchaseTimestamp = Clock::time();
    if (yawToFaceItem != 0)
        if (FramingCamera* framing = FramingCamera::onMainCamera()) framing->Yaw = yawToFaceItem;
    PersistenceUtils::setBool(getKey(), true);
    Preferences::save();
    if (level && level->purchaseEffectTemplate && pole) {
        const Object& effect = *level->purchaseEffectTemplate;
        Object& copy = instantiate(effect, pole->position(), Quat::identity(), &transform());
        copy.transform().setLocalScale(effect.transform().localScale());
        copy.transform().setLocalRotation(effect.transform().localRotation());
    }
    start(doHandlePurchase(0.25f));
    if (level) level->handlePurchasedItem(*this);
    PlayWoohoo& cheer = object().addComponent<PlayWoohoo>();
    static constexpr PlayWoohoo::WoohooSound voices[] = {
        PlayWoohoo::WoohooSound::Female1, PlayWoohoo::WoohooSound::Female2, PlayWoohoo::WoohooSound::Female3};
    cheer.voice = voices[RandomUtils::getRange(0, 3)];
    if (HomeDecoLevelManager::Instance) HomeDecoLevelManager::Instance->clearExclamationMark();
}

Routine HomeDecoItem::doHandlePurchase(float delay) {
    co_await seconds(delay);
    handlePurchased();
    wiggle();
}

void HomeDecoItem::wiggle() {
    if (!wiggledObject) return;
    Transform& t = wiggledObject->transform();
    t.setLocalScale(wiggledObjectOriginalScale * 1.5f);
    Tweens::scale(t, wiggledObjectOriginalScale, 1).ease(Ease::OutElastic);
}

bool HomeDecoItem::interact() {
    if (!interaction) return false;
    float now = Clock::time();
    if (lastInteractionTimestamp != 0 && now - lastInteractionTimestamp <= 1.5f) return false;
    lastInteractionTimestamp = now;
    interaction->setActive(true);
    return true;
}

// ---- The screen ----

void HomeDecoCanvas::describe(TypeBuilder<HomeDecoCanvas>& type) {
    type.field("currencyEffectImage", &HomeDecoCanvas::currencyEffectImage)
        .field("currencyPanel", &HomeDecoCanvas::currencyPanel)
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
    currencyCount = balance();
    start(doMonitorComeBackCaptionVisibility());
    FeatureFlags* flags = FeatureFlags::Instance.get();
    if (flags && flags->gemRv300 && gemButton)
        for (Text* t : TransformExtensions::findAll<Text>(gemButton->transform(), 5, true)) t->setText("+300");
    if (GameManager::Instance) GameManager::Instance->hideGameplayButtons();
    createItemUis();
    refreshExclamationMarks();
}

Routine HomeDecoCanvas::doMonitorComeBackCaptionVisibility() {
    for (;;) {
        refreshGemButtonVisibility();
        co_await seconds(1);
    }
}

void HomeDecoCanvas::createItemUis() {
    // Creating a button appends to itemUis, which a caller may be walking: walk a copy of the items instead.
    std::vector<Ref<HomeDecoItem>> order = items;
    int offered = -1;
    for (size_t p = 0; p < order.size(); ++p) {
        HomeDecoItem* item = order[p].get();
        if (!item) continue;
        int block = int(p) / BLOCK;
        if (item->isPurchased()) {
            setPoleActive(*item, false);
        } else if (offered == -1 || offered == block) {
            createItemUi(*item);
            offered = block;
        } else {
            setPoleActive(*item, false);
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
    ui.item = item;
    itemUis.push_back(ui);
    setPoleActive(item, true);
}

bool HomeDecoCanvas::areAllVisibleItemsPurchased() const {
    return std::all_of(itemUis.begin(), itemUis.end(),
                       [](const Ref<HomeDecoItemUI>& ui) { return !ui || !ui->item || ui->item->isPurchased(); });
}

void HomeDecoCanvas::refreshExclamationMarks() {
    int coins = balance();
    std::vector<Ref<HomeDecoItemUI>> buttons = itemUis;
    for (auto& ui : buttons) {
        if (!ui) continue;
        bool show = ui->item && !ui->item->isPurchased() && coins >= ui->item->price;
        for (ExclamationMarkSprite* mark :
             TransformExtensions::findAll<ExclamationMarkSprite>(ui->transform(), 5, true))
            mark->object().setActive(show);
    }
}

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
    if (!ads) {
        gemOfferRunning = false;
        return;
    }
    Ref<HomeDecoCanvas> self = this;
    // The grant belongs to the ad manager: it pays even when this screen is gone by then.
    auto granted = [self] {
        FeatureFlags* flags = FeatureFlags::Instance.get();
        if (CurrencyManager::Instance) {
            CurrencyManager::Instance->addCurrency(flags && flags->gemRv300 ? 300 : 250);
            if (CurrencyManager::Instance->count < 300)
                CurrencyManager::Instance->addCurrency(300 - CurrencyManager::Instance->count);
        }
        if (self) self->leaving = true;
        if (HomeDecoLevelManager::Instance) HomeDecoLevelManager::Instance->loadLevel();
    };
    auto closed = [self] {
        if (self) self->gemOfferRunning = false;
    };
    ads->showRewardAd(TavrolinAdManager::RewardAdPlacement::GemStory, Callback<>(*ads, granted),
                      Callback<>(*this, closed), gemButton ? &gemButton->transform() : nullptr);
}

bool HomeDecoCanvas::canShowGem() const {
    if (!GameManager::Instance) return true;
    FeatureFlags* flags = FeatureFlags::Instance.get();
    if (flags && flags->currencyMultiplier) return false;
    return balance() < 300;
}

void HomeDecoCanvas::refreshGemButtonVisibility() {
    if (!gemButton) return;
    bool show = canShowGem();
    Object& o = gemButton->object();
    if (show == o.activeSelf()) return;
    o.setActive(show);
    if (!show) return;
    if (RectTransform* rect = o.getComponent<RectTransform>()) {
        Vec2 was = rect->anchoredPosition();
        rect->setAnchoredPosition({rect->sizeDelta().x * 0.5f, was.y});
        CanvasTweens::anchorMoveAxis(*rect, 0, was.x, 0.5f);
    }
}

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

void HomeDecoCanvas::animateCurrency(Transform& target) {
    Transform& from = currencyPanel ? currencyPanel->transform() : transform();
    animateCurrency(from, target, FLYING_COINS);
    currencyCount = balance();
    // The slowest coin lands after 1.5 times the flight time.
    callAfter(duration * 1.5f, [this] { refreshExclamationMarks(); });
}

void HomeDecoCanvas::animateCurrencyInstance(Transform& target) {
    Transform& from = currencyPanel ? currencyPanel->transform() : transform();
    animateCurrencyInstance(from, target);
}

void HomeDecoCanvas::handlePurchasedItem(HomeDecoItem&) {
    if (areAllVisibleItemsPurchased()) createItemUis();
}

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
    for (auto& text : itemNameTexts)
        if (text) text->setText(item->object().name());
    for (auto& text : itemPriceTexts)
        if (text) text->setText(std::to_string(item->price));
}

void HomeDecoItemUI::onUpdate() { updatePosition(); }

void HomeDecoItemUI::updatePosition() {
    Camera* camera = Camera::main();
    if (!item || !item->pole || !camera || !canvasRectTransform || !rectTransform) return;
    rectTransform->setAnchoredPosition(
        UIUtils::WorldToCanvasPosition(*canvasRectTransform, *camera, item->pole->position()));
}

void HomeDecoItemUI::Button_PurchaseItem() {
    if (!item || item->isPurchased()) return;
    if (!item->tryPurchase()) {
        setActive(notEnoughCoinsToastMessage, true);
        return;
    }
    UpdateUI();
    if (AudioManager::Instance) AudioManager::Instance->play("SuddenReward", 0);
    if (HomeDecoCanvas* canvas = TransformUtils::findParent<HomeDecoCanvas>(&transform(), true))
        canvas->animateCurrency(transform());
}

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
    bool covered = coins ? coins->CanPurchase(item->price) : balance() >= item->price;
    setActive(itemAvailableWithCoin, covered);
    setActive(itemUnavailable, !covered);
}

Routine HomeDecoItemUI::doDisableSelf(float delay) {
    co_await seconds(delay);
    if (item) setPoleActive(*item, false);
    object().setActive(false);
}

// ---- The touch camera ----

void HomeDecoCameraTouchController::describe(TypeBuilder<HomeDecoCameraTouchController>& type) {
    type.field("inputEnabled", &HomeDecoCameraTouchController::inputEnabled)
        .field("horizontalScale", &HomeDecoCameraTouchController::horizontalScale)
        .field("verticalScale", &HomeDecoCameraTouchController::verticalScale)
        .field("pinchScale", &HomeDecoCameraTouchController::pinchScale)
        .field("pitchRange", &HomeDecoCameraTouchController::pitchRange)
        .field("zoomRange", &HomeDecoCameraTouchController::zoomRange)
        .field("upZoomRange", &HomeDecoCameraTouchController::upZoomRange)
        .field("downZoomRange", &HomeDecoCameraTouchController::downZoomRange)
        .field("layerMask", &HomeDecoCameraTouchController::layerMask)
        .field("allowPinchAndMove", &HomeDecoCameraTouchController::allowPinchAndMove)
        .runTimeField("framingCamera", &HomeDecoCameraTouchController::framingCamera)
        .runTimeField("camera", &HomeDecoCameraTouchController::camera)
        .runTimeField("isZoomApplied", &HomeDecoCameraTouchController::isZoomApplied)
        .runTimeField("lasthit", &HomeDecoCameraTouchController::lasthit)
        .runTimeField("origianlHorizontalPadding", &HomeDecoCameraTouchController::origianlHorizontalPadding)
        .runTimeField("originalMultiTouchEnabled", &HomeDecoCameraTouchController::originalMultiTouchEnabled)
        .operation("moveYawBy", &HomeDecoCameraTouchController::moveYawBy)
        .operation("movePitchBy", &HomeDecoCameraTouchController::movePitchBy)
        .operation("moveZoomBy", &HomeDecoCameraTouchController::moveZoomBy);
}

void HomeDecoCameraTouchController::onFirstFrame() {
    camera = Camera::main();
    framingCamera = FramingCamera::onMainCamera();
    if (framingCamera) origianlHorizontalPadding = framingCamera->PaddingLeft;
}

void HomeDecoCameraTouchController::onEnable() {
    originalMultiTouchEnabled = Input::multiTouchEnabled();
    Input::setMultiTouchEnabled(true);
}

void HomeDecoCameraTouchController::onDisable() { Input::setMultiTouchEnabled(originalMultiTouchEnabled); }

void HomeDecoCameraTouchController::onUpdate() { handleTouchInput(); }

void HomeDecoCameraTouchController::handleTouchInput() {
    std::vector<Touch> now = Input::touches();
    for (const Touch& t : now) handleTouch(t.fingerId, t.position, t.phase);
}

size_t HomeDecoCameraTouchController::getOrCreateTouchInfo(int id) {
    for (size_t i = 0; i < touches.size(); ++i)
        if (touches[i].id == id) return i;
    TouchInfo info;
    info.id = id;
    touches.push_back(info);
    return touches.size() - 1;
}

int HomeDecoCameraTouchController::getOtherTouchDown(size_t primary) const {
    for (size_t i = 0; i < touches.size(); ++i)
        if (i != primary && touches[i].touchDown) return int(i);
    return -1;
}

void HomeDecoCameraTouchController::handleTouch(int id, Vec2 position, TouchPhase phase) {
    size_t index = getOrCreateTouchInfo(id);
    TouchInfo& info = touches[index];
    info.timestamp = Clock::time();
    if (phase == TouchPhase::Began) {
        if (!inputEnabled) return;
        info.start = info.end = position;
        info.setTouchDown(true);
    }
    if (!info.touchDown) return;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
        info.end = position;
        info.setTouchDown(false);
        if (!info.wasTapped() || !camera) return;
        RaycastHit hit;
        lasthit = Physics::raycast(camera->screenPointToRay(info.end), hit, std::numeric_limits<float>::infinity(),
                                   LayerMask{std::uint32_t(layerMask)});
        if (!lasthit || !hit.collider) return;
        HomeDecoItem* item = TransformUtils::findParent<HomeDecoItem>(&hit.collider->transform(), true);
        if (!item || !item->isPurchased() || item->wasPurchasedJustNow()) return;
        if (item->interact()) item->wiggle();
        return;
    }
    if (phase == TouchPhase::Moved) {
        Vec2 delta = position - info.end;
        if (delta.x * delta.x + delta.y * delta.y >= 1e-10f) handleTouchMoved(index, delta);
        // The list may have grown meanwhile: look the entry up again.
        touches[index].end = position;
    }
}

void HomeDecoCameraTouchController::handleTouchMoved(size_t index, Vec2 delta) {
    int count = Input::touchCount();
    if (count < 2) {
        moveYawBy(delta.x * horizontalScale);
        movePitchBy(-(delta.y * verticalScale));
        isZoomApplied = false;
    } else if (count == 2) {
        int other = getOtherTouchDown(index);
        if (other < 0) return;
        Vec2 before = touches[index].end - touches[size_t(other)].end;
        Vec2 after = before + delta;
        moveZoomBy(-(after.length() - before.length()) * pinchScale);
    }
}

void HomeDecoCameraTouchController::moveYawBy(float d) {
    if (framingCamera) framingCamera->Yaw += d;
}

void HomeDecoCameraTouchController::movePitchBy(float d) {
    if (!framingCamera) return;
    framingCamera->Pitch = std::clamp(framingCamera->Pitch + d, pitchRange.x, pitchRange.y);
}

void HomeDecoCameraTouchController::moveZoomBy(float d) {
    isZoomApplied = true;
    if (!framingCamera) return;
    FramingCamera& f = *framingCamera;
    f.PaddingLeft += d;
    f.PaddingRight += d;
    f.PaddingUp += d * 0.5f;
    f.PaddingDown += d * 0.5f;
    if (f.PaddingLeft < zoomRange.x)
        f.PaddingLeft = f.PaddingRight = zoomRange.x;
    else if (f.PaddingLeft > zoomRange.y)
        f.PaddingLeft = f.PaddingRight = zoomRange.y;
    f.PaddingUp = std::clamp(f.PaddingUp, upZoomRange.x, upZoomRange.y);
    f.PaddingDown = std::clamp(f.PaddingDown, downZoomRange.x, downZoomRange.y);
}

bool HomeDecoCameraTouchController::TouchInfo::setTouchDown(bool b) {
    if (touchDown == b) return false;
    touchDown = b;
    if (b) touchDownTimestamp = timestamp;
    return true;
}

bool HomeDecoCameraTouchController::TouchInfo::wasTapped() const {
    return timestamp - touchDownTimestamp < 0.5f && Vec2::distance(start, end) < 50;
}

Vec2 HomeDecoCameraTouchController::TouchInfo::getTouchPositionRatio() const {
    IntVec2 screen = Input::screenSize();
    return {end.x / float(std::max(screen.x, 1)), end.y / float(std::max(screen.y, 1))};
}

// ---- The home button ----

bool HomeDecoButton::canShowStory() {
    TernarySpecialLevelPackManager* story = HomeDecoLevelManager::storyPack();
    if (!story) return false;
    FeatureFlags* flags = FeatureFlags::Instance.get();
    if (flags && !flags->showHomeDeco) {
        if (!story->isLastLevel()) return false;
        flags->showHomeDeco = true;
        flags->saveState();
    }
    if (!StoryButton::canShowStory()) return false;
    if (story->currentLevelIndex <= 1) return false;
    if (story->currentLevelIndex == 2) {
        GameManager* gm = GameManager::Instance.get();
        if (gm && gm->level && gm->level->specialLevelPackName == story->name) return false;
    }
    return true;
}

void HomeDecoButton::refreshExclamationMark() {
    TernarySpecialLevelPackManager* story = HomeDecoLevelManager::storyPack();
    HomeDecoLevelManager* home = HomeDecoLevelManager::Instance.get();
    bool show = home && !home->isAllItemsPurchased() && story && story->currentLevelIndex > 3 && home->exclamationMark;
    setActive(exclamationMark, show);
}

void HomeDecoButton::handleStoryButtonClick() {
    // One press opens the home once.
    if (clicked) return;
    clicked = true;
    HomeDecoLevelManager* home = HomeDecoLevelManager::Instance.get();
    if (!home) {
        logWarning("There is no home to open");
        return;
    }
    home->clearExclamationMark();
    if (button) button->setInteractable(false);
    home->loadLevel();
}

Transform* HomeDecoCharacterTransformProvider::getTransform() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm || !gm->level) return nullptr;
    HomeDecoLevel* home = TransformUtils::find<HomeDecoLevel>(&gm->level->transform(), 0, false);
    if (!home) home = gm->level->object().getComponent<HomeDecoLevel>();
    return home && home->girl ? &home->girl->transform() : nullptr;
}

}  // namespace zel::game
