/*
 * Runs the level-complete screen from its first frame until a button leads on. openScreen()
 * advances the level index and settles whether coins, ads and the multiplier apply; the coin, ad
 * and promo routines then act on those flags, so it has to run before they read them. Most button
 * handlers go through `inputEnabled`, which is cleared once the player has chosen a way on.
 * Managers and template references are tested before use, so a scene that lacks some of them still
 * gets a working screen.
 */
#include "game/flow/screens/complete_ui.hpp"
#include "game/meta/story/story_pack.hpp"

#include "engine/canvas/button.hpp"
#include "engine/canvas/canvas_tweens.hpp"
#include "engine/canvas/image.hpp"
#include "engine/canvas/text.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/instantiate.hpp"
#include "game/common/util/utils.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/level/level_definition.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/screens/customisations.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/meta/currency/currency_manager.hpp"
#include "game/meta/homedeco/home_deco.hpp"
#include "game/meta/multipliers/currency_multipliers.hpp"
#include "game/meta/notifications/notifications.hpp"
#include "game/meta/packs/pack_kinds.hpp"
#include "game/meta/packs/special_level_pack_manager.hpp"
#include "game/meta/progression/unlock_progression.hpp"
#include "game/services/ads/ad_manager.hpp"

namespace zel::game {

void UIComplete::describe(TypeBuilder<UIComplete>& type) {
    type.field("currencyBadgeImage", &UIComplete::currencyBadgeImage)
        .field("currencyEffectImage", &UIComplete::currencyEffectImage)
        .field("currencyCountText", &UIComplete::currencyCountText)
        .field("currencyCount", &UIComplete::currencyCount)
        .field("titleText", &UIComplete::titleText)
        .field("showAdOnStart", &UIComplete::showAdOnStart)
        .field("allowShowingAdOnEnd", &UIComplete::allowShowingAdOnEnd)
        .field("allowAddingCurrency", &UIComplete::allowAddingCurrency)
        .runTimeField("wasShown", &UIComplete::wasShown);
}

// Changes only the number on display; the balance itself is kept by CurrencyManager. The count-up
// tween calls this for its steps.
void UIComplete::setCurrencyCount(int count) {
    currencyCount = count;
    if (currencyCountText) currencyCountText->setText(std::to_string(count));
}

Routine UIComplete::doAddCurrency() {
    wasShown = true;
    enabledTimestamp = Clock::time();
    fadeInAllImages(0.5f);
    // Read before the reward is added, so the screen starts from the old balance. With 120 coins
    // it shows 120, the balance becomes 170 at once, and a second later the display counts from
    // 120 to 170.
    if (CurrencyManager::Instance) setCurrencyCount(CurrencyManager::Instance->count);
    Level* level = GameManager::Instance ? GameManager::Instance->level.get() : nullptr;
    if (!allowAddingCurrency || (level && level->isSpecialLevel)) co_return;
    // Paid before the wait, so closing the screen during that second costs the player only the
    // animation.
    if (CurrencyManager::Instance) CurrencyManager::Instance->addCurrency(LEVEL_REWARD);
    co_await seconds(1);
    animateCurrencyInstances();
}

// The count-up lasts 1 s, as long as a coin's flight (0.25 s out plus 0.75 s to the badge), so the
// number settles as the coins land.
void UIComplete::animateCurrencyInstances() {
    std::function<int()> get = [this] { return currencyCount; };
    std::function<void(int)> set = [this](int v) { setCurrencyCount(v); };
    Tweens::to(this, get, set, currencyCount + LEVEL_REWARD, 1);
    for (int i = 0; i < FLYING_COINS; ++i) animateCurrencyInstance();
}

void UIComplete::animateCurrencyInstance() {
    if (!currencyEffectImage) return;
    RectTransform& original = *currencyEffectImage;
    // Each coin gets its own scatter offset. From a start of (100, 50), offsets of -200 and 80
    // send it to (-100, 130) before it turns towards the badge.
    float dx = RandomUtils::getRange(-250.0f, 250.0f);
    float dy = RandomUtils::getRange(-250.0f, 250.0f);
    Object& coin = instantiate(original.object(), original.position(), Quat::identity(), original.parent());
    // The copied original is kept inactive, so the copy has to be switched on.
    coin.setActive(true);
    float scale = RandomUtils::getRange(0.75f, 1.25f);
    coin.transform().setLocalScale(coin.transform().localScale() * scale);
    if (auto* image = coin.getComponent<Image>()) CanvasTweens::fade(*image, 1, 0.25f);
    // Taken from the original, which shares its place and parent with the new coin. Without a
    // badge the coin flies back here.
    Vec3 start = original.localPosition();
    // The badge's place as seen from the coins' own layer: the same as its local position when the two are
    // siblings, and still the badge when the coins fly in a layer of their own (moved or scaled).
    Vec3 badge = start;
    if (currencyBadgeImage) {
        Transform* layer = original.parent();
        badge = layer ? layer->inverseTransformPoint(currencyBadgeImage->position()) : currencyBadgeImage->position();
        // Keeps the coin at its own depth, so only x and y follow the badge.
        badge.z = start.z;
    }
    // Held as a Ref and tested in the callback, since the coin may already be gone when the
    // sequence ends.
    Ref<Object> flying = &coin;
    Tweens::sequence(*this)
        .append(Tweens::localMove(coin.transform(), {start.x + dx, start.y + dy, start.z}, 0.25f).ease(Ease::OutCubic))
        .append(Tweens::localMove(coin.transform(), badge, 0.75f).ease(Ease::InOutSine))
        .appendCallback(*this, [flying] {
            if (flying) destroy(*flying);
        });
}

void BlendShapeCompleteUI::describe(TypeBuilder<BlendShapeCompleteUI>& type) {
    type.field("currencyMultiplier", &BlendShapeCompleteUI::currencyMultiplier)
        .field("storeButton", &BlendShapeCompleteUI::storeButton)
        .field("storyButton", &BlendShapeCompleteUI::storyButton)
        .field("homeDecoButton", &BlendShapeCompleteUI::homeDecoButton)
        .field("continueButton", &BlendShapeCompleteUI::continueButton)
        .field("claimButton", &BlendShapeCompleteUI::claimButton)
        .field("replayButton", &BlendShapeCompleteUI::replayButton)
        .field("exitButtonPanel", &BlendShapeCompleteUI::exitButtonPanel)
        .field("allowShowCrossPromo", &BlendShapeCompleteUI::allowShowCrossPromo)
        .field("currencyPanel", &BlendShapeCompleteUI::currencyPanel)
        .field("levelIndexIncremented", &BlendShapeCompleteUI::levelIndexIncremented)
        .operation("handleAdvanceLevelClick", &BlendShapeCompleteUI::handleAdvanceLevelClick)
        .operation("handleClaimUnlockableLevelClick", &BlendShapeCompleteUI::handleClaimUnlockableLevelClick)
        .operation("handleRestartGameAfterSuccessClick", &BlendShapeCompleteUI::handleRestartGameAfterSuccessClick)
        .operation("handleExitClick", &BlendShapeCompleteUI::handleExitClick)
        .operation("handleStoryClick", &BlendShapeCompleteUI::handleStoryClick)
        .operation("handleHomeDecoClick", &BlendShapeCompleteUI::handleHomeDecoClick)
        .operation("setCrossPromoVisible", &BlendShapeCompleteUI::setCrossPromoVisible);
}

namespace {
// Templates may leave out buttons, so an unset reference is skipped here and in destroyButton().
void setActive(const Ref<Button>& button, bool active) {
    if (button) button->object().setActive(active);
}
void destroyButton(const Ref<Button>& button) {
    if (button) destroy(button->object());
}
}  // namespace

// openScreen() may clear `allowAddingCurrency`, so it comes before the coin routine. The promo
// routine can start first because it waits 1.5 s before it reads any state.
void BlendShapeCompleteUI::onFirstFrame() {
    start(doShowCrossPromo());
    openScreen();
    start(doAddCurrency());
}

namespace {
// Expects the index after openScreen() has moved it on. The offer starts at index 4, or at 14 when
// it is held back until after the story; without feature flags there is none.
bool shouldOfferMultiplier(int levelIndex) {
    FeatureFlags* flags = FeatureFlags::Instance.get();
    return flags && flags->currencyMultiplier && levelIndex > 3 &&
           (!flags->showCurrencyMultiplierAfterStory || levelIndex > 13);
}
}  // namespace

// Later steps override earlier ones here: the defaults for the buttons come first, then the
// level's customization, then the multiplier. Without a game manager nothing is changed and the
// template's settings stand.
void BlendShapeCompleteUI::openScreen() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    Ref<Level> level = gm->level;
    // Read ahead of incrementLevelIndex(), because the flag speaks of the time since the last
    // increment and that call makes a new one.
    bool wasStepBack = gm->wasLevelIndexDecrementedSinceLastIncrement;
    bool incremented = gm->incrementLevelIndex();
    levelIndexIncremented = incremented;
    bool noCoins = wasStepBack;
    if (incremented && TavrolinAdManager::Instance)
        TavrolinAdManager::Instance->requireAdWhenNavigatingToNextLevel = true;
    if (incremented && FeatureFlags::Instance && FeatureFlags::Instance->vipForRv) {
        // The next level opens with a rewarded ad of its own: no interstitial on top of it.
        auto* next = dynamic_cast<SpecialLevelDefinition*>(gm->getLevelDefinition(nullptr, -1));
        if (next && next->requiresRvAtStart && !next->shouldLevelBeSkipped()) {
            if (TavrolinAdManager::Instance) TavrolinAdManager::Instance->requireAdWhenNavigatingToNextLevel = false;
            showAdOnStart = false;
            allowShowingAdOnEnd = false;
            noCoins = false;
        }
    }
    // Coins are tied to moving forward: a completion that leaves the index where it was pays
    // nothing.
    if (!incremented) allowAddingCurrency = false;
    if (FeatureFlags::Instance && !FeatureFlags::Instance->showReplayButton) setActive(replayButton, false);
    if (noCoins) allowAddingCurrency = false;
    if (exitButtonPanel) exitButtonPanel->setActive(false);
    setActive(continueButton, true);
    setActive(claimButton, false);

    Callback<> destroyHook = level ? level->willInterceptDestroy : nullptr;
    // Looked up by the completed level's own index, since the manager's index now points past it.
    LevelDefinition* entry = level && gm->levels ? gm->levels->getLevelDefinition(level->levelIndex) : nullptr;
    // These levels lose the side buttons altogether. They are destroyed rather than hidden, so
    // code further down cannot switch them back on.
    if (destroyHook || (entry && entry->getComponent<SpecialAdProgressionItemLevel>())) {
        destroyButton(storeButton);
        destroyButton(storyButton);
        destroyButton(homeDecoButton);
    }
    // Tested only now because the rewarded-ad case above may have cleared it.
    if (showAdOnStart) start(doShowAd());
    auto* customization = level ? level->object().getComponent<CompletionUICustomization>() : nullptr;
    // Runs after the default buttons are set, so its changes win over them. It receives the whole
    // screen, so a change to `allowAddingCurrency` would also count in the multiplier test below.
    if (customization && customization->enabled()) customization->customize(*this);
    // The multiplier needs coins to multiply, so it is offered only when this completion pays.
    if (!destroyHook && allowAddingCurrency && shouldOfferMultiplier(gm->levelIndex)) {
        // The bar owns the way on from here.
        setActive(continueButton, false);
        setActive(claimButton, false);
        if (currencyMultiplier) currencyMultiplier->object().setActive(true);
    }
    // Copied first: the callback may unload the level that holds it.
    Callback<> completeHook = level ? level->willInterceptComplete : nullptr;
    if (completeHook) {
        // A callback that throws is logged, and the ad registration and the notification below
        // still happen.
        try {
            completeHook();
        } catch (const std::exception& e) {
            Log::write(LogLevel::Error, e.what(), object().path());
        }
    }
    if (TavrolinAdManager::Instance) TavrolinAdManager::Instance->registerTriggerAdOnNoTouch(true);
    if (!destroyHook) start(issueContextualNotification());
}

// The shared way on to the next level. Input is closed first, so a second press finds
// `inputEnabled` false and is ignored. The last argument is true only if the screen did not open
// with an ad and an ad at the end is still allowed, which keeps one completion from asking for
// both.
void BlendShapeCompleteUI::advance() {
    inputEnabled = false;
    if (GameManager::Instance)
        GameManager::Instance->handleAdvanceLevel(true, false, true, !showAdOnStart && allowShowingAdOnEnd);
}

// Also refuses a press that comes right after the screen was enabled, such as a tap meant for the
// level. The claim handler checks `inputEnabled` alone.
void BlendShapeCompleteUI::handleAdvanceLevelClick() {
    if (canAdvance()) advance();
}

void BlendShapeCompleteUI::handleClaimUnlockableLevelClick() {
    if (inputEnabled) advance();
}

void BlendShapeCompleteUI::handleRestartGameAfterSuccessClick() {
    if (!inputEnabled) return;
    // Takes back this screen's own step so that the completed level is played again: if opening
    // moved the index from 7 to 8, it returns to 7. Without such a step, a decrement would land
    // one level too early.
    if (levelIndexIncremented && GameManager::Instance) GameManager::Instance->decrementLevelIndex();
    UIManager::handleRestartGameAfterSuccessClick();
}

void BlendShapeCompleteUI::handleExitClick() {
    // Once, like every other button: a second tap would start a second reload.
    if (!inputEnabled) return;
    inputEnabled = false;
    if (GameManager::Instance) GameManager::Instance->transitionToNextLevel(true, true, nullptr, nullptr);
}

void BlendShapeCompleteUI::handleStoryClick() {
    if (!inputEnabled) return;
    // A missing story mode still leaves the player a way on. advance() closes input itself, so
    // this branch returns without doing so.
    if (!LoveStoryLevelPackManager::Instance) {
        Log::write(LogLevel::Warning, "There is no story to open; going on to the next level", object().path());
        advance();
        return;
    }
    inputEnabled = false;
    LoveStoryLevelPackManager::Instance->loadLatestLevel(false);
}

void BlendShapeCompleteUI::handleHomeDecoClick() {
    if (!inputEnabled) return;
    if (HomeDecoLevelManager* home = HomeDecoLevelManager::Instance.get()) {
        // The screen leads on once: the home opens and the screen takes no more presses.
        inputEnabled = false;
        home->clearExclamationMark();
        home->loadLevel();
        return;
    }
    Log::write(LogLevel::Warning, "There is no home to open; going on to the next level", object().path());
    advance();
}

// Exceptions stop here because onDisable() and hideAndDestroy() call this while the screen is
// being taken down, and that must run to its end.
void BlendShapeCompleteUI::setCrossPromoVisible(bool visible) {
    try {
        if (GameManager::Instance && GameManager::Instance->crossPromo)
            GameManager::Instance->crossPromo->setActive(visible);
    } catch (const std::exception& e) {
        Log::write(LogLevel::Error, e.what(), object().path());
    }
}

void BlendShapeCompleteUI::hideAndDestroy() {
    // Cleared first, because doShowCrossPromo() may still be in its wait and would otherwise bring
    // the promo back while the screen is leaving.
    allowShowCrossPromo = false;
    setCrossPromoVisible(false);
    UIManager::hideAndDestroy(0.4f);
}

Routine BlendShapeCompleteUI::doShowAd() {
    // Puts the ad call off until openScreen() has finished its remaining steps, including the
    // level's completion callback. An error from the ads is logged and leaves the screen usable.
    co_await endOfFrame();
    try {
        if (TavrolinAdManager::Instance) TavrolinAdManager::Instance->handleLevelLoaded();
    } catch (const std::exception& e) {
        Log::write(LogLevel::Error, std::string("Error while showing ad after win ") + e.what(), object().path());
    }
}

Routine BlendShapeCompleteUI::doShowCrossPromo() {
    co_await seconds(1.5f);
    GameManager* gm = GameManager::Instance.get();
    // Everything is checked after the wait, not before: within 1.5 s the player may have pressed a
    // button, the screen may have begun to close or the level may have been unloaded.
    if (!inputEnabled || !allowShowCrossPromo || !gm || !gm->level || gm->level->isSpecialLevel) co_return;
    if (TavrolinAdManager::Instance && TavrolinAdManager::Instance->isGameJustStarted()) co_return;
    setCrossPromoVisible(true);
    if (titleText) CanvasTweens::fade(*titleText, 0, 1);
}

namespace {
// A missing definition and one without a notification both give an empty string, which the caller
// takes as nothing to send.
std::string notificationTextOf(LevelDefinition* definition) {
    auto* notification = definition ? definition->getComponent<ContextualNotification>() : nullptr;
    return notification ? notification->getTextWithEmojis() : std::string();
}
}  // namespace

Routine BlendShapeCompleteUI::issueContextualNotification() {
    co_await nextFrame();
    GameManager* gm = GameManager::Instance.get();
    FeatureFlags* flags = FeatureFlags::Instance.get();
    if (!gm || !flags || !flags->notifications) co_return;
    LevelDefinition* next = gm->getLevelDefinition(nullptr, -1);
    if (!next || !next->getComponent<ContextualNotification>()) co_return;
    std::string text = notificationTextOf(next);
    // Without a first text nothing is sent, even if the level after has one. Looped levels send
    // nothing either.
    if (!NotificationManager::Instance || text.empty() || gm->isLevelsLooped()) co_return;
    std::string secondary;
    if (flags->doubleNotification) {
        try {
            LevelDefinitionList* levels = gm->getLevels();
            // The manager's index already stands on the next level, so the step from there gives
            // the one after it. With no level list the count passed is 0.
            int after = GameManager::nextLevelIndex(gm->levelIndex, levels ? levels->getLevelCount() : 0);
            secondary = notificationTextOf(gm->getLevelDefinitionForIndex(after));
        } catch (const std::exception& e) {
            Log::write(LogLevel::Error, e.what(), object().path());
            // A failure here costs only the second text; the first is still handed over.
            secondary.clear();
        }
    }
    NotificationManager::Instance->issueContextualNotification(text, secondary);
}

}  // namespace zel::game
