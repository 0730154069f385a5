/*
 * Reduces the device's touch list to one up or down state plus pixel deltas. Each update passes
 * the listed touches through handleTouch, which records positions and then publishes state changes
 * through setTouchDown and movement directly. Blocking is tested only when a touch begins.
 * TouchTimestampMonitor works on its own and reads the device list, so blocked touches count for
 * it too.
 */
#include "game/guide/touch/input_manager.hpp"

#include "engine/render/camera.hpp"
#include "engine/scene/clock.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/services/ads/ad_manager.hpp"
#include "game/services/ads/internet_required_ui.hpp"

namespace zel::game {

void InputManager::describe(TypeBuilder<InputManager>& type) {
    type.field("endTouch", &InputManager::endTouch)
        .field("startTouch", &InputManager::startTouch)
        .runTimeField("touchDown", &InputManager::touchDown)
        .field("inputEnabled", &InputManager::inputEnabled)
        .field("supportMultiTouch", &InputManager::supportMultiTouch)
        .operation("setTouchDown", &InputManager::setTouchDown)
        .operation("setInputEnabled", &InputManager::setInputEnabled);
}

void InputManager::onFirstFrame() {
    // The manager's setting replaces the one configured on this object; without a manager the
    // configured one stays.
    if (GameManager::Instance) supportMultiTouch = GameManager::Instance->supportMultiTouch;
}

void InputManager::setTouchDown(bool b) {
    if (b == touchDown) return;
    touchDown = b;
    touchToggleListeners.emit(b);
}

Vec2 InputManager::getTouchPositionRatio() const {
    IntVec2 size = Screen::size();
    // On a 1080 by 1920 screen, a touch at (540, 480) gives (0.5, 0.25).
    return {endTouch.x / float(size.x), endTouch.y / float(size.y)};
}

void InputManager::handleTouchInput() {
    // A copy: listeners may end the level, and the frame's list with it.
    std::vector<Touch> touches = Input::touches();
    for (const Touch& t : touches) {
        handleTouch(t.fingerId, t.position, t.phase);
        if (!supportMultiTouch) break;
    }
}

bool InputManager::isTouchDownBlocked() const {
    if (!inputEnabled) return true;
    FeatureFlags* flags = FeatureFlags::Instance.get();
    if (!flags || !flags->strictNoWifi || !flags->wifiRequired) return false;
    // The static flag is tested first, so the scene is searched only while the flag says the
    // screen is displayed.
    return InternetRequiredUI::isInternetRequiredUiDisplayed &&
           TransformUtils::findInScene<InternetRequiredUI>(3, false) != nullptr;
}

void InputManager::handleTouch(int, Vec2 position, TouchPhase phase) {
    if (phase == TouchPhase::Began) {
        if (isTouchDownBlocked()) return;
        // Both positions are written before the state goes out, since down listeners read them.
        startTouch = endTouch = position;
        setTouchDown(true);
    }
    // Also drops the moves and the end of a touch whose start was blocked; enabling input halfway
    // through does not revive it.
    if (!touchDown) return;
    if (phase == TouchPhase::Ended) {
        endTouch = position;
        setTouchDown(false);
    } else if (phase == TouchPhase::Moved) {
        Vec2 delta = position - endTouch;
        // Stored before the signal, because touch planes project endTouch and not the delta. The
        // threshold is on the squared length, so steps under 0.00001 pixels are not published.
        endTouch = position;
        if (delta.x * delta.x + delta.y * delta.y >= 1e-10f) touchMovementListeners.emit(delta);
    }
}

void TouchTimestampMonitor::describe(TypeBuilder<TouchTimestampMonitor>& type) {
    type.runTimeField("lastTouchTimestamp", &TouchTimestampMonitor::lastTouchTimestamp);
}

// Enabling counts as a touch, so idle time is measured from here and not from zero.
void TouchTimestampMonitor::onEnable() { lastTouchTimestamp = Clock::time(); }

void TouchTimestampMonitor::onUpdate() {
    if (!Input::touches().empty()) lastTouchTimestamp = Clock::time();
}

}  // namespace zel::game
