/*
 * Two checks lead to the same tryShow: a timer started on the first frame, which asks for an
 * untouched screen, and one started on each return to the app, which asks for a long enough
 * absence. Both measure against adDelayWhenNoTouch, and adShown, set by the first ad that shows,
 * closes both.
 */
#include "game/services/ads/no_touch_trigger.hpp"

#include "engine/input/input.hpp"
#include "engine/scene/clock.hpp"
#include "game/common/persistence/persistence_utils.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/services/ads/ad_manager.hpp"

#include <cmath>

namespace zel::game {

void TriggerAdOnNoTouch::describe(TypeBuilder<TriggerAdOnNoTouch>& type) {
    type.runTimeField("touched", &TriggerAdOnNoTouch::touched).field("adShown", &TriggerAdOnNoTouch::adShown);
}

void TriggerAdOnNoTouch::handleTouch(int, Vec2, int) { touched = true; }

std::int64_t TriggerAdOnNoTouch::getEpochSeconds() {
    // In 64 bits: seconds since 2001 pass the 32-bit limit in 2069.
    return std::int64_t(std::floor(Clock::localNow() - TimeUtils::secondsAtDate(2001, 1, 1)));
}

void TriggerAdOnNoTouch::onFirstFrame() {
    auto* flags = FeatureFlags::Instance.get();
    if (flags && !flags->triggerAdAppResume) start(doTimedCheck(flags->adDelayWhenNoTouch));
}

Routine TriggerAdOnNoTouch::doTimedCheck(float delay) {
    co_await seconds(delay);
    // Rewarded-ad locks do not hold this one back: only the resume check asks about them.
    if (!touched && !adShown) tryShow();
}

void TriggerAdOnNoTouch::onUpdate() {
    if (!Input::touches().empty()) touched = true;
}

void TriggerAdOnNoTouch::onAppPause(bool paused) {
    if (paused)
        pauseEpochSeconds = getEpochSeconds();
    else
        start(doResumeCheck());
}

Routine TriggerAdOnNoTouch::doResumeCheck() {
    co_await nextFrame();
    auto* flags = FeatureFlags::Instance.get();
    auto* manager = TavrolinAdManager::Instance.get();
    // A pause time of 0 means that no pause was recorded, so a resume without one ends here.
    if (!flags || !manager || pauseEpochSeconds <= 1 || adShown) co_return;
    // With a delay of 30 and a pause at 1000, a return at 1029 stops here and one at 1030 goes on.
    if (double(getEpochSeconds() - pauseEpochSeconds) < flags->adDelayWhenNoTouch) co_return;
    if (!manager->isLockedByRv()) tryShow();
}

bool TriggerAdOnNoTouch::tryShow() {
    auto* manager = TavrolinAdManager::Instance.get();
    // A refused ad leaves both marks alone, so a later resume can try again.
    if (!manager || !manager->showInterstitialAd(true)) return false;
    touched = adShown = true;
    return true;
}

}  // namespace zel::game
