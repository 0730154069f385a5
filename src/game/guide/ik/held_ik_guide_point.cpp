/*
 * Fades an effector's position weight in while a touch is down and out after it, and carries a
 * whole character along when a touched point is dragged away from its bone. Touch events start the
 * weight tween, and between touches each update starts a routine that brings the control point
 * back to the bone at the end of the frame. The pulling loop also runs at the end of the frame: it
 * takes the first touched point of its list and translates the object that carries that point's
 * rig.
 */
#include "game/guide/ik/held_ik_guide_point.hpp"

#include "engine/scene/clock.hpp"
#include "engine/scene/object.hpp"
#include "game/common/search/transform_utils.hpp"

namespace zel::game {

namespace {
constexpr float kFadeInSeconds = 1;
constexpr float kCancelFadeOutSeconds = 1;
}  // namespace

void HeldIKGuidePoint::describe(TypeBuilder<HeldIKGuidePoint>& type) {
    type.field("weightFadeOutDuration", &HeldIKGuidePoint::weightFadeOutDuration)
        .field("fixFadeOutDuration", &HeldIKGuidePoint::fixFadeOutDuration)
        .field("fadingOut", &HeldIKGuidePoint::fadingOut);
}

void HeldIKGuidePoint::onFirstFrame() {
    IKGuidePoint::onFirstFrame();
    // The base class's start-up routine hands positionWeight to the effector some frames later, so
    // the field has to be 0 as well as the effector's present weight.
    positionWeight = 0;
    effector()->positionWeight = 0;
}

void HeldIKGuidePoint::fadePositionWeight(float w, float duration) {
    // Cleared before the old tween is killed, so that a fade-in begun during a fade-out does not
    // leave the flag set.
    fadingOut = false;
    tween.kill();
    if (!ik) return;
    // The fade holds the rig and the effector type, never the effector itself, and dies with the rig.
    Ref<FullBodyIK> rig = ik;
    BodyEffectorType type = effectorType;
    Tween fade = Tweens::to(
        rig.get(), [rig, type] { return rig->effector(type).positionWeight; },
        [rig, type](float v) { rig->effector(type).positionWeight = v; }, w, duration);
    tween = fade;
    if (w != 0) return;
    fadingOut = true;
    Sequence sequence = Tweens::sequence(*this);
    sequence.append(fade).appendCallback(*this, [this] { fadingOut = false; });
    // The handle now stands for the whole sequence, so the next kill reaches the closing callback
    // as well as the fade.
    tween = sequence;
}

void HeldIKGuidePoint::handleTouchToggled(Vec3 worldPoint, bool down) {
    IKGuidePoint::handleTouchToggled(worldPoint, down);
    // Also for a touch that did not take the point: content relies on the held limb staying put meanwhile.
    if (down)
        fadePositionWeight(1, kFadeInSeconds);
    else
        fadePositionWeight(0, weightFadeOutDuration);
}

void HeldIKGuidePoint::cancelTouch() {
    // The flag is cleared directly rather than through handleTouchToggled, so the release branch
    // of the base class starts no glide.
    isTouchDown = false;
    fadePositionWeight(0, kCancelFadeOutSeconds);
}

void HeldIKGuidePoint::onUpdate() {
    if (!isTouchDown) syncControlPointWithBone();
}

void HeldIKGuidePoint::syncControlPointWithBone() { start(doSyncHeldControlPointWithBone()); }

Routine HeldIKGuidePoint::doSyncHeldControlPointWithBone() {
    co_await endOfFrame();
    // The base class adds effectorPositionOffset on the way from control point to effector, so it
    // is subtracted here on the way back.
    Vec3 target = bone().position() - effectorPositionOffset;
    if (fixFadeOutDuration && fadingOut) {
        // With the bone at rest, a gap of 1 unit shrinks to 0.5, then 0.25. The effector keeps its
        // last position in this branch.
        controlPoint->setPosition(Vec3::lerp(controlPoint->position(), target, 0.5f));
        co_return;
    }
    controlPoint->setPosition(target);
    if (BodyEffector* e = effector()) e->position = target;
}

void PullAnimatorUsingHeldIKGuidePoint::describe(TypeBuilder<PullAnimatorUsingHeldIKGuidePoint>& type) {
    type.field("guidePoints", &PullAnimatorUsingHeldIKGuidePoint::guidePoints)
        .field("pulledAxis", &PullAnimatorUsingHeldIKGuidePoint::pulledAxis)
        .field("requiredDistanceFromBoneToPull", &PullAnimatorUsingHeldIKGuidePoint::requiredDistanceFromBoneToPull)
        .field("pullingSpeed", &PullAnimatorUsingHeldIKGuidePoint::pullingSpeed)
        .field("pulledGuidePoint", &PullAnimatorUsingHeldIKGuidePoint::pulledGuidePoint)
        .operation("cancelPulling", &PullAnimatorUsingHeldIKGuidePoint::cancelPulling)
        .operation("setGuidePointTouchPaused", &PullAnimatorUsingHeldIKGuidePoint::setGuidePointTouchPaused);
}

void PullAnimatorUsingHeldIKGuidePoint::cancelPulling() {
    for (auto points = guidePoints; auto& p : points)
        if (p) p->cancelTouch();
}

void PullAnimatorUsingHeldIKGuidePoint::setGuidePointTouchPaused(bool paused) {
    for (auto points = guidePoints; auto& p : points)
        if (p) p->setTouchPaused(paused);
}

bool PullAnimatorUsingHeldIKGuidePoint::shouldIgnoreAxis(float axis, float value) {
    return axis == 0 || !TransformUtils::sameSign(axis, value);
}

void PullAnimatorUsingHeldIKGuidePoint::onEnable() {
    // A disable and enable within one frame leaves the old loop waiting: one loop only, or the pull doubles.
    stop(loop_);
    loop_ = start(doPull());
}

Routine PullAnimatorUsingHeldIKGuidePoint::doPull() {
    do {
        co_await endOfFrame();
        tick();
    } while (enabled());
}

void PullAnimatorUsingHeldIKGuidePoint::tick() {
    // Cleared first, so isPulled() turns false once no point is touched. It is set again before
    // the distance check, so a touched point counts as pulled even while nothing moves.
    pulledGuidePoint = nullptr;
    HeldIKGuidePoint* held = nullptr;
    for (auto& p : guidePoints)
        if (p && p->isTouchDown) {
            held = p.get();
            break;
        }
    if (!held) return;
    pulledGuidePoint = held;
    BodyEffector* e = held->effector();
    if (!e || !held->controlPoint) return;
    Transform* bone = e->bone ? e->bone.get() : held->ik->boneOf(held->effectorType);
    if (!bone) return;
    Vec3 d = held->controlPoint->position() - bone->position();
    if (shouldIgnoreAxis(pulledAxis.x, d.x)) d.x = 0;
    if (shouldIgnoreAxis(pulledAxis.y, d.y)) d.y = 0;
    if (shouldIgnoreAxis(pulledAxis.z, d.z)) d.z = 0;
    float distance = d.length();
    if (distance <= requiredDistanceFromBoneToPull) return;
    // The speed grows with the distance: with axis (1, 0, 0), speed 2, a frame of 0.02 s, a
    // required distance of 0.1 and a distance of 0.3, the step is 2 * 0.02 * 3 = 0.12 units along
    // x.
    Vec3 amount = pulledAxis * pullingSpeed * Clock::deltaTime() * (distance / requiredDistanceFromBoneToPull);
    lastTickPulledAmount = amount;
    Transform& carrier = held->ik->transform();
    carrier.translate(amount, Space::World);
}

}  // namespace zel::game
