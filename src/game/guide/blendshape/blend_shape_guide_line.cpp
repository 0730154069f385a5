/*
 * Turns the position of a guide point's control point into shape weights or an object's pose. On
 * the first frame a line looks up its shapes, takes their weights as the target and sets them to
 * 0. Later updates project the control point onto the line, work out progress and ratio, and pass
 * the result to the virtual setBlendShapeValue. The two derived lines override that call to store
 * a signed ratio, which their onAfterUpdate applies to the moved object.
 */
#include "game/guide/blendshape/blend_shape_guide_line.hpp"

#include "engine/math/scalar.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/guide/blendshape/blend_shape_guide_point.hpp"
#include "game/guide/blendshape/blend_shape_weights.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace zel::game {

namespace {
constexpr float kOneSidedBoxScale = 0.65f;
constexpr float kOneSidedBoxShift = 0.25f;  ///< Line-local units toward the side that has a shape.
}  // namespace

void BlendShapeGuideLine::describe(TypeBuilder<BlendShapeGuideLine>& type) {
    type.field("skinnedMeshRenderer", &BlendShapeGuideLine::skinnedMeshRenderer)
        .field("blendShapeName", &BlendShapeGuideLine::blendShapeName)
        .field("positionBlendShapeName", &BlendShapeGuideLine::positionBlendShapeName)
        .field("negativeBlendShapeName", &BlendShapeGuideLine::negativeBlendShapeName)
        .field("centered", &BlendShapeGuideLine::centered)
        .field("reversed", &BlendShapeGuideLine::reversed)
        .field("positiveBlendShapeIndex", &BlendShapeGuideLine::positiveBlendShapeIndex)
        .field("negativeBlendShapeIndex", &BlendShapeGuideLine::negativeBlendShapeIndex)
        .runTimeField("lastControlPointPosition", &BlendShapeGuideLine::lastControlPointPosition)
        .field("point", &BlendShapeGuideLine::point)
        .field("originalPositiveBlendShapeValue", &BlendShapeGuideLine::originalPositiveBlendShapeValue)
        .field("originalNegativeBlendShapeValue", &BlendShapeGuideLine::originalNegativeBlendShapeValue)
        .field("lenienceRatio", &BlendShapeGuideLine::lenienceRatio)
        .field("targetX", &BlendShapeGuideLine::targetX)
        .field("progress", &BlendShapeGuideLine::progress)
        .field("ratio", &BlendShapeGuideLine::ratio)
        .field("map", &BlendShapeGuideLine::map)
        .field("trimPos", &BlendShapeGuideLine::trimPos)
        .field("trimNeg", &BlendShapeGuideLine::trimNeg)
        .property("blendShapeScale", &BlendShapeGuideLine::getBlendShapeScale, &BlendShapeGuideLine::setBlendShapeScale)
        .field("ignoreProgress", &BlendShapeGuideLine::ignoreProgress)
        .field("forceIncludeInAutocomplete", &BlendShapeGuideLine::forceIncludeInAutocomplete)
        .field("avoidUpdatingBlendShapeIfControlPointUnchanged",
               &BlendShapeGuideLine::avoidUpdatingBlendShapeIfControlPointUnchanged)
        .operation("setTargetX", &BlendShapeGuideLine::setTargetX)
        .operation("setBlendShapeScale", &BlendShapeGuideLine::setBlendShapeScale)
        .operation("syncControlPointWithBlendShapeValue", &BlendShapeGuideLine::syncControlPointWithBlendShapeValue)
        .operation("recalculateBounds", &BlendShapeGuideLine::recalculateBounds);
}

void BlendShapeGuideLine::onCreate() {
    point = TransformUtils::findParent<BlendShapeGuidePoint>(&transform(), true);
    recalculateBounds();
}

void BlendShapeGuideLine::recalculateBounds() {
    auto* renderer = object().getComponent<Renderer>();
    if (!renderer) throw std::runtime_error("Blend-shape guide line " + object().name() + " has no renderer");
    bounds = renderer->worldBounds();
    bool positive = positiveBlendShapeIndex != -1, negative = negativeBlendShapeIndex != -1;
    if (positive == negative) return;
    // A one-sided line only reaches out on its own side.
    bounds.extents = bounds.extents * kOneSidedBoxScale;
    // For an unscaled line along world X at the origin, extents of 0.5 become 0.325 and the centre
    // moves to 0.25, so a positive-only box spans -0.075 to 0.575.
    bounds.center += transform().transformDirection({positive ? kOneSidedBoxShift : -kOneSidedBoxShift, 0, 0});
}

Vec3 BlendShapeGuideLine::controlPointPosition() const {
    if (!point || !point->controlPoint)
        throw std::runtime_error("Blend-shape guide line " + object().name() + " has no guide point to follow");
    return point->controlPoint->position();
}

// On an empty name, a missing map or an unknown shape, index and original stay as they were, and
// an index still at -1 makes updateBlendShapes skip that side.
void BlendShapeGuideLine::resolveShape(const std::string& shapeName, int& index, float& original) {
    if (shapeName.empty() || !map) return;
    std::optional<int> found = map->tryGetBlendShapeIndex(shapeName);
    if (!found) return;
    index = *found;
    // From here on the line owns the weight; the template's value becomes the target.
    original = skinnedMeshRenderer->blendShapeWeight(index);
    skinnedMeshRenderer->setBlendShapeWeight(index, 0);
}

void BlendShapeGuideLine::onFirstFrame() {
    if (skinnedMeshRenderer) {
        map = skinnedMeshRenderer->object().getComponent<BlendShapeMap>();
        if (!map)
            throw std::runtime_error("Blend-shape guide line " + object().name() + " needs a BlendShapeMap on " +
                                     skinnedMeshRenderer->object().name());
    }
    // A base name overrides both single names. When centred, both calls below resolve the same
    // shape: the first takes its weight and clears it, so the second reads 0. A template weight of
    // 60 thus gives originals of 60 and 0, a positive target.
    if (!blendShapeName.empty()) {
        positionBlendShapeName = centered ? blendShapeName : blendShapeName + "_Pos";
        negativeBlendShapeName = centered ? blendShapeName : blendShapeName + "_Neg";
    }
    resolveShape(positionBlendShapeName, positiveBlendShapeIndex, originalPositiveBlendShapeValue);
    resolveShape(negativeBlendShapeName, negativeBlendShapeIndex, originalNegativeBlendShapeValue);
    // Weights run to 100 and offsets to 0.5, so originals of 80 and 0 give 0.4, and 0 and 80 give
    // -0.4. A target set beforehand is kept unless it is exactly 0.
    if (targetX == 0) targetX = (originalPositiveBlendShapeValue - originalNegativeBlendShapeValue) / 100 * 0.5f;
    // Has to be stored before updateBlendShapes, which reads this field and not the control point
    // itself.
    lastControlPointPosition = controlPointPosition();
    recalculateBounds();
    updateBlendShapes();
}

// The test sees the control point alone, so with the flag on, a line that moves under a resting
// control point keeps its old ratio and progress.
void BlendShapeGuideLine::onUpdate() {
    Vec3 at = controlPointPosition();
    if (avoidUpdatingBlendShapeIfControlPointUnchanged && at == lastControlPointPosition) return;
    lastControlPointPosition = at;
    updateBlendShapes();
}

Vec3 BlendShapeGuideLine::pointAt(float offset) const { return transform().transformPoint({offset, 0, 0}); }

Vec3 BlendShapeGuideLine::getCurrentLocalPosition() const {
    return {std::clamp(transform().inverseTransformPoint(lastControlPointPosition).x, -0.5f, 0.5f), 0, 0};
}

// Example for a two-sided line with a target of 0.4, a dead zone of 0.1 and the control point at
// 0.1: d is 0.3, c is 0.2, progress 0.4 and ratio 0.2, and the shapes get 0.2 and 0.
void BlendShapeGuideLine::updateBlendShapes() {
    float x = getCurrentLocalPosition().x;
    // A one-sided line reads offsets beyond its centre as 0.
    if ((negativeBlendShapeIndex == -1 && x < 0) || (positiveBlendShapeIndex == -1 && x > 0)) x = 0;
    float d = targetX - x;
    // Shortens the distance by the dead zone without letting its sign flip: with 0.1, both 0.05
    // and -0.05 become 0, which counts as reached.
    float c = d < 0 ? std::min(d + lenienceRatio, 0.0f) : std::max(d - lenienceRatio, 0.0f);
    progress = std::min(std::abs(2 * c), 1.0f);
    ratio = 2 * x;
    float pos = std::max(ratio, 0.0f);
    float neg = ratio <= 0 ? -ratio : 0;
    // Both indexes name one shape here, so writing the two sides in turn would overwrite a
    // positive value with 0.
    if (centered) {
        // One call on the shared shape; a shape the mesh lacks is not written at all.
        int index = pos > 0 ? positiveBlendShapeIndex : negativeBlendShapeIndex;
        if (index != -1) setBlendShapeValue(index, pos > 0 ? pos : neg);
        return;
    }
    // Both sides are written on each update, so the side just left gets 0 instead of keeping its
    // last value.
    if (positiveBlendShapeIndex != -1) setBlendShapeValue(positiveBlendShapeIndex, pos);
    if (negativeBlendShapeIndex != -1) setBlendShapeValue(negativeBlendShapeIndex, neg);
}

void BlendShapeGuideLine::setBlendShapeValue(int index, float value) {
    if (skinnedMeshRenderer)
        skinnedMeshRenderer->setBlendShapeWeight(index, (reversed ? 1 - value : value) * 100 * blendShapeScale);
}

void BlendShapeGuideLine::setBlendShapeScale(float s) {
    blendShapeScale = s;
    if (map) updateBlendShapes();
}

// Undoes the scale: a weight of 25 at scale 0.5 gives 0.5.
float BlendShapeGuideLine::transformBlendShapeWeightToRatio(float w) const {
    // A hidden line (scale 0) still reads its weights at full scale.
    return w / 100 / (blendShapeScale == 0 ? 1 : blendShapeScale);
}

float BlendShapeGuideLine::weightOf(int index) const {
    // Marker lines (transform lines) have indexes but no mesh: their weight is 0.
    return index != -1 && skinnedMeshRenderer ? skinnedMeshRenderer->blendShapeWeight(index) : 0;
}

void BlendShapeGuideLine::syncControlPointWithBlendShapeValue() {
    // A centred line reads 0 here and `reversed` plays no part; content relies on it.
    ratio = transformBlendShapeWeightToRatio(weightOf(positiveBlendShapeIndex) - weightOf(negativeBlendShapeIndex));
    Transform& control = *point->controlPoint;
    // Taking off the line's own position leaves a pure world offset, so a ratio of 0.4 shifts the
    // control point by 0.2 along the line.
    control.setPosition(control.position() + pointAt(ratio * 0.5f) - transform().position());
    // Recorded so that the next onUpdate sees no movement and, with the flag on, leaves the
    // restored weights alone.
    lastControlPointPosition = control.position();
}

void TransformGuideLine::describe(TypeBuilder<TransformGuideLine>& type) {
    type.field("movedObject", &TransformGuideLine::movedObject)
        .field("positiveLocalTransform", &TransformGuideLine::positiveLocalTransform)
        .field("negativeLocalTransform", &TransformGuideLine::negativeLocalTransform)
        .field("originalRotation", &TransformGuideLine::originalRotation)
        .field("positiveRotation", &TransformGuideLine::positiveRotation)
        .field("negativeRotation", &TransformGuideLine::negativeRotation)
        .field("updatedRatio", &TransformGuideLine::updatedRatio);
}

void TransformGuideLine::onFirstFrame() {
    // The rotations first: the base's first update already resets the object to `originalRotation`.
    if (movedObject) originalRotation = movedObject->localRotation();
    if (positiveLocalTransform) positiveRotation = positiveLocalTransform->localRotation();
    if (negativeLocalTransform) negativeRotation = negativeLocalTransform->localRotation();
    BlendShapeGuideLine::onFirstFrame();
    // onAfterUpdate uses up the ratio, so it has to be computed again each frame even when the
    // control point rests.
    avoidUpdatingBlendShapeIfControlPointUnchanged = false;
    // The two must differ, since signedRatio tells the sides apart by index, and neither may be
    // -1, which would turn its side off.
    positiveBlendShapeIndex = 1;  // markers: there is no mesh
    negativeBlendShapeIndex = 2;
}

namespace {
/// The signed ratio of a weight call. A line that is not centred calls for both sides, positive first, and the
/// zero of the side it is not on must not cancel the other.
float signedRatio(const BlendShapeGuideLine& line, float current, int index, float value) {
    // At ratio -0.4 the calls bring 0 for the positive side and then 0.4 for the negative, giving
    // 0 and then -0.4. At 0.4 the second call brings 0 and the 0.4 is kept.
    if (index == line.positiveBlendShapeIndex) return value;
    // A centred line gets a single call, so its 0 has to be taken, or the old ratio would stay.
    return value != 0 || line.centered ? -value : current;
}
}  // namespace

void TransformGuideLine::setBlendShapeValue(int index, float value) {
    updatedRatio = signedRatio(*this, updatedRatio, index, value);
    // Back to the base pose, so that the turn made in onAfterUpdate does not pile up from frame to
    // frame.
    if (movedObject) movedObject->setLocalRotation(originalRotation);
}

void TransformGuideLine::onAfterUpdate() {
    float r = updatedRatio;
    // At 0 the object stays as the weight call left it, at `originalRotation`.
    if (r == 0 || !movedObject) return;
    Quat q =
        r > 0 ? Quat::lerp(originalRotation, positiveRotation, r) : Quat::lerp(originalRotation, negativeRotation, -r);
    updatedRatio = 0;
    // With the object at originalRotation the product is simply q. Multiplying by the difference
    // instead of assigning q lets several lines turn the same object in one frame.
    movedObject->setLocalRotation(movedObject->localRotation() * (originalRotation.inverse() * q));
}

void TransformPositionGuideLine::describe(TypeBuilder<TransformPositionGuideLine>& type) {
    type.field("movedObject", &TransformPositionGuideLine::movedObject)
        .field("movedObjectPositionOffset", &TransformPositionGuideLine::movedObjectPositionOffset)
        .field("updatedRatio", &TransformPositionGuideLine::updatedRatio)
        .field("ignoreAxisX", &TransformPositionGuideLine::ignoreAxisX)
        .field("ignoreAxisY", &TransformPositionGuideLine::ignoreAxisY)
        .field("ignoreAxisZ", &TransformPositionGuideLine::ignoreAxisZ)
        .field("smoothLerp", &TransformPositionGuideLine::smoothLerp)
        .field("targetTransform", &TransformPositionGuideLine::targetTransform);
}

void TransformPositionGuideLine::onFirstFrame() {
    BlendShapeGuideLine::onFirstFrame();
    avoidUpdatingBlendShapeIfControlPointUnchanged = false;
    positiveBlendShapeIndex = 1;
    negativeBlendShapeIndex = 2;
    // Runs after the base, so it replaces both a stored target and one derived from weights; the
    // offset is not clamped to the line.
    if (targetTransform) targetX = transform().inverseTransformPoint(targetTransform->position()).x;
}

void TransformPositionGuideLine::setBlendShapeValue(int index, float value) {
    updatedRatio = signedRatio(*this, updatedRatio, index, value);
}

void TransformPositionGuideLine::onAfterUpdate() {
    if (!movedObject) return;
    Vec3 current = movedObject->position();
    Vec3 goal = pointAt(updatedRatio * 0.5f) + movedObjectPositionOffset;
    if (ignoreAxisX) goal.x = current.x;
    if (ignoreAxisY) goal.y = current.y;
    if (ignoreAxisZ) goal.z = current.z;
    // smoothLerp is the share of the distance that remains: 0.25 with 4 units to go leaves 1, and
    // a value of 1 keeps the object where it is.
    movedObject->setPosition(smoothLerp > 0 ? goal + (current - goal) * std::clamp(smoothLerp, 0.0f, 1.0f) : goal);
}

}  // namespace zel::game
