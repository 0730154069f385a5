/*
 * Runs the coin offers at a level's end: a bar with a sweeping arrow and a dial with a swinging
 * needle, whose position picks the multiplier for the coins an ad pays, plus two turning wheels.
 * On both offers a claim stops the sweep and asks for the ad; its grant pays the coins and then
 * calls advance, which flies coins, counts the panel up and starts the delayed step to the next
 * level. Paying must come before advance, because the count-up reads the raised balance. While an
 * ad is asked for, inputEnabled holds presses back, and advanced lets each offer move on once.
 */
#include "game/meta/multipliers/currency_multipliers.hpp"

#include "engine/canvas/button.hpp"
#include "engine/canvas/canvas_tweens.hpp"
#include "engine/canvas/rect_transform.hpp"
#include "engine/canvas/text.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/object.hpp"
#include "game/common/search/transform_extensions.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/progress/other_progress.hpp"
#include "game/flow/screens/complete_ui.hpp"
#include "game/flow/screens/transitions.hpp"
#include "game/flow/steps/level_completion_cut_scene.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/meta/currency/currency_manager.hpp"
#include "game/services/ads/ad_manager.hpp"
#include "game/services/audio/sound_components.hpp"
#include "game/variants/runners/bonus_runner_level.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace zel::game {

namespace {

/// Pays coins an ad has earned. It runs on the ad manager, so that the coins arrive even when the offer's
/// screen or level is gone by the time the ad ends.
void payCoins(int amount) {
    if (CurrencyManager::Instance) CurrencyManager::Instance->addCurrency(amount);
}

/// Asks for the rewarded ad that multiplies the coins. Its grant pays `amount` even once the screen is gone, and
/// moves the screen on while it is there; closing without a reward hands the screen back to the player.
template <class Screen>
void askForMultipliedCoins(Screen& screen, int amount) {
    // Without an ad manager the offer behaves as if the ad had been closed: input comes back and
    // the wait starts again.
    TavrolinAdManager* ads = TavrolinAdManager::Instance.get();
    if (!ads) return screen.handleRewardClosed();
    Ref<Screen> self = &screen;
    // The amount is copied in when the ad is asked for, so the grant pays that sum whatever the
    // screen shows later.
    auto granted = [self, amount] {
        payCoins(amount);
        if (self) self->advance(amount, 2);
    };
    auto closed = [self] {
        if (self) self->handleRewardClosed();
    };
    Transform* origin = screen.claimButton ? &screen.claimButton->transform() : nullptr;
    // The grant is bound to the ad manager and the close to the screen: the first has work to do
    // without the screen, the second has none.
    ads->showRewardAd(RewardAdPlacement::GemMiniGame, Callback<>(*ads, granted), Callback<>(screen, closed), origin);
}

bool adOnScreen() { return TavrolinAdManager::Instance && TavrolinAdManager::Instance->isAdCurrentlyDisplayed; }

// Does nothing if the animation or either end is missing. The duration is written into the
// animation itself and stays there for later flights.
void flyCoins(CurrencyAnimation* animation, Button* from, CurrencyPanel* to, int count, float duration) {
    if (!animation || !from || !to) return;
    animation->duration = duration;
    animation->animateCurrency(from->transform(), to->transform(), count);
}

// Counts from the balance before the payment to the one after it, so the coins must already be in
// the manager. With 250 there after a payment of 50 it runs from 200 to 250; without a manager it
// runs from 0 to `added`.
void countUp(CurrencyPanel* panel, float duration, int added) {
    if (!panel) return;
    int to = CurrencyManager::Instance ? CurrencyManager::Instance->count : added;
    // The panel's periodic refresh would otherwise write over the running count. It is not
    // switched on again here.
    panel->updatePeriodically = false;
    panel->animateCount(duration, to - added, to);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// The bar

void CurrencyMultiplier::describe(TypeBuilder<CurrencyMultiplier>& type) {
    type.field("arrow", &CurrencyMultiplier::arrow)
        .field("currencyAnimation", &CurrencyMultiplier::currencyAnimation)
        .runTimeField("ui", &CurrencyMultiplier::ui)
        .field("claimButton", &CurrencyMultiplier::claimButton)
        .field("noThanksButton", &CurrencyMultiplier::noThanksButton)
        .runTimeField("claimButtonText", &CurrencyMultiplier::claimButtonText)
        .field("claimWord", &CurrencyMultiplier::claimWord)
        .runTimeField("inputEnabled", &CurrencyMultiplier::inputEnabled)
        .field("multiplierTexts", &CurrencyMultiplier::multiplierTexts)
        .runTimeField("currentMulitplierIndex", &CurrencyMultiplier::currentMulitplierIndex)
        .field("offset4x", &CurrencyMultiplier::offset4x)
        .field("offset3x", &CurrencyMultiplier::offset3x)
        .field("offset2x", &CurrencyMultiplier::offset2x)
        .runTimeField("advanced", &CurrencyMultiplier::advanced)
        .field("defaultCurrencyAmountForLevelCompletion", &CurrencyMultiplier::defaultCurrencyAmountForLevelCompletion)
        .field("progressProvider", &CurrencyMultiplier::progressProvider)
        .field("title", &CurrencyMultiplier::title)
        .field("objectsToMoveUp", &CurrencyMultiplier::objectsToMoveUp)
        .field("clinkSound", &CurrencyMultiplier::clinkSound)
        .runTimeField("addedCurrency", &CurrencyMultiplier::addedCurrency)
        .operation("handleClaimMultiplierClick", &CurrencyMultiplier::handleClaimMultiplierClick)
        .operation("handleNoThanksClick", &CurrencyMultiplier::handleNoThanksClick)
        .operation("getCurrentMultiplier", &CurrencyMultiplier::getCurrentMultiplier)
        .operation("updateTexts", &CurrencyMultiplier::updateTexts)
        .operationWith<std::string>("setClaimWord",
                                    [](CurrencyMultiplier& m, const std::string& word) { m.setClaimWord(word); })
        .operation("handleRewardGranted", &CurrencyMultiplier::handleRewardGranted)
        .operation("handleRewardClosed", &CurrencyMultiplier::handleRewardClosed);
}

namespace {
// Shifts from where the rect stands now, so a second call on the same rect would add a second
// shift.
void moveUp(const Ref<RectTransform>& rect, float by) {
    if (!rect) return;
    Vec2 at = rect->anchoredPosition();
    rect->setAnchoredPosition({at.x, at.y + by});
}
}  // namespace

void CurrencyMultiplier::onCreate() {
    ui = TransformUtils::findParent<BlendShapeCompleteUI>(&transform(), true);
    if (claimButton) claimButtonText = TransformUtils::find<Text>(&claimButton->transform(), 5, false);
    if (arrow) {
        auto* own = dynamic_cast<RectTransform*>(&transform());
        // The arrow covers 90% of the bar's width, half of it to each side: a bar 600 wide gives
        // 0.9 * 600 / 2 = 270. Without a RectTransform the width counts as 0 and the arrow stays
        // in the middle.
        float half = 0.9f * (own ? own->rect().width : 0) / 2;
        Sequence sweep = Tweens::sequence(*this);
        // Four legs of a second each, from the middle to the right, back, to the left and back, so
        // a loop ends where the next one begins. The easing makes the arrow slowest at the ends
        // and fastest through the middle, where the highest multiplier lies.
        sweep.append(CanvasTweens::anchorMoveAxis(*arrow, 0, half, 1).ease(Ease::OutSine))
            .append(CanvasTweens::anchorMoveAxis(*arrow, 0, 0, 1).ease(Ease::InSine))
            .append(CanvasTweens::anchorMoveAxis(*arrow, 0, -half, 1).ease(Ease::OutSine))
            .append(CanvasTweens::anchorMoveAxis(*arrow, 0, 0, 1).ease(Ease::InSine));
        sweep.loops(-1);
        // Kept so that a claim can stop the sweep.
        arrowTween = sweep;
    }
    for (auto& rect : objectsToMoveUp) moveUp(rect, 100);
    moveUp(title, 50);
}

// Turns the arrow's distance from the middle into one of seven zones: 0 is the middle, 1 to 3 run
// outward on the right, 4 to 6 on the left. With offsets of 50, 120 and 200, x = 90 gives 1, x =
// -90 gives 4 and x = -250 gives 6. The offsets must grow from offset4x to offset2x, and a
// position exactly on a limit belongs to the inner zone.
int CurrencyMultiplier::zoneOf(float x, float offset4x, float offset3x, float offset2x) {
    float a = std::abs(x);
    if (a <= offset4x) return 0;
    int side = x > 0 ? 0 : 3;
    if (a <= offset3x) return 1 + side;
    if (a <= offset2x) return 2 + side;
    return 3 + side;
}

void CurrencyMultiplier::onUpdate() {
    if (!arrow) return;
    int zone = zoneOf(arrow->anchoredPosition().x, offset4x, offset3x, offset2x);
    // Only a change of zone goes further, so the clink and the new label come once per crossing
    // and not every frame.
    if (zone == currentMulitplierIndex) return;
    currentMulitplierIndex = zone;
    // An ad on the screen silences the clink, but the zone and the texts still follow the arrow.
    if (clinkSound && !adOnScreen()) clinkSound->playSound();
    updateTexts();
}

int CurrencyMultiplier::getCurrentMultiplier() const {
    // Indexed by zoneOf's result. Each offset is the inner edge of the multiplier in its name:
    // inside offset4x the arrow earns 5, beyond it 4, beyond offset3x 3 and beyond offset2x 2. An
    // index outside the table earns 1.
    static constexpr int kByZone[7] = {5, 4, 3, 2, 4, 3, 2};
    if (currentMulitplierIndex < 0 || currentMulitplierIndex > 6) return 1;
    return kByZone[currentMulitplierIndex];
}

void CurrencyMultiplier::updateTexts() {
    for (size_t i = 0; i < multiplierTexts.size(); ++i) {
        if (!multiplierTexts[i]) continue;
        // The position in the list is compared with the zone, so multiplierTexts must be in
        // zoneOf's order: the middle, the right side outward, then the left side outward. The
        // other texts fade to half.
        bool current = int(i) == currentMulitplierIndex;
        multiplierTexts[i]->color = Color(1, 1, 1, current ? 1.0f : 0.5f);
    }
    if (claimButtonText)
        claimButtonText->setText(claimWord + "\n" +
                                 std::to_string(getCurrentMultiplier() * defaultCurrencyAmountForLevelCompletion));
}

void CurrencyMultiplier::setClaimWord(const std::string& word) {
    if (word.empty() || word == claimWord) return;
    claimWord = word;
    // Only once the arrow has left the middle does the label show the zone's amount; until then it keeps its own.
    if (claimButtonText) {
        const std::string& shown = claimButtonText->text();
        size_t line = shown.find('\n');
        // Replaces only what stands before the first line break: "Claim\n100" with the word "Get"
        // becomes "Get\n100", and a label of one line becomes the word alone. The new string is
        // complete before setText runs, as `shown` may refer to the label's own text.
        claimButtonText->setText(word + (line == std::string::npos ? std::string() : shown.substr(line)));
    }
}

void CurrencyMultiplier::handleClaimMultiplierClick() {
    if (!inputEnabled || advanced || !ui || !ui->canAdvance()) return;
    // Switched off before the ad is asked for: its closed callback may come back inside the call.
    inputEnabled = false;
    // The arrow is not set moving again after a closed ad, so a second claim earns the zone it
    // stopped in.
    arrowTween.kill();
    // A wait left over from an earlier closed ad would otherwise move the screen on while the new
    // ad is running.
    stop(pendingAdvance);
    askForMultipliedCoins(*this, getCurrentMultiplier() * defaultCurrencyAmountForLevelCompletion);
}

// Pays and moves on in one call. The payment does not look at `advanced`, so this must not be
// called on top of the grant in askForMultipliedCoins, which already does both.
void CurrencyMultiplier::handleRewardGranted() {
    int amount = getCurrentMultiplier() * defaultCurrencyAmountForLevelCompletion;
    payCoins(amount);
    advance(amount, 2);
}

void CurrencyMultiplier::handleRewardClosed() {
    // Input comes back even after a grant; `advanced` then still turns presses away.
    inputEnabled = true;
    // After a grant the screen is already on its way; its wait must not be pushed back.
    if (!advanced) restartTimer(3);
}

void CurrencyMultiplier::advance(int added, float duration) {
    // The first call wins, so the coins fly and the count runs only once.
    if (advanced) return;
    advanced = true;
    addedCurrency = added;
    // Everything but the flight is given 80% of the time: with a duration of 2 the coins get 2
    // seconds, while the progress, the count and the wait before the next level get 1.6.
    float d = duration * 0.8f;
    if (progressProvider) {
        // Held as a Ref because the tween may outlast the provider; the check inside then skips
        // the step.
        Ref<CustomValueProgressProvider> provider = progressProvider;
        Tweens::value(provider.get(), provider->progress, 0.0f, d, [provider](float v) {
            if (provider) provider->setProgress(v);
        }).ease(Ease::OutSine);
    }
    CurrencyPanel* panel = ui ? ui->currencyPanel.get() : nullptr;
    flyCoins(currencyAnimation.get(), claimButton.get(), panel, added, duration);
    countUp(panel, d, added);
    restartTimer(d);
}

void CurrencyMultiplier::handleNoThanksClick() {
    if (!inputEnabled || advanced || !ui || !ui->canAdvance()) return;
    inputEnabled = false;
    // Declining leaves at once, so a wait still running would ask to advance a second time.
    stop(pendingAdvance);
    UIUtils::disableButtons({noThanksButton.get()});
    ui->handleAdvanceLevelClick();
}

// Keeps a single wait alive: the old one is stopped first, so the latest delay counts. This is how
// the 1.6 seconds of advance replace the 3 of a closed ad.
void CurrencyMultiplier::restartTimer(float delay) {
    stop(pendingAdvance);
    pendingAdvance = start(clickPlayButtonAfterDelay(delay));
}

Routine CurrencyMultiplier::clickPlayButtonAfterDelay(float delay) {
    co_await seconds(delay);
    if (ui) ui->handleAdvanceLevelClick();
}

void CurrencyMultiplier::generate() {
    // Before onCreate has run, ui is still unset, so the parent is searched for here.
    BlendShapeCompleteUI* screen = ui ? ui.get() : TransformUtils::findParent<BlendShapeCompleteUI>(&transform(), true);
    CurrencyPanel* panel = screen ? screen->currencyPanel.get() : nullptr;
    // Flies 100 coins without paying any, and hands the animation its own duration so that it
    // stays unchanged.
    flyCoins(currencyAnimation.get(), noThanksButton.get(), panel, 100,
             currencyAnimation ? currencyAnimation->duration : 0);
}

// ---------------------------------------------------------------------------------------------------------------
// The dial

void RoundCurrencyMultiplier::describe(TypeBuilder<RoundCurrencyMultiplier>& type) {
    type.field("claimButton", &RoundCurrencyMultiplier::claimButton)
        .field("noThanksButton", &RoundCurrencyMultiplier::noThanksButton)
        .field("currencyAnimation", &RoundCurrencyMultiplier::currencyAnimation)
        .field("currencyPanel", &RoundCurrencyMultiplier::currencyPanel)
        .field("arrow", &RoundCurrencyMultiplier::arrow)
        .runTimeField("claimButtonTexts", &RoundCurrencyMultiplier::claimButtonTexts)
        .runTimeField("inputEnabled", &RoundCurrencyMultiplier::inputEnabled)
        .runTimeField("advanced", &RoundCurrencyMultiplier::advanced)
        .field("rotationPoints", &RoundCurrencyMultiplier::rotationPoints)
        .field("clinkSound", &RoundCurrencyMultiplier::clinkSound)
        .runTimeField("lastIndex", &RoundCurrencyMultiplier::lastIndex)
        .field("defaultCurrencyAmountForLevelCompletion",
               &RoundCurrencyMultiplier::defaultCurrencyAmountForLevelCompletion)
        .runTimeField("levelIndexIncremented", &RoundCurrencyMultiplier::levelIndexIncremented)
        .field("transitionOutSceneObject", &RoundCurrencyMultiplier::transitionOutSceneObject)
        .runTimeField("addedCurrency", &RoundCurrencyMultiplier::addedCurrency)
        .operation("handleClaimMultiplierClick", &RoundCurrencyMultiplier::handleClaimMultiplierClick)
        .operation("handleNoThanksClick", &RoundCurrencyMultiplier::handleNoThanksClick)
        .operation("getIndex", &RoundCurrencyMultiplier::getIndex)
        .operation("updateTexts", &RoundCurrencyMultiplier::updateTexts)
        .operation("playClinkSound", &RoundCurrencyMultiplier::playClinkSound)
        .operation("handleRewardGranted", &RoundCurrencyMultiplier::handleRewardGranted)
        .operation("handleRewardClosed", &RoundCurrencyMultiplier::handleRewardClosed);
}

void RoundCurrencyMultiplier::onFirstFrame() {
    Level* level = TransformExtensions::findLevelParent(transform());
    // With this switch on, a dial inside a level gives way to a completion cut scene. The return
    // matters: nothing below may run for the removed dial, neither the listeners nor the
    // completion event and the step of the level index.
    if (FeatureFlags::Instance && FeatureFlags::Instance->noMultiplierOnBonusLevels && level) {
        auto& completion = level->object().addComponent<LevelCompletionCutScene>();
        completion.delayBeforeCompletion = 0.5f;
        destroy(object());
        return;
    }
    if (rotationPoints.empty()) {
        Log::write(LogLevel::Error, "The dial has no rotation points: the needle stays where it is", object().path());
    } else if (arrow) {
        // The last point is the widest angle of the swing. With points 10, 25, 45 and 70 the
        // needle starts at -70, passes 0 to 70 and comes back in four seconds, so the loop joins
        // without a jump.
        float l = rotationPoints.back();
        arrow->setLocalEulerAngles(getRotationForProgress(-1));
        Sequence swing = Tweens::sequence(*this);
        swing.append(Tweens::localRotate(*arrow, {0, 0, 0}, 1).ease(Ease::OutSine))
            .append(Tweens::localRotate(*arrow, {0, 0, l}, 1).ease(Ease::InSine))
            .append(Tweens::localRotate(*arrow, {0, 0, 0}, 1).ease(Ease::OutSine))
            .append(Tweens::localRotate(*arrow, {0, 0, -l}, 1).ease(Ease::InSine));
        swing.loops(-1);
        arrowTween = swing;
    }
    claimButtonTexts.clear();
    if (claimButton) {
        std::vector<Text*> texts;
        TransformUtils::findAll<Text>(&claimButton->transform(), texts, 5, false);
        claimButtonTexts.assign(texts.begin(), texts.end());
        claimButton->onClick.addListener(*this, [this] { handleClaimMultiplierClick(); });
    }
    if (noThanksButton) noThanksButton->onClick.addListener(*this, [this] { handleNoThanksClick(); });
    if (GameManager* gm = GameManager::Instance.get()) {
        // The event is issued before the index moves on. Both happen as the dial starts, not when
        // the player leaves it.
        gm->issueLevelCompletedAnalyticsEvent();
        levelIndexIncremented = gm->incrementLevelIndex();
    }
    if (auto* bonus = TransformUtils::findParent<BonusRunnerLevel>(&transform(), true))
        bonus->incrementCompletedCount();
}

// Takes -1 to 1 over the full swing: with a last point of 70, -1 gives -70 degrees around z and
// 0.5 gives 35. Without points it gives 0.
Vec3 RoundCurrencyMultiplier::getRotationForProgress(float progress) const {
    return {0, 0, rotationPoints.empty() ? 0 : rotationPoints.back() * progress};
}

// Returns the first zone whose limit lies above the deviation, so the points must be in rising
// order. With 10, 25, 45 and 70, a deviation of 12 gives 1; exactly 10 also gives 1, since a limit
// belongs to the outer zone.
int RoundCurrencyMultiplier::indexForDeviation(float degrees, const std::vector<float>& points) {
    for (size_t i = 0; i < points.size(); ++i)
        if (degrees < points[i]) return int(i);
    return 0;
}

int RoundCurrencyMultiplier::getIndex() const {
    if (!arrow) return 0;
    // Folds the angle into a distance from zero that is the same on both sides: 350 and -10 both
    // become 10, as does 10 itself.
    float z = std::fmod(arrow->eulerAngles().z, 360.0f);
    if (z < 0) z += 360;
    float deviation = z == 0 ? 0 : std::min(z, 360 - z);
    return indexForDeviation(deviation, rotationPoints);
}

// Four zones have a multiplier of their own; a fifth rotation point would earn the plain amount.
float RoundCurrencyMultiplier::getMultiplierForIndex(int index) {
    switch (index) {
    case 0: return 5;
    case 1: return 4;
    case 2: return 3;
    case 3: return 2;
    default: return 1;
    }
}

void RoundCurrencyMultiplier::onUpdate() { updateTexts(); }

void RoundCurrencyMultiplier::updateTexts() {
    int zone = getIndex();
    if (zone == lastIndex) return;
    // Claims multiply by lastIndex and not by a fresh reading of the needle, so they ask for the
    // amount last put on the button.
    lastIndex = zone;
    playClinkSound();
    std::string amount =
        fmt::format("{}", getMultiplierForIndex(zone) * float(defaultCurrencyAmountForLevelCompletion));
    for (auto& text : claimButtonTexts)
        if (text) text->setText(amount);
}

void RoundCurrencyMultiplier::playClinkSound() {
    if (clinkSound && !adOnScreen()) clinkSound->playSound();
}

void RoundCurrencyMultiplier::handleClaimMultiplierClick() {
    if (!inputEnabled || advanced) return;
    inputEnabled = false;
    arrowTween.kill();
    // The wait begun by an earlier closed ad must not lead to the next level during this one.
    stop(pendingAdvance);
    askForMultipliedCoins(*this,
                          int(getMultiplierForIndex(lastIndex) * float(defaultCurrencyAmountForLevelCompletion)));
}

// Pays on each call, whether or not the dial has advanced; the grant in askForMultipliedCoins pays
// by itself and does not come through here.
void RoundCurrencyMultiplier::handleRewardGranted() {
    int amount = int(getMultiplierForIndex(lastIndex) * float(defaultCurrencyAmountForLevelCompletion));
    payCoins(amount);
    advance(amount, 2);
}

void RoundCurrencyMultiplier::handleRewardClosed() {
    inputEnabled = true;
    // Not final, so a new claim or a refusal can still replace this wait. After a grant the final
    // wait is already running and restartTimer ignores the call.
    restartTimer(3, false);
}

void RoundCurrencyMultiplier::advance(int added, float duration) {
    if (advanced) return;
    advanced = true;
    addedCurrency = added;
    // As on the bar, the count and the wait get 80% of the flight's time, 1.6 seconds of 2.
    float d = duration * 0.8f;
    flyCoins(currencyAnimation.get(), claimButton.get(), currencyPanel.get(), added, duration);
    countUp(currencyPanel.get(), d, added);
    restartTimer(d, true);
}

void RoundCurrencyMultiplier::handleNoThanksClick() {
    if (!inputEnabled || advanced) return;
    inputEnabled = false;
    UIUtils::disableButtons({noThanksButton.get()});
    // Needs no stop of its own, as restartTimer ends the earlier wait. Being final, this one
    // cannot be pushed back.
    restartTimer(0.75f, true);
}

void RoundCurrencyMultiplier::restartTimer(float delay, bool final) {
    if (leaving) return;
    stop(pendingAdvance);
    leaving = final;
    pendingAdvance = start(doClickPlayButtonAfterDelay(delay));
}

Routine RoundCurrencyMultiplier::doClickPlayButtonAfterDelay(float delay) {
    if (transitionOutSceneObject && !effectShown) {
        // Set before the attempt, so an effect that throws is not tried again by a later wait.
        effectShown = true;
        // An effect that fails is logged and left out; the wait below still runs and the level
        // still advances.
        try {
            WorldTransitionEffect* effect = WorldTransitionEffect::createEffectInstance(*transitionOutSceneObject);
            // Hides a second before the wait ends, but after one second at the latest: a wait of
            // 1.6 gives 0.6, a wait of 3 gives 1.
            if (effect) effect->hideWithDelay(std::min(1.0f, delay - 1));
        } catch (const std::exception& e) {
            Log::write(LogLevel::Error, e.what(), object().path());
        }
    }
    co_await seconds(delay);
    // Lets one finished wait through, so the level advances once per dial.
    if (levelAdvanced) co_return;
    levelAdvanced = true;
    if (GameManager* gm = GameManager::Instance.get()) gm->handleAdvanceLevel(true, false, false, true);
}

void RoundCurrencyMultiplier::generate() {
    // Shows the flight alone, with 100 coins and no payment, at the duration the animation already
    // has.
    flyCoins(currencyAnimation.get(), noThanksButton.get(), currencyPanel.get(), 100,
             currencyAnimation ? currencyAnimation->duration : 0);
}

// ---------------------------------------------------------------------------------------------------------------
// The wheel

void FortuneWheelUI::describe(TypeBuilder<FortuneWheelUI>& type) {
    type.field("wheelCircle", &FortuneWheelUI::wheelCircle)
        .operation("handleAdvanceLevelClick", &FortuneWheelUI::handleAdvanceLevelClick);
}

void FortuneWheelUI::onFirstFrame() {
    start(doSpin());
    UIManager::onFirstFrame();
}

Routine FortuneWheelUI::doSpin() {
    co_await seconds(0.25f);
    // The turn is added to the wheel's present angle: 1000 degrees is two full turns and 280 more.
    if (wheelCircle)
        Tweens::localRotate(*wheelCircle, {0, 0, 1000}, 2, RotateMode::FullAngle).relative().ease(Ease::OutCubic);
    // The tween is not waited for, so these 2.25 seconds cover its 2 and leave a quarter of a
    // second at rest. The screen leaves after 2.5 seconds in all, even without a wheel.
    co_await seconds(2.25f);
    handleAdvanceLevelClick();
}

void FortuneWheelUI::handleAdvanceLevelClick() {
    // doSpin's end comes through here as well, so with input off the wheel does not leave by
    // itself.
    if (!inputEnabled) return;
    UIManager::handleAdvanceLevelClick();
    hideAndDestroy();
}

void WheelController::describe(TypeBuilder<WheelController>& type) {
    type.field("rotateDirection", &WheelController::rotateDirection)
        .field("rotateSpeed", &WheelController::rotateSpeed)
        .field("isRotating", &WheelController::isRotating);
}

void WheelController::onUpdate() {
    if (!isRotating) return;
    Transform& t = transform();
    // Scaled by the frame time, so the speed does not depend on the frame rate: direction (0, 0,
    // 1) at speed 90 turns 1.8 in a frame of 0.02 seconds. The direction is not normalised, so its
    // length scales the speed too. Multiplying on the right turns the wheel about its own axes.
    t.setLocalRotation(t.localRotation() * Quat::euler(rotateDirection * (rotateSpeed * Clock::deltaTime())));
}

}  // namespace zel::game
