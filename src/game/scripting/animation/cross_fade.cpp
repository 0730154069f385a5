/*
 * Holds an animator on a mix of two states and can blend an object between two marker poses by the
 * same value. The states are resolved once into hashes, and each pose is then rebuilt from
 * scratch: freeze, play the first state, cross-fade part of the way into the second. In fluid mode
 * setTime just stores the mix and onUpdate does the posing; otherwise setTime poses at once.
 * FadeIntoAnimationTime drives a fluid cross-fade on a temporary child through a tween, and a
 * routine sets the final pose.
 */
#include "game/scripting/animation/cross_fade.hpp"

#include "engine/animation/animator.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/tween.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/scripting/animation/animation_utils.hpp"

#include <algorithm>
#include <cmath>

namespace zel::game {

void OrientationMarkers::findMissing(const Transform& owner) {
    // Markers already assigned are kept; the name lookup fills just the gaps.
    if (!fromOrientationOffset) fromOrientationOffset = TransformUtils::find<Transform>(&owner, "FromOrientation", 1);
    if (!toOrientationOffset) toOrientationOffset = TransformUtils::find<Transform>(&owner, "ToOrientation", 1);
}

// Both markers must be set by now, as they are dereferenced without a check.
void OrientationMarkers::blend(Transform& target, float time, bool localSpace, float smoothTime) const {
    const Transform& a = *fromOrientationOffset;
    const Transform& b = *toOrientationOffset;
    float t = std::clamp(time, 0.0f, 1.0f);
    // Local values are copied as they are, so the target matches the markers in the world only if
    // it shares their parent space. Smoothing plays no part in this branch.
    if (localSpace) {
        target.setLocalPosition(Vec3::lerp(a.localPosition(), b.localPosition(), t));
        target.setLocalRotation(Quat::slerp(a.localRotation(), b.localRotation(), time));
        return;
    }
    Vec3 position = Vec3::lerp(a.position(), b.position(), t);
    Quat rotation = Quat::slerp(a.rotation(), b.rotation(), time);
    // Damping starts from the target's present pose, so a call covers part of the way and repeated
    // calls are needed to settle.
    if (smoothTime > 0) {
        position = TransformUtils::SmoothDampVector(target.position(), position, smoothTime);
        rotation = TransformUtils::SmoothDampQuaternion(target.rotation(), rotation, smoothTime);
    }
    target.setPosition(position);
    target.setRotation(rotation);
}

void CrossFadeAnimation::describe(TypeBuilder<CrossFadeAnimation>& type) {
    type.field("animator", &CrossFadeAnimation::animator)
        .field("from", &CrossFadeAnimation::from)
        .field("to", &CrossFadeAnimation::to)
        .field("time", &CrossFadeAnimation::time)
        .field("orientationSmoothTime", &CrossFadeAnimation::orientationSmoothTime)
        .field("transformToOrient", &CrossFadeAnimation::transformToOrient)
        .field("orientLocalSpace", &CrossFadeAnimation::orientLocalSpace)
        .field("fromNormalizedTime", &CrossFadeAnimation::fromNormalizedTime)
        .field("toNormalizedTime", &CrossFadeAnimation::toNormalizedTime)
        .field("fluid", &CrossFadeAnimation::fluid)
        .field("fadeTargetTime", &CrossFadeAnimation::fadeTargetTime)
        .operation("setTime", &CrossFadeAnimation::setTime)
        .operation("crossFadeOrientation", &CrossFadeAnimation::crossFadeOrientation)
        .operation("crossFadeAnimation", &CrossFadeAnimation::crossFadeAnimation);
}

void CrossFadeAnimation::onEnable() {
    findMissing(transform());
    // Must come before the duration lookup, because it fills in `from` when that is empty.
    computeHashes();
    fromAnimationDuration = AnimationUtils::getAnimationDuration(*animator, from);
    // The fluid path divides by this length, so a clip without one falls back to a still pose.
    if (fromAnimationDuration <= 0) fluid = false;
}

// The names are resolved once; changing `from` or `to` afterwards has no effect on the hashes.
void CrossFadeAnimation::computeHashes() {
    if (!hashesComputed) {
        if (from.empty()) {
            fromNormalizedTime = AnimationUtils::getCurrentAnimatorNormalizedTime(*animator);
            // The clip's name is then used as a state name, so the state has to be named after its
            // clip.
            from = AnimationUtils::getCurrentAnimatorClipName(*animator);
            const AnimationClip* clip = animator->currentClip();
            fromAnimationDuration = clip ? clip->length : 0;
            // Lets fluid playback carry on where the animator was: a 2 s clip at 0.25 starts from
            // 0.5 s.
            accumulatedTime = fromAnimationDuration * fromNormalizedTime;
        }
        // The hashes cover the full path, so both states must sit in the layer of this name.
        const std::string layer = "Base Layer.";
        fromHash = Animator::stringToHash(layer + from);
        toHash = Animator::stringToHash(layer + to);
        hashesComputed = true;
    }
    // Outside the guard on purpose of order: an object to orient may be assigned after the hashes
    // were made, and its markers are still found.
    if (transformToOrient) findMissing(transform());
}

void CrossFadeAnimation::crossFadeAnimation() {
    computeHashes();
    animator->speed = 0;
    // With toNormalizedTime 0.8 and a mix of 0.5, the second state starts at 0.4 when the target
    // time fades, else at 0.8.
    float offset = fadeTargetTime ? toNormalizedTime * time : toNormalizedTime;
    animator->play(fromHash, fromNormalizedTime);
    // A step of zero length makes the animator take up the first state without advancing it, so
    // the cross-fade below starts from that pose.
    animator->update(0);
    // A transition one whole normalized unit long, already `time` of the way: the mix, held still.
    animator->crossFade(toHash, 1, offset, time);
}

void CrossFadeAnimation::setTime(float t) {
    time = t;
    // In fluid mode the next onUpdate poses with the new mix; posing here too would do the work
    // twice.
    if (fluid) return;
    crossFadeAnimation();
    if (transformToOrient) crossFadeOrientation();
}

void CrossFadeAnimation::crossFadeOrientation() {
    blend(*transformToOrient, time, orientLocalSpace, orientationSmoothTime);
}

void CrossFadeAnimation::onUpdate() {
    accumulatedTime += Clock::deltaTime();
    if (!fluid) return;
    // Wraps the play time so `from` loops: 5 s into a 2 s clip leaves 1 s, a normalized time of
    // 0.5.
    fromNormalizedTime = std::fmod(accumulatedTime, fromAnimationDuration) / fromAnimationDuration;
    crossFadeAnimation();
    if (transformToOrient) crossFadeOrientation();
}

void CrossFadeOrientation::describe(TypeBuilder<CrossFadeOrientation>& type) {
    type.field("time", &CrossFadeOrientation::time)
        .field("transformToOrient", &CrossFadeOrientation::transformToOrient)
        .field("orientLocalSpace", &CrossFadeOrientation::orientLocalSpace)
        .operation("setTime", &CrossFadeOrientation::setTime)
        .operation("crossFadeOrientation", &CrossFadeOrientation::crossFadeOrientation);
}

void CrossFadeOrientation::setTime(float t) {
    time = t;
    crossFadeOrientation();
}

void CrossFadeOrientation::crossFadeOrientation() {
    findMissing(transform());
    // transformToOrient must be set. A smoothing time of 0 puts it exactly on the blended pose in
    // one call.
    blend(*transformToOrient, time, orientLocalSpace, 0);
}

void FadeIntoAnimationTime::describe(TypeBuilder<FadeIntoAnimationTime>& type) {
    type.field("animator", &FadeIntoAnimationTime::animator)
        .field("animationName", &FadeIntoAnimationTime::animationName)
        .field("normalizedTime", &FadeIntoAnimationTime::normalizedTime)
        .field("duration", &FadeIntoAnimationTime::duration)
        .field("ease", &FadeIntoAnimationTime::ease);
}

void FadeIntoAnimationTime::onEnable() {
    Object& child = world().createObject("Cross fade", &transform());
    // Kept inactive while the component is added and filled, since its onEnable already reads the
    // animator and the state names.
    child.setActive(false);
    auto& fade = child.addComponent<CrossFadeAnimation>();
    fade.to = animationName;
    fade.fluid = true;
    fade.toNormalizedTime = normalizedTime;
    fade.animator = animator;
    // This runs the cross-fade's onEnable. `from` was left empty, so the clip playing at this
    // moment becomes the first state.
    child.setActive(true);
    // The mix runs from 0 to 1 over the duration, linearly in time and shaped by `ease`; the tween dies with
    // the cross-fade.
    Ease shape = ease;
    // The tween's closure holds this raw pointer, which is why the cross-fade is also the tween's
    // target.
    CrossFadeAnimation* target = &fade;
    Tweens::value(target, 0, 1, duration, [target, shape](float v) {
        target->setTime(evaluate(shape, v));
    }).ease(Ease::Linear);
    start(doFinish(child, fade, duration));
}

// The child and its component may be destroyed during the wait, so both are held as references and
// tested before use.
Routine FadeIntoAnimationTime::doFinish(Ref<Object> child, Ref<CrossFadeAnimation> fade, float wait) {
    co_await seconds(wait);
    // The fluid pose trails the mix by a frame: pose once more at the end before the child goes.
    if (fade) {
        // In fluid mode this merely stores the mix, hence the explicit pose on the next line.
        fade->setTime(1);
        fade->crossFadeAnimation();
    }
    // Stops the child's onUpdate from posing again. The animator is left at speed 0 on the final
    // pose until something else sets its speed.
    if (child) child->setActive(false);
    // Disabling itself lets the next enable start a new fade.
    setEnabled(false);
}

}  // namespace zel::game
