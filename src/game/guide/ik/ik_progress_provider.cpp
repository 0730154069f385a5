/*
 * Measures a limb pose against target markers and publishes one averaged value. The first frame
 * finds the pose cache and starts a delayed set-up, which builds a shared entry per counted marker
 * and records its starting distance. After that, a tick in the frame phase chosen by updateType
 * moves the body follower, asks the condition and averages the entries into lastProgress. Readers
 * get that stored value, so it can lag behind the pose until the next tick. An entry's flags and
 * references must be filled in before start() is called on it, since start() reads them.
 */
#include "game/guide/ik/ik_progress_provider.hpp"

#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/tween.hpp"
#include "game/common/search/transform_extensions.hpp"
#include "game/guide/ik/ik_bone_orientation.hpp"

#include <algorithm>
#include <stdexcept>

namespace zel::game {

namespace {
// Floor for the starting distance, which later serves as a divisor. A limb that starts 0.1 from
// its target begins at 0.1 / 0.25 = 0.4 rather than 1, and one that starts right on it causes no
// division by zero.
constexpr float kMinimumStartDistance = 0.25f;
}

Vec3 IKOrientationProgress::measuredPoint() const {
    if (measureUsingEffector) return orientation->requireEffector().position;
    return boneTransform->position();
}

Vec3 IKOrientationProgress::getTargetPosition() const { return orientation->transform().position(); }

void IKOrientationProgress::start() {
    Vec3 v;
    // In pivot mode the divisor is the length of the target's offset from the body marker, not the
    // limb's own starting distance, so the ratio need not begin at 1. With an offset of 0.8 and
    // the bone 0.4 from the target, getProgress() gives 0.5.
    if (measureRelativetoPivot) {
        v = relativePivotOrientation->transform().inverseTransformPoint(getTargetPosition());
        localPositionDeltaToRelativePivotOrientation = v;
    } else {
        v = getTargetPosition() - measuredPoint();
    }
    originalPositionNormal = v.normalized();
    originalPositionDelta = std::max(v.length(), kMinimumStartDistance);
}

float IKOrientationProgress::getProgress() {
    if (autocompleted) return 0;
    // Replaying the stored offset through the body follower makes the target travel with the live
    // body, so moving the whole body does not count as limb movement.
    if (measureRelativetoPivot) {
        // Not clamped: content tuned its thresholds on the raw ratio.
        Vec3 target = relativePivotTransform->transformPoint(localPositionDeltaToRelativePivotOrientation);
        float dist = Vec3::distance(target, boneTransform->position());
        // Recorded here too, or an eased guide point would read 0 and count any pose as solved.
        lastProgressDistanceToTarget = dist;
        return dist / originalPositionDelta;
    }
    Vec3 d = getTargetPosition() - measuredPoint();
    float dist = d.length();
    lastProgressDistanceToTarget = dist;
    float value;
    // The cosine between the starting direction and the way still to go: 1 while straight short of
    // the target, 0 once level with it, and clamped to 0 beyond. With a starting direction of (1,
    // 0, 0) and (3, 4, 0) left, it is 3 / 5 = 0.6.
    if (measureUsingCrossLine)
        value = dist > 0 ? Vec3::dot(originalPositionNormal, d) / dist : 0.0f;  // on the target: solved
    else
        value = dist / originalPositionDelta;
    return std::clamp(value, 0.0f, 1.0f);
}

void IKOrientationProgress::autocomplete(const std::shared_ptr<IKOrientationProgress>& entry, float duration) {
    IKBoneOrientation& marker = *entry->orientation;
    marker.requireEffector();
    // The tweens hold the rig and the effector type, never the effector itself, and die with the rig.
    Ref<FullBodyIK> ik = marker.ik;
    BodyEffectorType type = marker.type;
    // The marker's position and angles are read once, at this call, so moving the marker later
    // does not redirect the tweens.
    Tweens::to(
        ik.get(), [ik, type] { return ik->effector(type).position; },
        [ik, type](Vec3 p) { ik->effector(type).position = p; }, marker.transform().position(), duration);
    Tweens::to(
        ik.get(), [ik, type] { return ik->effector(type).rotation.eulerAngles(); },
        [ik, type](Vec3 e) { ik->effector(type).rotation = Quat::euler(e); }, marker.transform().eulerAngles(),
        duration);
    marker.markAutocompletedAfter(entry, duration);
}

void IKProgressProvider::describe(TypeBuilder<IKProgressProvider>& type) {
    type.field("orientationCache", &IKProgressProvider::orientationCache)
        .field("types", &IKProgressProvider::types)
        .field("condition", &IKProgressProvider::condition)
        .field("measureOrientationRelativeToBody", &IKProgressProvider::measureOrientationRelativeToBody)
        .field("autoAssignToParentCompositeProvider", &IKProgressProvider::autoAssignToParentCompositeProvider)
        .field("measureUsingEffectors", &IKProgressProvider::measureUsingEffectors)
        .field("updateType", &IKProgressProvider::updateType)
        .field("measureUsingCrossLine", &IKProgressProvider::measureUsingCrossLine)
        .operation("autocomplete", &IKProgressProvider::autocomplete);
}

// Asking also raises a flag that lets the end-of-frame loop tick once for a measure that is
// inactive or disabled.
float IKProgressProvider::getProgress() {
    progressRequested = true;
    return initialized ? lastProgress : 1.0f;
}

// Null until the entries are built or when the type is not counted. With two markers of one type,
// the first entry wins.
std::shared_ptr<IKOrientationProgress> IKProgressProvider::findOrientationProgress(BodyEffectorType type) const {
    for (auto& entry : orientationProgreses)
        if (entry->orientation && entry->orientation->type == type) return entry;
    return nullptr;
}

void IKProgressProvider::autocomplete(float duration) {
    // Walks a copy of the list, so the entries stay alive and the loop stays valid if the list
    // changes meanwhile. Before set-up the list is empty and nothing happens.
    for (auto entries = orientationProgreses; auto& entry : entries) OrientationProgress::autocomplete(entry, duration);
}

void IKProgressProvider::onCreate() {
    lastProgress = 1;
    if (!autoAssignToParentCompositeProvider) return;
    auto* composite = TransformExtensions::findParent<CompositeProgressProvider>(transform(), true);
    if (!composite) throw std::runtime_error("IK pose measure " + object().name() + " found no composite to join");
    composite->addProvider(*this);
}

void IKProgressProvider::onFirstFrame() {
    orientationCache = TransformExtensions::find<IKBoneOrientationCache>(transform(), 5);
    cachedBodyOrientation = nullptr;
    start(doInitialize());
    // updateType must already be EndOfFrame at this point for the loop to start.
    if (updateType == SmoothFollowUpdateType::EndOfFrame) start(doTickAtEndOfFrames());
}

Routine IKProgressProvider::doInitialize() {
    co_await nextFrame();
    co_await nextFrame();
    co_await endOfFrame();
    co_await endOfFrame();
    // No wait lies between this flag and buildEntries(), so no frame passes with one done and the
    // other not begun.
    initialized = true;
    buildEntries();
}

void IKProgressProvider::buildEntries() {
    if (!orientationCache) throw std::runtime_error("IK pose measure " + object().name() + " has no pose cache");
    auto markers = TransformExtensions::findAll<IKBoneOrientation>(orientationCache->transform(), 5);
    // The body marker is looked up in a pass of its own because the entries copy the reference,
    // whatever order the markers come in. The last Body marker found wins.
    for (IKBoneOrientation* m : markers)
        if (m->type == BodyEffectorType::Body) cachedBodyOrientation = m;
    if (measureOrientationRelativeToBody) {
        if (!cachedBodyOrientation)
            throw std::runtime_error("IK pose measure " + object().name() +
                                     " measures from the body but has no Body marker");
        bodyBoneTransform = world().createObject("Body Bone Followed", &transform()).transform();
    }
    Ref<FullBodyIK> ik = orientationCache->ik;
    for (IKBoneOrientation* m : markers) {
        // Going through the markers rather than the types means that a type listed twice does not
        // count twice.
        if (std::find(types.begin(), types.end(), m->type) == types.end()) continue;
        auto entry = std::make_shared<OrientationProgress>();
        entry->orientation = m;
        entry->measureUsingEffector = measureUsingEffectors;
        // The bone set on the effector has priority, then the rig's bone for the type. With
        // neither, or with no rig, set-up stops with the error below.
        entry->boneTransform = ik ? ik->effector(m->type).bone.get() : nullptr;
        if (!entry->boneTransform && ik) entry->boneTransform = ik->boneOf(m->type);
        entry->measureRelativetoPivot = measureOrientationRelativeToBody;
        entry->relativePivotOrientation = cachedBodyOrientation;
        entry->relativePivotTransform = bodyBoneTransform;
        entry->measureUsingCrossLine = measureUsingCrossLine;
        if (!entry->boneTransform)
            throw std::runtime_error("IK pose measure " + object().name() + " has no rig bone for " +
                                     m->object().name());
        entry->start();
        orientationProgreses.push_back(std::move(entry));
    }
}

void IKProgressProvider::tick() {
    if (!initialized) return;
    // Done ahead of the condition check, so the follower keeps up with the body even while the
    // value is held.
    if (bodyBoneTransform && cachedBodyOrientation) {
        Transform& bone = cachedBodyOrientation->requireBone();
        bodyBoneTransform->setPosition(bone.position());
        bodyBoneTransform->setRotation(bone.rotation());
    }
    if (condition && !condition->checkProgressCondition()) return;
    // With nothing to count, the old value stays and the division by the entry count is avoided.
    // Otherwise readings of 1, 0.5 and 0 give 1.5 / 3 = 0.5.
    if (orientationProgreses.empty()) return;
    float sum = 0;
    for (auto& entry : orientationProgreses) sum += entry->getProgress();
    lastProgress = sum / float(orientationProgreses.size());
}

void IKProgressProvider::onUpdate() {
    if (updateType == SmoothFollowUpdateType::Update) tick();
}

void IKProgressProvider::onPhysicsStep() {
    if (updateType == SmoothFollowUpdateType::PhysicsUpdate) tick();
}

void IKProgressProvider::onAfterUpdate() {
    if (updateType == SmoothFollowUpdateType::PostUpdate) tick();
}

Routine IKProgressProvider::doTickAtEndOfFrames() {
    while (true) {
        co_await endOfFrame();
        // Skipping leads back to the wait, so the loop idles instead of ending. The flag is
        // cleared before the tick, so a request made while disabled buys a single update.
        if (updateType != SmoothFollowUpdateType::EndOfFrame || !(activeAndEnabled() || progressRequested)) continue;
        progressRequested = false;
        tick();
    }
}

void IKForceMeasureUsingCrossLine::onFirstFrame() {
    // Entries copy this flag when they are built, two frames or more after the measure's own first
    // frame, so the two scripts may get their first frame in either order.
    if (auto* measure = object().getComponent<IKProgressProvider>()) measure->measureUsingCrossLine = true;
}

}  // namespace zel::game
