/*
 * Polls the touches every frame and turns them into camera movement or a tap on a bought home
 * item. handleTouch keeps one record per finger, whose end holds the last known position, so a
 * move is passed on as the difference from it. The number of touches then decides between turning
 * the view and zooming it. A finger that lifts quickly and close to where it landed casts a ray
 * into the scene instead.
 */
#include "game/meta/homedeco/home_camera_touch.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/clock.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/meta/homedeco/home_deco.hpp"
#include "game/scripting/camera/framing_camera.hpp"

#include <algorithm>
#include <limits>

namespace zel::game {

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

// Both cameras are looked up once. Without a framing camera the move methods change no view, while
// taps still work through the main camera.
void HomeDecoCameraTouchController::onFirstFrame() {
    camera = Camera::main();
    framingCamera = FramingCamera::onMainCamera();
    if (framingCamera) origianlHorizontalPadding = framingCamera->PaddingLeft;
}

// Multi-touch is a setting of the whole input system, so the previous value is kept here and put
// back in onDisable. Pinching needs it on.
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
    // Must come before setTouchDown, which copies this time as the moment of the press.
    info.timestamp = Clock::time();
    if (phase == TouchPhase::Began) {
        // With input off a new press is not recorded, so its later phases stop at the touchDown
        // test below. A finger that was already down carries on until it lifts.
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
        // A layerMask of -1 becomes 32 set bits, so the ray then tests every layer.
        lasthit = Physics::raycast(camera->screenPointToRay(info.end), hit, std::numeric_limits<float>::infinity(),
                                   LayerMask{std::uint32_t(layerMask)});
        if (!lasthit || !hit.collider) return;
        HomeDecoItem* item = TransformUtils::findParent<HomeDecoItem>(&hit.collider->transform(), true);
        // For one second after its purchase an item ignores taps, so a tap made while buying does
        // not also set off its interaction.
        if (!item || !item->isPurchased() || item->wasPurchasedJustNow()) return;
        if (item->interact()) item->wiggle();
        return;
    }
    if (phase == TouchPhase::Moved) {
        Vec2 delta = position - info.end;
        // The threshold is on the squared length, so moves shorter than 0.00001 are dropped. The
        // call comes before end is updated because the pinch needs the old position.
        if (delta.x * delta.x + delta.y * delta.y >= 1e-10f) handleTouchMoved(index, delta);
        // The list may have grown meanwhile: look the entry up again.
        touches[index].end = position;
    }
}

// One finger turns and tilts, two zoom, and three or more do nothing. A positive delta.y lowers
// the pitch when verticalScale is positive.
void HomeDecoCameraTouchController::handleTouchMoved(size_t index, Vec2 delta) {
    int count = Input::touchCount();
    if (count < 2) {
        moveYawBy(delta.x * horizontalScale);
        movePitchBy(-(delta.y * verticalScale));
        isZoomApplied = false;
    } else if (count == 2) {
        int other = getOtherTouchDown(index);
        // The second finger has no pressed record if, for instance, it landed while input was off.
        if (other < 0) return;
        // Only this finger's share of the pinch is measured; the other finger adds its own when
        // its touch is handled. Fingers 200 apart that spread to 210 give -10 times pinchScale,
        // which shrinks the paddings.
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

// The left padding decides for both sides: at 95 with a limit of 100, a step of 10 gives 105, so
// left and right are both set to 100. Up and down take half the step and are limited separately.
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

// Returns whether the state changed. Only a press stores the time, so wasTapped can measure how
// long the finger was held.
bool HomeDecoCameraTouchController::TouchInfo::setTouchDown(bool b) {
    if (touchDown == b) return false;
    touchDown = b;
    if (b) touchDownTimestamp = timestamp;
    return true;
}

// Compares only the first and last positions, so a finger that wanders off and comes back in time
// still counts as a tap.
bool HomeDecoCameraTouchController::TouchInfo::wasTapped() const {
    return timestamp - touchDownTimestamp < 0.5f && Vec2::distance(start, end) < 50;
}

Vec2 HomeDecoCameraTouchController::TouchInfo::getTouchPositionRatio() const {
    // The size is raised to at least 1 to avoid dividing by zero. An x of 540 on a screen 1080
    // wide gives 0.5.
    IntVec2 screen = Input::screenSize();
    return {end.x / float(std::max(screen.x, 1)), end.y / float(std::max(screen.y, 1))};
}

}  // namespace zel::game
