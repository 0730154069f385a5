#include "game/guide/ik/ik_snappers.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/object.hpp"
#include "game/common/search/transform_extensions.hpp"
#include "game/guide/ik/ik_bone_orientation.hpp"
#include "game/guide/ik/ik_guide_point.hpp"

#include <stdexcept>

namespace zel::game {

namespace {
bool answer(Vec3 snapped, Vec3 newPosition, Vec3& out) {
    out = snapped;
    return snapped != newPosition;
}

bool validAxis(CrossLineProgressProvider::Axis axis) { return int(axis) >= 0 && int(axis) <= 2; }
}  // namespace

void IKGuidePointYAboveZeroSnapper::describe(TypeBuilder<IKGuidePointYAboveZeroSnapper>& type) {
    type.field("guidePoint", &IKGuidePointYAboveZeroSnapper::guidePoint);
}

void IKGuidePointYAboveZeroSnapper::onFirstFrame() { guidePoint = object().getComponent<IKGuidePoint>(); }

bool IKGuidePointYAboveZeroSnapper::snapPosition(Vec3, Vec3 newPosition, Vec3& snapped) {
    return answer(newPosition.y < 0 ? Vec3(newPosition.x, 0, newPosition.z) : newPosition, newPosition, snapped);
}

void IKGuidePointYAboveSnapper::describe(TypeBuilder<IKGuidePointYAboveSnapper>& type) {
    type.field("guidePoint", &IKGuidePointYAboveSnapper::guidePoint).field("y", &IKGuidePointYAboveSnapper::y);
}

void IKGuidePointYAboveSnapper::onFirstFrame() { guidePoint = object().getComponent<IKGuidePoint>(); }

bool IKGuidePointYAboveSnapper::snapPosition(Vec3, Vec3 newPosition, Vec3& snapped) {
    return answer(newPosition.y < y ? Vec3(newPosition.x, y, newPosition.z) : newPosition, newPosition, snapped);
}

void IKGuidePointSnapperKeepWithinRadius::describe(TypeBuilder<IKGuidePointSnapperKeepWithinRadius>& type) {
    type.field("center", &IKGuidePointSnapperKeepWithinRadius::center)
        .field("radius", &IKGuidePointSnapperKeepWithinRadius::radius);
}

bool IKGuidePointSnapperKeepWithinRadius::snapPosition(Vec3, Vec3 newPosition, Vec3& snapped) {
    Vec3 c = center->position();
    Vec3 d = newPosition - c;
    return answer(d.length() > radius ? c + d.normalized() * radius : newPosition, newPosition, snapped);
}

void IKGuidePointSnapperKeepOutsideOfRadius::describe(TypeBuilder<IKGuidePointSnapperKeepOutsideOfRadius>& type) {
    type.field("center", &IKGuidePointSnapperKeepOutsideOfRadius::center)
        .field("radius", &IKGuidePointSnapperKeepOutsideOfRadius::radius);
}

bool IKGuidePointSnapperKeepOutsideOfRadius::snapPosition(Vec3 oldPosition, Vec3 newPosition, Vec3& snapped) {
    Vec3 c = center->position();
    Vec3 d = newPosition - c;
    if (d.length() >= radius) return answer(newPosition, newPosition, snapped);
    if (d.length() == 0) d = oldPosition - c;
    if (d.length() == 0) d = Vec3::up();
    return answer(c + d.normalized() * radius, newPosition, snapped);
}

void IKGuidePointDoNotCrossAxisSnapper::describe(TypeBuilder<IKGuidePointDoNotCrossAxisSnapper>& type) {
    type.field("axis", &IKGuidePointDoNotCrossAxisSnapper::axis)
        .field("boundary", &IKGuidePointDoNotCrossAxisSnapper::boundary)
        .field("mustBeGreaterThan", &IKGuidePointDoNotCrossAxisSnapper::mustBeGreaterThan);
}

float IKGuidePointDoNotCrossAxisSnapper::getValue(Vec3 p) const {
    switch (axis) {
    case Axis::X: return p.x;
    case Axis::Y: return p.y;
    case Axis::Z: return p.z;
    }
    return 0;
}

void IKGuidePointDoNotCrossAxisSnapper::setValue(Vec3& p, float value) const {
    switch (axis) {
    case Axis::X: p.x = value; break;
    case Axis::Y: p.y = value; break;
    case Axis::Z: p.z = value; break;
    }
}

bool IKGuidePointDoNotCrossAxisSnapper::snapPosition(Vec3, Vec3 newPosition, Vec3& snapped) {
    if (!validAxis(axis)) return answer(newPosition, newPosition, snapped);
    float b = getValue(boundary->position());
    float v = getValue(newPosition);
    Vec3 result = newPosition;
    if ((mustBeGreaterThan && v < b) || (!mustBeGreaterThan && v > b)) setValue(result, b);
    return answer(result, newPosition, snapped);
}

void IKGuidePointMaintainMinimumDistanceCondition::describe(
    TypeBuilder<IKGuidePointMaintainMinimumDistanceCondition>& type) {
    type.field("maintainMinDistanceFromTransform",
               &IKGuidePointMaintainMinimumDistanceCondition::maintainMinDistanceFromTransform)
        .field("distance", &IKGuidePointMaintainMinimumDistanceCondition::distance)
        .field("guidePoint", &IKGuidePointMaintainMinimumDistanceCondition::guidePoint);
}

void IKGuidePointMaintainMinimumDistanceCondition::onFirstFrame() {
    guidePoint = object().getComponent<IKGuidePoint>();
}

bool IKGuidePointMaintainMinimumDistanceCondition::snapPosition(Vec3 oldPosition, Vec3 newPosition, Vec3& snapped) {
    bool tooClose = Vec3::distance(newPosition, maintainMinDistanceFromTransform->position()) < distance;
    snapped = tooClose ? oldPosition : newPosition;
    return tooClose;
}

void IKGuidePointTouchPlaneConfigurator::describe(TypeBuilder<IKGuidePointTouchPlaneConfigurator>& type) {
    type.field("sourcePose", &IKGuidePointTouchPlaneConfigurator::sourcePose)
        .field("targetPose", &IKGuidePointTouchPlaneConfigurator::targetPose)
        .field("angleOffset", &IKGuidePointTouchPlaneConfigurator::angleOffset);
}

void IKGuidePointTouchPlaneConfigurator::generate() {
    if (!sourcePose || !targetPose)
        throw std::runtime_error("Touch plane configurator " + object().name() + " needs a source and a target pose");
    for (IKGuidePoint* point : TransformExtensions::findAll<IKGuidePoint>(transform(), 5)) {
        const char* name =
            Types::enumInfo(typeid(BodyEffectorType))->nameOf(static_cast<long long>(point->effectorType));
        std::string effector = name ? name : std::to_string(int(point->effectorType));
        IKBoneOrientation* source = sourcePose->getCachedOrientation(point->effectorType);
        IKBoneOrientation* target = targetPose->getCachedOrientation(point->effectorType);
        if (!source || !target) throw std::runtime_error("No pose marker for effector " + effector);
        logInfo("Orienting touch plane for effector {}", effector);
        Vec3 from = source->transform().position();
        Vec3 forward = (target->transform().position() - from).normalized();
        point->transform().setPosition(from);
        point->transform().setRotation(Quat::lookRotation(forward) * Quat::euler(angleOffset));
        if (point->controlPoint) point->controlPoint->setLocalPosition(Vec3::zero());
    }
}

}  // namespace zel::game
