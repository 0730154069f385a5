/*
 * Turns touch events from a plane into movement of a control point, and passes questions about
 * progress, easing and solving to an optional progress provider. Enabling looks up the plane and
 * the body before connecting to the plane's events; disabling disconnects and drops the hold. A
 * touch-down sets the held flag, moves then shift the control point by their deltas, and the
 * autocompleted flag shuts out further downs and moves. The provider is found on the first frame,
 * and until then each query gives a fixed fallback.
 */
#include "game/guide/points/guide_point.hpp"

#include "game/common/search/transform_extensions.hpp"

#include "engine/physics/rigidbody.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/flow/level/level_end.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/guide/points/progress_behaviors.hpp"
#include "game/guide/touch/touch_plane.hpp"
#include "game/services/audio/audio_manager.hpp"
#include "game/services/haptics/vibration_manager.hpp"

namespace zel::game {

void GuidePoint::describe(TypeBuilder<GuidePoint>& type) {
    type.field("touchPlane", &GuidePoint::touchPlane)
        .runTimeField("isTouchDown", &GuidePoint::isTouchDown)
        .runTimeField("isTouchPaused", &GuidePoint::isTouchPaused)
        .field("controlPoint", &GuidePoint::controlPoint)
        .field("controlPointRb", &GuidePoint::controlPointRb)
        .field("useRigidBodyWhenExissts", &GuidePoint::useRigidBodyWhenExissts)
        .field("allowGreenCircleHints", &GuidePoint::allowGreenCircleHints)
        .field("allowAutocomplete", &GuidePoint::allowAutocomplete)
        .runTimeField("autocompleted", &GuidePoint::autocompleted)
        .field("hideGuidePointSprite", &GuidePoint::hideGuidePointSprite)
        .field("makeKinematicWhenTouchLifted", &GuidePoint::makeKinematicWhenTouchLifted)
        .property(
            "initialized", [](const GuidePoint& g) { return g.initialized; },
            [](GuidePoint& g, bool on) { g.initialized = on; })
        .operation("makeEasy", &GuidePoint::makeEasy)
        .operation("cancelTouch", &GuidePoint::cancelTouch)
        .operation("setTouchPaused", &GuidePoint::setTouchPaused)
        .operation("autocompleteAfterShortDelay", &GuidePoint::autocompleteAfterShortDelay)
        .operation("setHideGuidePointSprite", &GuidePoint::setHideGuidePointSprite)
        .operation("setShowGuidePointSprite", &GuidePoint::setShowGuidePointSprite);
}

void GuidePoint::lookUpReferences() {
    touchPlane = TransformUtils::findParent<TouchPlane>(&transform(), true);
    // Cleared first, so a point without a control point, or with bodies switched off, ends up with
    // no body and is moved through its transform.
    controlPointRb = nullptr;
    if (useRigidBodyWhenExissts && controlPoint) controlPointRb = controlPoint->object().getComponent<Rigidbody>();
}

void GuidePoint::onFirstFrame() {
    lookUpReferences();
    start(doInitialize());
    progressBehaviorBehavior = TransformUtils::find<GuidePointProgressProviderBehavior>(&transform(), 2, false);
    if (progressBehaviorBehavior) progressBehaviorBehavior->guidePoint = this;
}

Routine GuidePoint::doInitialize() {
    // Subclasses settle their control points first; the circle waits for this.
    co_await nextFrame();
    co_await nextFrame();
    co_await endOfFrame();
    // Set two frames and an end of frame after the start. Other points leave this one out of
    // `anotherPointIsNearer` until then.
    initialized = true;
}

void GuidePoint::onEnable() {
    // The lookup has to come first, since `subscribe` does nothing without a plane.
    lookUpReferences();
    subscribe();
}

void GuidePoint::onDisable() {
    unsubscribe();
    // Once disconnected, the point would miss the touch-up and still count as held when enabled
    // again.
    isTouchDown = false;
}

void GuidePoint::subscribe() {
    if (!touchPlane) return;
    // Disconnecting first keeps a repeated call from handling each touch twice.
    unsubscribe();
    touchPlane->touchToggleListeners.connect(*this, [this](Vec3 p, bool down) { handleTouchToggled(p, down); });
    touchPlane->touchMovementListeners.connect(*this, [this](Vec3 p, Vec3 d) { handleTouchMoved(p, d); });
}

void GuidePoint::unsubscribe() {
    // The plane may be destroyed first when the level goes.
    if (!touchPlane) return;
    touchPlane->touchToggleListeners.disconnect(*this);
    touchPlane->touchMovementListeners.disconnect(*this);
}

void GuidePoint::handleTouchToggled(Vec3 p, bool down) {
    // Only downs are refused. A touch-up still gets through after autocompletion, so a point
    // solved in the middle of a drag is released and its body handed back.
    if (down && autocompleted) return;
    worldTouchPosition = p;
    isTouchDown = down;
    // Kinematic while HELD and handed back to physics when let go; content relies on it.
    if (controlPointRb && makeKinematicWhenTouchLifted) controlPointRb->setKinematic(down);
}

void GuidePoint::handleTouchMoved(Vec3, Vec3 d) {
    if (!isTouchDown || autocompleted || isTouchPaused || !controlPoint) return;
    // Deltas, not the touch point: the control point keeps its offset from the finger.
    Vec3 target = snapToBounds(controlPoint->position() + d, d);
    // With a body the move goes through physics; writing the transform is the fallback for points
    // without one.
    if (controlPointRb)
        controlPointRb->movePosition(target);
    else
        controlPoint->setPosition(target);
}

// The base passes both forms through the one-argument version, so a subclass that doesn't need the
// delta overrides only that one.
Vec3 GuidePoint::snapToBounds(Vec3 point, Vec3) { return snapToBounds(point); }

void GuidePoint::onPhysicsStep() {
    // Runs whether or not the point is held, so speed the body picks up does not carry over from
    // one physics step to the next.
    if (controlPointRb) controlPointRb->setVelocity(Vec3::zero());
}

void GuidePoint::cancelTouch() {
    if (isTouchDown) isTouchDown = false;
}

void GuidePoint::makeEasy() {
    if (progressBehaviorBehavior && FeatureFlags::Instance && FeatureFlags::Instance->allowEasyProgressBehavior)
        progressBehaviorBehavior->makeEasy();
}

float GuidePoint::getGuidePointSpriteScaleForProgress(float progress) {
    return progressBehaviorBehavior ? progressBehaviorBehavior->getGuidePointSpriteScaleForProgress(progress) : 1;
}

// Without a provider the progress stays at 1, which reads as unsolved.
float GuidePoint::getProgress() { return progressBehaviorBehavior ? progressBehaviorBehavior->getProgress() : 1; }

bool GuidePoint::canAutocomplete() {
    // Without a provider, the finger has to be off the point first.
    return progressBehaviorBehavior ? progressBehaviorBehavior->canAutocomplete() : !isTouchDown;
}

bool GuidePoint::autocomplete(float duration) {
    if (progressBehaviorBehavior) progressBehaviorBehavior->autocomplete(duration);
    // Every call repeats the feedback, though the behaviour acts once; content relies on it.
    triggerVibrationFeedbackForAutocompletion();
    // Set last, so the provider and the feedback still run with the flag as it was before the
    // call.
    autocompleted = true;
    // False tells the caller not to wait for `duration`.
    return false;
}

void GuidePoint::triggerVibrationFeedbackForAutocompletion() {
    try {
        VibrationManager::vibrateGuidePointImpact();
        if (AudioManager::Instance) AudioManager::Instance->playPlacement();
    } catch (const std::exception& e) {
        Log::write(LogLevel::Error, std::string("Unexpected error while triggering vibration feedback: ") + e.what(),
                   object().path());
    }
}

float GuidePoint::getTouchDistanceToControlPoint() const {
    // Reads the plane and the control point unchecked, so callers make sure that both are set.
    return Vec3::distance(touchPlane->lastRawTouchPosition, controlPoint->position());
}

bool GuidePoint::anotherPointIsNearer() const {
    if (!touchPlane || !controlPoint) return false;
    float own = getTouchDistanceToControlPoint();
    for (GuidePoint* other : TransformExtensions::findAll<GuidePoint>(touchPlane->transform(), 8)) {
        // Skips circles that could not take this touch: disabled, on another plane, not yet
        // settled, already solved or hidden.
        if (other == this || !other->enabled() || other->touchPlane.get() != touchPlane.get() || !other->controlPoint ||
            !other->initialized || other->autocompleted || other->hideGuidePointSprite)
            continue;
        float d = other->getTouchDistanceToControlPoint();
        // The comparison is strict, so two points at the same distance do not both give way. With
        // this point at 0.4 and another at 0.3, the other wins only if its own reach accepts 0.3.
        if (d < own && other->takesTouchAt(d)) return true;
    }
    return false;
}

float GuidePoint::getTouchDistanceToControlPointRespectIgnoredAxis() const {
    // Ignored axes are zeroed before the length is taken: an offset of (3, 4, 12) on a plane that
    // ignores Z measures 5, not 13.
    Vec3 d = touchPlane->lastRawTouchPosition - controlPoint->position();
    if (touchPlane->ignoreAxisX) d.x = 0;
    if (touchPlane->ignoreAxisY) d.y = 0;
    if (touchPlane->ignoreAxisZ) d.z = 0;
    return d.length();
}

namespace {
Routine makeEasyAfter(Ref<GuidePoint> point, float delay) {
    co_await seconds(delay);
    // The point may be gone once the delay has passed, so the reference is tested after the wait
    // and not before.
    if (point) point->makeEasy();
}
}  // namespace

void GuidePoint::makeEasyNowOrLater() {
    if (PlayerSkillTracker::shouldLevelBeEasy())
        makeEasy();
    else
        start(makeEasyAfter(this, PlayerSkillTracker::dynamicDifficultyDelay));
}

}  // namespace zel::game
