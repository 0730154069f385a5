/*
 * Holds the position weight of a rig's body effector, keeps the poses of chosen bones in a cache
 * built at run time, and puts an object back at its starting local position after each frame's
 * updates. The body restriction joins its touch plane on the first frame, builds the cache at the
 * end of that frame and saves into it again on request. The other classes only register their
 * fields here.
 */
#include "game/guide/ik/ik_bone_restriction.hpp"

#include "engine/physics/rigidbody.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/guide/ik/ik_bone_orientation.hpp"
#include "game/guide/ik/ik_guide_point.hpp"
#include "game/guide/touch/touch_plane.hpp"

#include <stdexcept>

namespace zel::game {

void IKRestrictBoneMovement::describe(TypeBuilder<IKRestrictBoneMovement>& type) {
    type.field("touchPlane", &IKRestrictBoneMovement::touchPlane)
        .field("ik", &IKRestrictBoneMovement::ik)
        .field("restrictedCache", &IKRestrictBoneMovement::restrictedCache)
        .field("restrictedTypes", &IKRestrictBoneMovement::restrictedTypes)
        .field("bodyPositionWeight", &IKRestrictBoneMovement::bodyPositionWeight)
        .operation("saveRestrictedPoses", &IKRestrictBoneMovement::saveRestrictedPoses);
}

void IKRestrictBoneMovement::onFirstFrame() {
    touchPlane = TransformUtils::findParent<TouchPlane>(&transform(), true);
    if (!touchPlane) throw std::runtime_error("Bone restriction " + object().name() + " has no touch plane above it");
    // Joined once: a later enable does not join again; content relies on it.
    touchPlane->touchToggleListeners.connect(*this, [this](Vec3 p, bool down) { handleTouchToggled(p, down); });
    touchPlane->touchMovementListeners.connect(*this, [this](Vec3 p, Vec3 d) { handleTouchMoved(p, d); });
    start(doCreateCache());
}

// Both listeners end in these empty virtual handlers; a subclass receives the touches by
// overriding them.
void IKRestrictBoneMovement::handleTouchToggled(Vec3, bool) {}
void IKRestrictBoneMovement::handleTouchMoved(Vec3, Vec3) {}

Routine IKRestrictBoneMovement::doCreateCache() {
    co_await endOfFrame();
    if (!ik) throw std::runtime_error("Bone restriction " + object().name() + " has no IK rig");
    Object& holder = world().createObject("Orientation Cache", &transform());
    auto& cache = holder.addComponent<IKBoneOrientationCache>();
    // The rig must be set before the loop below, since createType() copies it into each marker and
    // reads the bone through it.
    cache.ik = ik;
    restrictedCache = &cache;
    // createType() also saves the bone's present pose, so the cache holds a first snapshot without
    // a call to saveRestrictedPoses().
    for (BodyEffectorType type : restrictedTypes) cache.createType(type);
}

void IKRestrictBoneMovement::saveRestrictedPoses() { start(doSaveRestrictedPoses()); }

Routine IKRestrictBoneMovement::doSaveRestrictedPoses() {
    co_await endOfFrame();
    // A request that comes due before the cache exists is dropped without an error.
    if (restrictedCache) restrictedCache->saveBoneOrientations();
}

void IKRestrictBoneMovement::onAfterUpdate() {
    // Written again every frame, so a weight that an update gave the body effector, such as one
    // from a fade, is replaced before the solvers read it.
    if (ik) ik->effector(BodyEffectorType::Body).positionWeight = bodyPositionWeight;
}

void IKRestrictBoneMovement::onDisable() {
    // There is no plane to leave when the script is disabled before its first frame.
    if (!touchPlane) return;
    touchPlane->touchToggleListeners.disconnect(*this);
    touchPlane->touchMovementListeners.disconnect(*this);
}

void LimbStretchHack::describe(TypeBuilder<LimbStretchHack>& type) {
    type.field("startPosition", &LimbStretchHack::startPosition);
}

void LimbStretchHack::onFirstFrame() { startPosition = transform().localPosition(); }
// The position is local, so the object still follows its parent. Rotation and scale keep what the
// frame gave them.
void LimbStretchHack::onAfterUpdate() { transform().setLocalPosition(startPosition); }

void IKRestrictGuidePoint::describe(TypeBuilder<IKRestrictGuidePoint>& type) {
    type.field("guidePoint", &IKRestrictGuidePoint::guidePoint)
        .field("touchPlane", &IKRestrictGuidePoint::touchPlane)
        .field("restrictedTypes", &IKRestrictGuidePoint::restrictedTypes)
        .field("restrictedCache", &IKRestrictGuidePoint::restrictedCache);
}

void IKPoser::describe(TypeBuilder<IKPoser>& type) {
    type.field("ik", &IKPoser::ik).field("leftHandBone", &IKPoser::leftHandBone).field("hint", &IKPoser::hint);
}

void MaintainPositionForBodyIK::describe(TypeBuilder<MaintainPositionForBodyIK>& type) {
    type.field("guidePoints", &MaintainPositionForBodyIK::guidePoints).field("axis", &MaintainPositionForBodyIK::axis);
}

void LimitLimbStretching::describe(TypeBuilder<LimitLimbStretching>& type) {
    type.field("chain", &LimitLimbStretching::chain)
        .field("distanceToleranceRatio", &LimitLimbStretching::distanceToleranceRatio)
        .field("maxDistanceRatio", &LimitLimbStretching::maxDistanceRatio);
}

}  // namespace zel::game
