/*
 * Every update queues a late step that puts the effector's bone on the control point and, while no
 * touch holds the foot, casts a ray down from that bone. A wide gap lowers the control point and
 * syncs the effector, and a small one counts as landing and may tell a crate. The bone has to be
 * placed before the ray is cast, because the ray starts from it.
 */
#include "game/guide/points/crate_foot_guide_point.hpp"

#include "game/guide/ik/body_grounding.hpp"

#include "engine/core/layers.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/transform.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/variants/props/crate.hpp"

#include <algorithm>

namespace zel::game {

namespace {

constexpr float kGroundRayLength = 5;  // world units

}  // namespace

void CrateFootKGuidePoint::describe(TypeBuilder<CrateFootKGuidePoint>& type) {
    type.field("gravityRaycastLength", &CrateFootKGuidePoint::gravityRaycastLength)
        .field("gravitySpeedMultiplier", &CrateFootKGuidePoint::gravitySpeedMultiplier)
        .field("nonCharacterLayerMask", &CrateFootKGuidePoint::nonCharacterLayerMask)
        .runTimeField("hasLandedOnGroundSinceLastTouch", &CrateFootKGuidePoint::hasLandedOnGroundSinceLastTouch);
}

void CrateFootKGuidePoint::onFirstFrame() {
    IKGuidePoint::onFirstFrame();
    // The foot drops to whatever lies below, however far.
    if (ik) BodyGrounding::keep(*ik).letGo(effectorType);
    nonCharacterLayerMask =
        LayerMask::everything().without(Layers::find("Character")).without(Layers::find("InvisibleToCharacter"));
}

void CrateFootKGuidePoint::handleTouchToggled(Vec3 p, bool down) {
    IKGuidePoint::handleTouchToggled(p, down);
    // Clearing the flag on release lets the next landing be reported, so one release tells a crate
    // at most once.
    if (!down) hasLandedOnGroundSinceLastTouch = false;
}

void CrateFootKGuidePoint::onUpdate() {
    IKGuidePoint::onUpdate();
    start(doFollowBone());
}

Routine CrateFootKGuidePoint::doFollowBone() {
    co_await endOfFrame();
    BodyEffector* e = effector();
    // `applyGravity` uses the effector, its bone and the control point without checking them, so
    // this guard has to stay ahead of it.
    if (!e || !e->bone || !controlPoint) co_return;
    e->bone->setPosition(controlPoint->position());
    if (!isTouchDown) applyGravity();
}

void CrateFootKGuidePoint::applyGravity() {
    RaycastHit hit;
    if (!Physics::raycast(effector()->bone->position(), Vec3::down(), hit, kGroundRayLength, nonCharacterLayerMask))
        return;
    if (hit.distance > gravityRaycastLength) {
        // The step is capped at half the measured gap, so a long frame cannot carry the foot past
        // the ground. With speed 1 and a 0.02 s frame it falls 0.02, but with speed 50 and a gap
        // of 0.6 it falls 0.3 instead of 1.
        float fall = std::min(gravitySpeedMultiplier * Clock::deltaTime(), hit.distance * 0.5f);
        controlPoint->translate(Vec3::down() * fall, Space::World);
        syncEffectorWithControlPoint();
    } else if (!hasLandedOnGroundSinceLastTouch) {
        hasLandedOnGroundSinceLastTouch = true;
        if (hit.collider)
            if (Crate* crate = TransformUtils::find<Crate>(&hit.collider->transform(), 5, false))
                crate->handleSteppedOn(hit.point);
    }
}

}  // namespace zel::game
