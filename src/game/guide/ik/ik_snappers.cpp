/*
 * Position filters for IK guide points, together with the ground shapes one of them relies on and
 * a tool that lays out touch planes. Each filter gets the old and the proposed position, writes
 * the position to use into snapped, and returns whether it intervened. Most are stateless
 * corrections of the proposed point, while the distance condition falls back to the old one. The
 * ground filter collects its WalkableGround shapes on first use, keeps the list, and asks each
 * active shape whether it contains the point or where its nearest spot lies. The touch plane tool
 * stands apart: it places guide points from two poses when called.
 */
#include "game/guide/ik/ik_snappers.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/object.hpp"
#include "game/common/search/transform_extensions.hpp"
#include "game/guide/ik/ik_bone_orientation.hpp"
#include "game/guide/ik/ik_guide_point.hpp"

#include "game/common/search/transform_utils.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace zel::game {

namespace {
bool answer(Vec3 snapped, Vec3 newPosition, Vec3& out) {
    out = snapped;
    return snapped != newPosition;
}

// Content may hold a number outside the three axes. Such a filter then lets points through
// unchanged.
bool validAxis(CrossLineProgressProvider::Axis axis) { return int(axis) >= 0 && int(axis) <= 2; }
}  // namespace

void IKGuidePointYAboveZeroSnapper::describe(TypeBuilder<IKGuidePointYAboveZeroSnapper>& type) {
    type.field("guidePoint", &IKGuidePointYAboveZeroSnapper::guidePoint);
}

void IKGuidePointYAboveZeroSnapper::onFirstFrame() { guidePoint = object().getComponent<IKGuidePoint>(); }

bool IKGuidePointYAboveZeroSnapper::snapPosition(Vec3, Vec3 newPosition, Vec3& snapped) {
    // Only the height is replaced, so a point pushed below zero slides along the floor instead of
    // stopping.
    return answer(newPosition.y < 0 ? Vec3(newPosition.x, 0, newPosition.z) : newPosition, newPosition, snapped);
}

void IKGuidePointYAboveSnapper::describe(TypeBuilder<IKGuidePointYAboveSnapper>& type) {
    type.field("guidePoint", &IKGuidePointYAboveSnapper::guidePoint).field("y", &IKGuidePointYAboveSnapper::y);
}

void IKGuidePointYAboveSnapper::onFirstFrame() { guidePoint = object().getComponent<IKGuidePoint>(); }

bool IKGuidePointYAboveSnapper::snapPosition(Vec3, Vec3 newPosition, Vec3& snapped) {
    // The limit y itself is allowed; anything lower is raised to it with x and z kept.
    return answer(newPosition.y < y ? Vec3(newPosition.x, y, newPosition.z) : newPosition, newPosition, snapped);
}

void IKGuidePointSnapperKeepWithinRadius::describe(TypeBuilder<IKGuidePointSnapperKeepWithinRadius>& type) {
    type.field("center", &IKGuidePointSnapperKeepWithinRadius::center)
        .field("radius", &IKGuidePointSnapperKeepWithinRadius::radius);
}

// A point beyond the sphere is pulled straight back toward the center onto its surface. With the
// center at the origin and a radius of 2, (3, 0, 4) lies 5 away and becomes (1.2, 0, 1.6).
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
    // A point exactly on the center has no direction to push along, so it leaves toward the side
    // of the old position. If that is the center too, up is used, which keeps a zero vector out of
    // normalized().
    if (d.length() == 0) d = oldPosition - c;
    if (d.length() == 0) d = Vec3::up();
    return answer(c + d.normalized() * radius, newPosition, snapped);
}

void IKGuidePointDoNotCrossAxisSnapper::describe(TypeBuilder<IKGuidePointDoNotCrossAxisSnapper>& type) {
    type.field("axis", &IKGuidePointDoNotCrossAxisSnapper::axis)
        .field("boundary", &IKGuidePointDoNotCrossAxisSnapper::boundary)
        .field("mustBeGreaterThan", &IKGuidePointDoNotCrossAxisSnapper::mustBeGreaterThan);
}

// The 0 for an unlisted axis is a filler; snapPosition turns such axes away before asking.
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
    // The boundary is read on each call, so it may move during play. With axis X, a boundary at 2
    // and mustBeGreaterThan set, (1.5, 3, 0) becomes (2, 3, 0). A point exactly on the boundary
    // passes.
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

// Refuses the whole move instead of pushing the point out, so the point stops rather than slides
// around the obstacle. The return value tells that the move was refused, even when the old and new
// positions are equal.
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

// Puts each guide point found below on its source marker and turns it to face the target marker. A
// missing marker throws in the middle of the loop, so points handled earlier keep their new
// placement.
void IKGuidePointTouchPlaneConfigurator::generate() {
    if (!sourcePose || !targetPose)
        throw std::runtime_error("Touch plane configurator " + object().name() + " needs a source and a target pose");
    for (IKGuidePoint* point : TransformExtensions::findAll<IKGuidePoint>(transform(), 5)) {
        // The enumeration must be registered, since its info is used without a test. A number with
        // no name is shown as digits.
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
        // The offset is multiplied on the right, so it turns the plane about its own axes after it
        // has been aimed at the target.
        point->transform().setRotation(Quat::lookRotation(forward) * Quat::euler(angleOffset));
        // Clears any earlier drag of the control point by returning it to its parent's origin.
        if (point->controlPoint) point->controlPoint->setLocalPosition(Vec3::zero());
    }
}

namespace {

constexpr int kGroundSearchDepth = 30;

/// The ground's half sizes on its own x and z, less the margin (never below 0).
Vec2 halfSizes(const Transform& t, float margin) {
    // A scale of 4 with a margin of 0.5 gives 1.5, and a scale of 0.8 gives 0 rather than a
    // negative size. The absolute value lets mirrored, negatively scaled grounds work too.
    Vec3 scale = t.lossyScale();
    return {std::max(0.0f, std::abs(scale.x) * 0.5f - margin), std::max(0.0f, std::abs(scale.z) * 0.5f - margin)};
}

/// `p` on the ground's own x and z axes, from its middle, in world units.
Vec2 across(const Transform& t, Vec3 p) {
    // Undoes position and rotation but not scale, so the result can be compared with halfSizes and
    // a margin means the same on a ground of any size.
    Vec3 d = t.rotation().inverse() * (p - t.position());
    return {d.x, d.z};
}

// Turns ground coordinates back into a world point, then overrides y so that a correction leaves
// the caller's height alone.
Vec3 back(const Transform& t, Vec2 local, float height) {
    Vec3 p = t.position() + t.rotation() * Vec3(local.x, 0, local.y);
    p.y = height;
    return p;
}

}  // namespace

void WalkableGround::describe(TypeBuilder<WalkableGround>& type) { type.field("shape", &WalkableGround::shape); }

bool WalkableGround::contains(Vec3 p, float margin) const {
    Vec2 half = halfSizes(transform(), margin);
    Vec2 d = across(transform(), p);
    if (shape == Shape::Square) return std::abs(d.x) <= half.x && std::abs(d.y) <= half.y;
    // A margin that uses up the shape leaves nothing to stand on, and the division below needs
    // sizes above 0.
    if (half.x <= 0 || half.y <= 0) return false;
    // Dividing by the half sizes turns the oval into a unit circle. With half sizes 2 and 1, the
    // offset (1, 0.5) gives 0.25 + 0.25 = 0.5, which is inside.
    float u = d.x / half.x, v = d.y / half.y;
    return u * u + v * v <= 1.0f;
}

Vec3 WalkableGround::nearestPoint(Vec3 p, float margin) const {
    if (contains(p, margin)) return p;
    Vec2 half = halfSizes(transform(), margin);
    Vec2 d = across(transform(), p);
    if (shape == Shape::Square)
        return back(transform(), {std::clamp(d.x, -half.x, half.x), std::clamp(d.y, -half.y, half.y)}, p.y);
    // With no area left inside the margin, the middle of the ground is the answer.
    if (half.x <= 0 || half.y <= 0) return back(transform(), {0, 0}, p.y);
    // Along the way to the middle: exact on a round island, close on an oval one.
    float u = d.x / half.x, v = d.y / half.y;
    // The root is above 1 here, because contains() has already returned the points inside. On a
    // round ground with half size 2, the offset (3, 4) gives u = 1.5, v = 2 and a root of 2.5, so
    // s = 0.4 and the point lands at (1.2, 1.6), exactly 2 from the middle.
    float s = 1.0f / std::sqrt(u * u + v * v);
    return back(transform(), {d.x * s, d.y * s}, p.y);
}

void IKGuidePointSnapperKeepOnGround::describe(TypeBuilder<IKGuidePointSnapperKeepOnGround>& type) {
    type.field("ground", &IKGuidePointSnapperKeepOnGround::ground)
        .field("margin", &IKGuidePointSnapperKeepOnGround::margin);
}

// Runs once, on the first snap, and searches below the given ground or, without one, from the root
// of this hierarchy. Shapes added afterwards are not in the list while gathered stays set.
void IKGuidePointSnapperKeepOnGround::gather() {
    gathered = true;
    grounds.clear();
    std::vector<WalkableGround*> found;
    const Transform& where = ground ? *ground : transform().root();
    TransformUtils::findAll<WalkableGround>(&where, found, kGroundSearchDepth, true);
    for (WalkableGround* g : found) grounds.emplace_back(g);
}

bool IKGuidePointSnapperKeepOnGround::snapPosition(Vec3, Vec3 newPosition, Vec3& snapped) {
    if (!gathered) gather();
    Vec3 best = newPosition;
    float bestDistance = INFINITY;
    for (const Ref<WalkableGround>& g : grounds) {
        // Tested on each call, so a shape can be switched on or off during play without gathering
        // again.
        if (!g || !g->activeAndEnabled()) continue;
        // Standing on any one shape is enough. The margin shrinks each shape separately: two
        // squares 4 wide, centered at x = 0 and x = 4 with a margin of 0.5, cover -1.5 to 1.5 and
        // 2.5 to 5.5, so x = 1.8 moves to 1.5.
        if (g->contains(newPosition, margin)) return answer(newPosition, newPosition, snapped);
        Vec3 p = g->nearestPoint(newPosition, margin);
        float distance = Vec3::distance(p, newPosition);
        // On a tie the shape gathered first wins. If no shape is active, best is still the
        // proposed position and the point passes unchanged.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = p;
        }
    }
    return answer(best, newPosition, snapped);
}

}  // namespace zel::game
