/*
 * Opens the home as a level, sells its items and remembers what was bought. A sale runs from
 * tryPurchase, which checks and spends the coins, to purchase, which saves the item's flag and
 * then tells the level. The level has the canvas offer further items, makes the characters react
 * and records when everything is bought. Ownership lives only in the saved flags, so they must be
 * written before anything asks isPurchased. The home button reads the story pack's progress to
 * decide whether it and its badge show.
 */
#include "game/meta/homedeco/home_deco.hpp"

#include "game/meta/homedeco/home_deco_canvas.hpp"

#include "engine/animation/animator.hpp"
#include "engine/canvas/button.hpp"
#include "engine/core/log.hpp"
#include "engine/math/ease.hpp"
#include "engine/preferences/preferences.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/object.hpp"
#include "engine/tween/tween.hpp"
#include "game/common/persistence/persistence_utils.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/common/util/utils.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/screens/transitions.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/meta/packs/pack_kinds.hpp"
#include "game/scripting/animation/animation_utils.hpp"
#include "game/scripting/camera/framing_camera.hpp"
#include "game/services/audio/sound_components.hpp"

#include <algorithm>
#include <cctype>

namespace zel::game {

namespace {

void setActive(const Ref<Object>& o, bool on) {
    if (o) o->setActive(on);
}

}  // namespace

// ---- The pack ----

void HomeDecoLevelManager::describe(TypeBuilder<HomeDecoLevelManager>& type) {
    // The header also brings in the base class's loadLevel, so the lambda is there to pick the
    // overload without arguments.
    type.field("transitionTemplate", &HomeDecoLevelManager::transitionTemplate)
        .operation("loadLevel", [](HomeDecoLevelManager& m) { m.loadLevel(); })
        .operation("handleAllItemsPurchaed", &HomeDecoLevelManager::handleAllItemsPurchaed)
        .operation("handleCurrencyChanged", &HomeDecoLevelManager::handleCurrencyChanged);
}

// Instance is set first, so anything the base onCreate sets off can already find this pack.
void HomeDecoLevelManager::onCreate() {
    Instance = this;
    SpecialLevelPackManager::onCreate();
}

// Null when there is no story pack or it is of another type, so callers test the result.
TernarySpecialLevelPackManager* HomeDecoLevelManager::storyPack() {
    return dynamic_cast<TernarySpecialLevelPackManager*>(
        SpecialLevelPackManager::getLevelPackManager(LevelPackSelection::Story));
}

// Hooks each level definition so that the level made from it is marked as belonging to this pack.
// The hooks run later, which is why they hold references and test them again before use.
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
            // A restart in the home becomes a transition to the same definition, with an ad if the
            // pack asks for one.
            instance.willInterceptRestart.set(*self, [self, definition] {
                if (self && GameManager::Instance)
                    GameManager::Instance->transitionToNextLevel(true, self->showAdWhenAdvancingLevel, definition.get(),
                                                                 nullptr);
            });
        });
    }
}

// Only the first definition is used, as the pack holds one level. Without a transition template
// the cover stays null and the change of level still goes ahead.
void HomeDecoLevelManager::loadLevel() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    if (definitions.empty() || !definitions[0]) {
        logError("The home pack has no level");
        return;
    }
    UICircleTransition* cover = nullptr;
    if (transitionTemplate) {
        // The provider sits on the cover's own object and looks for the girl only when asked,
        // because the home is not loaded yet at this point.
        cover = &instantiate(*transitionTemplate);
        cover->transitionOutFollowedTransformProvider =
            cover->object().addComponent<HomeDecoCharacterTransformProvider>();
    }
    gm->transitionToNextLevel(true, false, definitions[0].get(), cover);
}

// Reads a single saved flag, so it can answer outside the home, where the items themselves are not
// loaded.
bool HomeDecoLevelManager::isAllItemsPurchased() const { return PersistenceUtils::getBool(ALL_DONE_KEY, false); }

void HomeDecoLevelManager::handleAllItemsPurchaed() {
    PersistenceUtils::setBool(ALL_DONE_KEY, true);
    Preferences::save();
}

// With a step of 300, a balance of 299 clears the badge, 600 raises it, and 610 leaves it as it
// was. Once everything is bought it is cleared at any balance.
void HomeDecoLevelManager::handleCurrencyChanged() {
    int coins = CurrencyManager::balance();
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
    // The arrow is for a player who has bought nothing yet, and goes away after four seconds.
    if (!isAtLeastOneItemPurchased() && arrowHint) {
        arrowHint->setActive(true);
        start(doFadeOutArrow(4));
    }
    TernarySpecialLevelPackManager* story = HomeDecoLevelManager::storyPack();
    // The man and the corgi join once the story has passed index 4: at 4 they are hidden, at 5
    // they stay. Without a story pack they are hidden too.
    if (!story || story->currentLevelIndex <= 4) {
        if (man) man->object().setActive(false);
        if (corgi) corgi->object().setActive(false);
    }
}

Routine HomeDecoLevel::doFadeOutArrow(float delay) {
    co_await seconds(delay);
    setActive(arrowHint, false);
}

// Empty entries are skipped here and count as bought in areAllItemsPurchased. An empty list
// therefore gives false here and true there.
bool HomeDecoLevel::isAtLeastOneItemPurchased() const {
    return std::any_of(items.begin(), items.end(), [](const Ref<HomeDecoItem>& i) { return i && i->isPurchased(); });
}

bool HomeDecoLevel::areAllItemsPurchased() const {
    return std::all_of(items.begin(), items.end(), [](const Ref<HomeDecoItem>& i) { return !i || i->isPurchased(); });
}

// The item's flag must already be saved, since both checks below read it. When the last button on
// offer has been used, the canvas puts up the next block.
void HomeDecoLevel::handlePurchasedItem(HomeDecoItem& item) {
    start(doHandlePurchasedItem(item));
    if (canvas && canvas->areAllVisibleItemsPurchased()) canvas->createItemUis();
    if (areAllItemsPurchased() && HomeDecoLevelManager::Instance)
        HomeDecoLevelManager::Instance->handleAllItemsPurchaed();
}

// Takes a reference rather than a plain pointer because the item may be gone by the time the waits
// are over.
Routine HomeDecoLevel::doHandlePurchasedItem(Ref<HomeDecoItem> item) {
    co_await nextFrame();
    if (girl) {
        std::string clip = AnimationUtils::getCurrentAnimatorClipName(*girl);
        // Lower case lets a clip such as "SitIdle" match "sit". The character goes through
        // unsigned char because tolower is undefined for negative values.
        std::transform(clip.begin(), clip.end(), clip.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        girl->setTrigger(clip.find("sit") != std::string::npos ? "SitAndClap" : "Celebrate");
    }
    if (husky) husky->setTrigger("Bark");
    // The item's objects appear after a quarter of a second, so they are already in place when the
    // interaction starts.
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

// An item bought earlier shows its objects at once, without effect or cheer. The scale is stored
// here, before a wiggle can change it, because wiggle returns to it.
void HomeDecoItem::onFirstFrame() {
    level = TransformUtils::findParent<HomeDecoLevel>(&transform(), true);
    visibilityRenderer = pole ? TransformUtils::find<Renderer>(pole.get(), 5, false) : nullptr;
    if (isPurchased())
        handlePurchased();
    else
        for (auto& o : items) setActive(o, false);
    if (wiggledObject) wiggledObjectOriginalScale = wiggledObject->transform().localScale();
}

// The key is the prefix plus the id, so "sofa" is kept under "homedeco:sofa". Ids must be unique,
// or two items would share one flag, and changing an id loses the purchase.
bool HomeDecoItem::isPurchased() const { return PersistenceUtils::getBool(getKey(), false); }

// The time is not saved, so an item bought in an earlier run gives false.
bool HomeDecoItem::wasPurchasedJustNow() const {
    return purchaseTimestamp != 0 && Clock::time() - purchaseTimestamp < 1;
}

void HomeDecoItem::setPoleActive(bool on) {
    if (pole) pole->object().setActive(on);
}

bool HomeDecoItem::isVisible() const { return visibilityRenderer && visibilityRenderer->isVisible(); }

void HomeDecoItem::handlePurchased() {
    setPoleActive(false);
    for (auto& o : items) setActive(o, true);
}

// Returns false and changes nothing when the coins fall short. Ownership is not tested here, so
// the caller has to do it first, as the buy button does; otherwise the price would be spent again.
// With 250 coins and a price of 100, the balance drops to 150.
bool HomeDecoItem::tryPurchase() {
    CurrencyController* coins = level ? level->currencyController.get() : nullptr;
    bool covered = coins ? coins->CanPurchase(price) : CurrencyManager::balance() >= price;
    if (!covered) return false;
    if (CurrencyManager::Instance) CurrencyManager::Instance->addCurrency(-price);
    purchase();
    return true;
}

// Expects the price to be paid already. The flag is saved before the level is told, because the
// level's checks read it.
void HomeDecoItem::purchase() {
    purchaseTimestamp = Clock::time();
    // A yaw of 0 means the item has no preferred view, and the camera stays where it is.
    if (yawToFaceItem != 0)
        if (FramingCamera* framing = FramingCamera::onMainCamera()) framing->Yaw = yawToFaceItem;
    PersistenceUtils::setBool(getKey(), true);
    Preferences::save();
    if (level && level->purchaseEffectTemplate && pole) {
        const Object& effect = *level->purchaseEffectTemplate;
        // The effect becomes a child of the item at the pole's position, then gets the template's
        // own local scale and rotation back in place of the identity passed here.
        Object& copy = instantiate(effect, pole->position(), Quat::identity(), &transform());
        copy.transform().setLocalScale(effect.transform().localScale());
        copy.transform().setLocalRotation(effect.transform().localRotation());
    }
    start(doHandlePurchase(0.25f));
    if (level) level->handlePurchasedItem(*this);
    PlayWoohoo& cheer = object().addComponent<PlayWoohoo>();
    static constexpr PlayWoohoo::WoohooSound voices[] = {
        PlayWoohoo::WoohooSound::Female1, PlayWoohoo::WoohooSound::Female2, PlayWoohoo::WoohooSound::Female3};
    // The index has to stay within 0 to 2, so this relies on getRange leaving out its upper bound.
    cheer.voice = voices[RandomUtils::getRange(0, 3)];
    if (HomeDecoLevelManager::Instance) HomeDecoLevelManager::Instance->clearExclamationMark();
}

Routine HomeDecoItem::doHandlePurchase(float delay) {
    co_await seconds(delay);
    handlePurchased();
    wiggle();
}

// Starts from the stored scale and not the current one, so wiggles in quick succession do not add
// up. A scale of 2 jumps to 3 and springs back to 2 within a second.
void HomeDecoItem::wiggle() {
    if (!wiggledObject) return;
    Transform& t = wiggledObject->transform();
    t.setLocalScale(wiggledObjectOriginalScale * 1.5f);
    Tweens::scale(t, wiggledObjectOriginalScale, 1).ease(Ease::OutElastic);
}

// True only when the interaction was switched on, which callers use to decide whether to wiggle.
// After one at 10 seconds, a try at 11.5 is refused and one at 11.6 goes through.
bool HomeDecoItem::interact() {
    if (!interaction) return false;
    float now = Clock::time();
    if (lastInteractionTimestamp != 0 && now - lastInteractionTimestamp <= 1.5f) return false;
    lastInteractionTimestamp = now;
    interaction->setActive(true);
    return true;
}

// ---- The home button ----

bool HomeDecoButton::canShowStory() {
    TernarySpecialLevelPackManager* story = HomeDecoLevelManager::storyPack();
    if (!story) return false;
    FeatureFlags* flags = FeatureFlags::Instance.get();
    // While the flag is off, the button waits for the story's last level. Reaching it turns the
    // flag on and saves it, so this wait is not repeated.
    if (flags && !flags->showHomeDeco) {
        if (!story->isLastLevel()) return false;
        flags->showHomeDeco = true;
        flags->saveState();
    }
    if (!StoryButton::canShowStory()) return false;
    if (story->currentLevelIndex <= 1) return false;
    // At index 2 the button also stays away while a level of the story pack is being played.
    if (story->currentLevelIndex == 2) {
        GameManager* gm = GameManager::Instance.get();
        if (gm && gm->level && gm->level->specialLevelPackName == story->name) return false;
    }
    return true;
}

void HomeDecoButton::refreshExclamationMark() {
    TernarySpecialLevelPackManager* story = HomeDecoLevelManager::storyPack();
    HomeDecoLevelManager* home = HomeDecoLevelManager::Instance.get();
    // The pack's own mark is not enough: the story must be past index 3 and something must be left
    // to buy.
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
    // Opening the home answers the badge, so it is cleared before the level changes.
    home->clearExclamationMark();
    if (button) button->setInteractable(false);
    home->loadLevel();
}

// Gives null until the loaded level is a home with a girl. The root is tried as well, since the
// level script may sit on the level object itself.
Transform* HomeDecoCharacterTransformProvider::getTransform() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm || !gm->level) return nullptr;
    HomeDecoLevel* home = TransformUtils::find<HomeDecoLevel>(&gm->level->transform(), 0, false);
    if (!home) home = gm->level->object().getComponent<HomeDecoLevel>();
    return home && home->girl ? &home->girl->transform() : nullptr;
}

}  // namespace zel::game
