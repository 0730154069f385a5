/*
 * Turns positions in the scene into progress values, where 1 means nothing is done and 0 means
 * solved. Most measures divide a current distance by a start value, and several wait a few frames
 * before taking that value. The vicinity measure caches its result at the moment chosen by
 * updateType, and the line measure caches at the end of a frame after being asked. The others work
 * out their answer when getProgress is called, so for accumulated movement the reads themselves
 * are the sampling.
 */
#include "game/flow/progress/geometric_progress.hpp"

#include "engine/canvas/rect_transform.hpp"
#include "engine/math/scalar.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/routine.hpp"
#include "engine/scene/transform.hpp"

#include <cmath>

namespace zel::game {

namespace {
// Works on its own copy of the vector, so the caller's value is untouched. With z dropped, (3, 4,
// 12) becomes (3, 4, 0), whose length is 5.
Vec3 dropAxes(Vec3 v, bool x, bool y, bool z) {
    if (x) v.x = 0;
    if (y) v.y = 0;
    if (z) v.z = 0;
    return v;
}
}  // namespace

void VicinityProgressProvider::describe(TypeBuilder<VicinityProgressProvider>& type) {
    type.field("target", &VicinityProgressProvider::target)
        .field("movedObject", &VicinityProgressProvider::movedObject)
        .field("ignoreXAxisDistance", &VicinityProgressProvider::ignoreXAxisDistance)
        .field("ignoreYAxisDistance", &VicinityProgressProvider::ignoreYAxisDistance)
        .field("ignoreZAxisDistance", &VicinityProgressProvider::ignoreZAxisDistance)
        .field("leniencyDistance", &VicinityProgressProvider::leniencyDistance)
        .field("maxOriginalDistanceFromTarget", &VicinityProgressProvider::maxOriginalDistanceFromTarget)
        .field("updateType", &VicinityProgressProvider::updateType)
        .field("originalDistanceFromTarget", &VicinityProgressProvider::originalDistanceFromTarget)
        .runTimeField("lastProgress", &VicinityProgressProvider::lastProgress)
        .runTimeField("initialized", &VicinityProgressProvider::initialized);
}

// Goes below 0 once the object is inside the leniency: a plain distance of 0.8 with a leniency of
// 1 gives -0.2. Both references must be set, which the callers here check first.
float VicinityProgressProvider::distance() const {
    Vec3 d = target->position() - movedObject->position();
    return dropAxes(d, ignoreXAxisDistance, ignoreYAxisDistance, ignoreZAxisDistance).length() - leniencyDistance;
}

Vec3 VicinityProgressProvider::getTargetPosition() const {
    Vec3 goal = target->position();
    // Without a moved object the goal stands in for it, so the ignored axes simply keep the
    // target's own coordinates. The target itself must be set. With y ignored, target (5, 2, 0)
    // and moved object (1, 7, 3) give (5, 7, 0).
    Vec3 moved = movedObject ? movedObject->position() : goal;
    if (ignoreXAxisDistance) goal.x = moved.x;
    if (ignoreYAxisDistance) goal.y = moved.y;
    if (ignoreZAxisDistance) goal.z = moved.z;
    return goal;
}

Routine VicinityProgressProvider::takeStartValue() {
    co_await nextFrame();
    co_await nextFrame();
    for (int i = 0; i < 3; ++i) co_await endOfFrame();
    // Leaving here keeps initialized unset, and getProgress then goes on answering 1.
    if (!target || !movedObject) co_return;
    // Has to come before the recompute below, which returns at once while this is false.
    initialized = true;
    // The leniency is taken off twice: the start value is the plain distance less twice the leniency.
    float startValue = distance();
    // For a plain distance of 10 and a leniency of 1, distance() is 9 and the start value 8.
    // Progress therefore stays clamped at 1 until the plain distance drops below 9, and at 5 it is
    // 4 / 8 = 0.5.
    if (leniencyDistance > 0) startValue -= leniencyDistance;
    // A cap makes progress begin nearer the target: with a cap of 4, it stays at 1 until
    // distance() falls under 4.
    if (maxOriginalDistanceFromTarget > 0) startValue = std::min(maxOriginalDistanceFromTarget, startValue);
    originalDistanceFromTarget = startValue;
    // Only this mode needs a routine of its own; the other three are driven by the engine
    // callbacks further down.
    if (updateType == MeasureUpdateType::EndOfFrame) start(recomputeAtEndOfFrames());
    // Nothing is awaited between setting initialized and this call, so readers don't get the
    // default lastProgress of 0, which would read as solved.
    recompute();
}

Routine VicinityProgressProvider::recomputeAtEndOfFrames() {
    while (true) {
        // The wait is what hands control back to the engine on each turn; without it the loop
        // would never let the frame end.
        co_await endOfFrame();
        recompute();
    }
}

void VicinityProgressProvider::recompute() {
    if (!initialized || !target || !movedObject) return;
    float d = distance();
    // The start value is negative when the object begins within twice the leniency. A plain
    // distance of 1.5 with a leniency of 1 gives 0.5 - 1 = -0.5, and dividing by that would turn
    // the sign round, so the answer is all or nothing. A start value of exactly 0 matches neither
    // branch and is handled in getProgress.
    if (originalDistanceFromTarget < 0)
        lastProgress = d <= 0 ? 0.0f : 1.0f;  // started nearer than the leniency: solved only once within it
    else if (originalDistanceFromTarget > 0)
        lastProgress = math::clamp01(d / originalDistanceFromTarget);
}

void VicinityProgressProvider::onUpdate() {
    if (updateType == MeasureUpdateType::Update) recompute();
}

void VicinityProgressProvider::onPhysicsStep() {
    if (updateType == MeasureUpdateType::PhysicsUpdate) recompute();
}

void VicinityProgressProvider::onAfterUpdate() {
    if (updateType == MeasureUpdateType::PostUpdate) recompute();
}

// Reads the cached value and measures nothing. It answers 1 before the start value is taken, and
// also for a start value of 0, where there is no ratio to form.
float VicinityProgressProvider::getProgress() {
    return initialized && originalDistanceFromTarget != 0 ? lastProgress : 1.0f;
}

void DistanceProgressProvider::describe(TypeBuilder<DistanceProgressProvider>& type) {
    type.field("target", &DistanceProgressProvider::target)
        .field("movedObject", &DistanceProgressProvider::movedObject)
        .field("ignoreXAxisDistance", &DistanceProgressProvider::ignoreXAxisDistance)
        .field("ignoreYAxisDistance", &DistanceProgressProvider::ignoreYAxisDistance)
        .field("ignoreZAxisDistance", &DistanceProgressProvider::ignoreZAxisDistance)
        .field("leniencyDistance", &DistanceProgressProvider::leniencyDistance)
        .field("minOriginalDistanceToRadiusBounds", &DistanceProgressProvider::minOriginalDistanceToRadiusBounds)
        .field("radius", &DistanceProgressProvider::radius)
        .field("originalDistanceToRadiusBounds", &DistanceProgressProvider::originalDistanceToRadiusBounds)
        .runTimeField("lastProgress", &DistanceProgressProvider::lastProgress);
}

// Room left before the object counts as out: positive inside the sphere, 0 or less once it has
// left. With radius 5, leniency 0.5 and the object 1 away, it is 3.5, and it reaches 0 at a
// distance of 4.5.
float DistanceProgressProvider::value() const {
    Vec3 d = dropAxes(target->position() - movedObject->position(), ignoreXAxisDistance, ignoreYAxisDistance,
                      ignoreZAxisDistance);
    return radius - d.length() - leniencyDistance;
}

void DistanceProgressProvider::onFirstFrame() {
    // The radius must be known before value() is called, and it is read only here, so scaling the
    // provider later does not change it.
    radius = 0.5f * transform().localScale().x;
    // A provisional start value for reads that come before the routine below replaces it.
    if (target && movedObject) originalDistanceToRadiusBounds = value();
    start(takeStartValue());
}

Routine DistanceProgressProvider::takeStartValue() {
    co_await nextFrame();
    co_await nextFrame();
    co_await endOfFrame();
    if (!target || !movedObject) co_return;
    float startValue = value();
    if (leniencyDistance > 0) startValue -= leniencyDistance;
    // Keeps the divisor above 0 as long as the configured minimum is. With radius 5, leniency 0.5
    // and a distance of 4.4, value() is 0.1 and the start value -0.4, so the default 0.5 is used
    // and progress is 0.1 / 0.5 = 0.2.
    originalDistanceToRadiusBounds = startValue <= 0 ? minOriginalDistanceToRadiusBounds : startValue;
}

// Measures afresh on each read. The zero check comes first because the start value is the divisor.
float DistanceProgressProvider::getProgress() {
    if (originalDistanceToRadiusBounds == 0 || !target || !movedObject) return 1;
    return lastProgress = math::clamp01(value() / originalDistanceToRadiusBounds);
}

void CrossLineProgressProvider::describe(TypeBuilder<CrossLineProgressProvider>& type) {
    type.field("targetPoint", &CrossLineProgressProvider::targetPoint)
        .field("optionalOriginReferenceTransform", &CrossLineProgressProvider::optionalOriginReferenceTransform)
        .field("mustBeGreaterThan", &CrossLineProgressProvider::mustBeGreaterThan)
        .field("movedObject", &CrossLineProgressProvider::movedObject)
        .field("axis", &CrossLineProgressProvider::axis)
        .field("threshold", &CrossLineProgressProvider::threshold)
        .field("originalDistanceBetweenMovedObjectAndTargetAxisPoint",
               &CrossLineProgressProvider::originalDistanceBetweenMovedObjectAndTargetAxisPoint)
        .runTimeField("lastProgress", &CrossLineProgressProvider::lastProgress)
        .field("optionalRelativeLocalSpaceTransform", &CrossLineProgressProvider::optionalRelativeLocalSpaceTransform)
        .runTimeField("initialized", &CrossLineProgressProvider::initialized)
        .operation("recalculateThreshold", &CrossLineProgressProvider::recalculateThreshold);
}

// Gives one coordinate, in world space or in the local space of the optional transform. The enum's
// numbers serve directly as the vector index, so they must stay 0, 1 and 2.
float CrossLineProgressProvider::measured(const Transform& t) const {
    Vec3 p = t.position();
    if (optionalRelativeLocalSpaceTransform) p = optionalRelativeLocalSpaceTransform->inverseTransformPoint(p);
    return p[int(axis)];
}

Vec3 CrossLineProgressProvider::getTargetPosition() const { return targetPoint->position(); }

// Without a target point the threshold keeps the value it already has, so a line can also be given
// as a plain number.
void CrossLineProgressProvider::recalculateThreshold() {
    if (targetPoint) threshold = measured(*targetPoint);
}

void CrossLineProgressProvider::onFirstFrame() {
    recalculateThreshold();
    lastProgress = 1;
    start(takeStartValue());
}

Routine CrossLineProgressProvider::takeStartValue() {
    for (int i = 0; i < 4; ++i) co_await endOfFrame();
    if (!movedObject) co_return;
    float origin = optionalOriginReferenceTransform ? optionalOriginReferenceTransform->position()[int(axis)]
                                                    : measured(*movedObject);
    // Signed, since the object may start on either side of the line; evaluate() takes the absolute
    // value of the ratio.
    originalDistanceBetweenMovedObjectAndTargetAxisPoint = threshold - origin;
    initialized = true;
}

float CrossLineProgressProvider::getProgress() {
    // The pending flag lets many reads in one frame share a single evaluation. The caller gets the
    // previous result, so a change shows up only in a later read. While the object is inactive
    // nothing is started and the last value stands.
    if (object().activeInHierarchy() && !evaluationPending) {
        evaluationPending = true;
        start(evaluateAtEndOfFrame());
    }
    return lastProgress;
}

Routine CrossLineProgressProvider::evaluateAtEndOfFrame() {
    co_await endOfFrame();
    // Cleared so that the next read can ask for another evaluation.
    evaluationPending = false;
    evaluate();
}

void CrossLineProgressProvider::evaluate() {
    if (!initialized || !movedObject) {
        lastProgress = 1;
        return;
    }
    // Taken again each time so that a moving target point carries the line along; the start
    // distance is not retaken.
    recalculateThreshold();
    float current = measured(*movedObject);
    bool crossed = mustBeGreaterThan ? current > threshold : current < threshold;
    float startValue = originalDistanceBetweenMovedObjectAndTargetAxisPoint;
    // Tested before the zero start value, so an object that began exactly on the line can still
    // finish by moving past it. Otherwise, with the line at 10 and a start at 4, standing at 7
    // gives 3 / 6 = 0.5, and backing away to 0 is capped at 1.
    if (crossed)
        lastProgress = 0;
    else if (startValue == 0)
        lastProgress = 1;  // no start distance to measure against
    else
        lastProgress = std::min(1.0f, std::fabs((threshold - current) / startValue));
}

void AccumulatedMovementProgressProvider::describe(TypeBuilder<AccumulatedMovementProgressProvider>& type) {
    type.field("movedTransform", &AccumulatedMovementProgressProvider::movedTransform)
        .field("optionalAdditionalMovedTransforms",
               &AccumulatedMovementProgressProvider::optionalAdditionalMovedTransforms)
        .field("requiredDistance", &AccumulatedMovementProgressProvider::requiredDistance)
        .field("mustBeWithinBounds", &AccumulatedMovementProgressProvider::mustBeWithinBounds)
        .field("accumulatedDistance", &AccumulatedMovementProgressProvider::accumulatedDistance)
        .runTimeField("lastPosition", &AccumulatedMovementProgressProvider::lastPosition)
        .field("optionalAdditionalPositions", &AccumulatedMovementProgressProvider::optionalAdditionalPositions)
        .runTimeField("initialized", &AccumulatedMovementProgressProvider::initialized);
}

void AccumulatedMovementProgressProvider::onFirstFrame() {
    if (movedTransform) lastPosition = movedTransform->position();
    start(takeStartValue());
}

Routine AccumulatedMovementProgressProvider::takeStartValue() {
    for (int i = 0; i < 3; ++i) co_await nextFrame();
    co_await endOfFrame();
    initialized = true;
    // Replaces the position from the first frame, so that movement during the waiting frames is
    // not counted.
    if (movedTransform) lastPosition = movedTransform->position();
    // An unset transform still gets an entry, which keeps the transforms after it at the same
    // index in both lists.
    for (auto& t : optionalAdditionalMovedTransforms) optionalAdditionalPositions.push_back(t ? t->position() : Vec3());
}

float AccumulatedMovementProgressProvider::getProgress() {
    if (!initialized) return 1;
    bool within = true;
    if (mustBeWithinBounds && movedTransform)
        within = Vec3::distance(movedTransform->position(), transform().position()) < 0.5f * transform().localScale().x;
    if (within && movedTransform) {
        Vec3 now = movedTransform->position();
        // Adds the straight line since the last counted read, so a curved path between two reads
        // counts as shorter than it was. A second read without movement adds nothing.
        accumulatedDistance += Vec3::distance(lastPosition, now);
        lastPosition = now;
        for (size_t i = 0; i < optionalAdditionalMovedTransforms.size() && i < optionalAdditionalPositions.size();
             ++i) {
            auto& t = optionalAdditionalMovedTransforms[i];
            if (!t) continue;
            Vec3 p = t->position();
            // Extra transforms add to the same total: two objects that each move 2 units count as
            // 4. Their own positions are not tested against the bounds.
            accumulatedDistance += Vec3::distance(optionalAdditionalPositions[i], p);
            optionalAdditionalPositions[i] = p;
        }
    }
    // Not clamped: with 10 required, 4 travelled gives 0.6 and 12 gives -0.2.
    return requiredDistance == 0 ? 1.0f : 1 - accumulatedDistance / requiredDistance;
}

void AnimatorBonePinRotationProgressProvider::describe(TypeBuilder<AnimatorBonePinRotationProgressProvider>& type) {
    type.field("target", &AnimatorBonePinRotationProgressProvider::target)
        .field("movedObject", &AnimatorBonePinRotationProgressProvider::movedObject)
        .field("originalDistance", &AnimatorBonePinRotationProgressProvider::originalDistance);
}

float AnimatorBonePinRotationProgressProvider::distance() const {
    return Vec2::distance(target->anchoredPosition(), movedObject->anchoredPosition());
}

void AnimatorBonePinRotationProgressProvider::onFirstFrame() {
    if (target && movedObject) originalDistance = distance();
}

float AnimatorBonePinRotationProgressProvider::getProgress() {
    if (!target || !movedObject) return 1;
    float d = distance();
    // Moving further apart than at the start counts as no progress. This also keeps the ratio
    // below within 0 to 1, so it needs no clamp: 50 left of 200 gives 0.25.
    if (d > originalDistance) return 1;
    return originalDistance == 0 ? 0.0f : d / originalDistance;  // points that start together are solved
}

void CollisionTriggerProgressProvider::describe(TypeBuilder<CollisionTriggerProgressProvider>& type) {
    type.field("insideTrigger", &CollisionTriggerProgressProvider::insideTrigger);
}

}  // namespace zel::game
