/*
 * Writes a pin object's local position, rotation and scale over a bone, each switched on
 * separately. The first frame can move the pin onto the bone; after that applyToBone runs in every
 * after-update and may also be called directly. A weight of 0 leaves the bone untouched; a partial
 * weight blends rotation and scale, while position is copied whole.
 */
#include "game/guide/pins/pin_animator_bone.hpp"

#include "engine/animation/bone_pose_ledger.hpp"
#include "engine/math/scalar.hpp"
#include "engine/scene/transform.hpp"

#include <algorithm>

namespace zel::game {

void PinAnimatorBone::describe(TypeBuilder<PinAnimatorBone>& type) {
    type.field("bone", &PinAnimatorBone::bone)
        .field("position", &PinAnimatorBone::position)
        .field("rotation", &PinAnimatorBone::rotation)
        .field("scale", &PinAnimatorBone::scale)
        .field("weight", &PinAnimatorBone::weight)
        .field("ignoredAxis", &PinAnimatorBone::ignoredAxis)
        .field("snapToBone", &PinAnimatorBone::snapToBone)
        .operation("setWeight", &PinAnimatorBone::setWeight);
}

void PinAnimatorBone::onFirstFrame() {
    if (!snapToBone || !bone) return;
    transform().setLocalPose(bone->localPosition(), bone->localRotation());
    transform().setLocalScale(bone->localScale());
}

void PinAnimatorBone::applyToBone() {
    // Exactly 0: a weight tweened down frees the bone only when it arrives.
    if (weight == 0 || !bone) return;
    const Transform& pin = transform();
    float t = std::clamp(weight, 0.0f, 1.0f);
    // Read before anything is written: the ledger takes position and rotation together, so a part
    // that is switched off is written back with the bone's own value.
    LocalPose before = LocalPose::of(*bone);
    Vec3 at = position ? pin.localPosition() : before.position;
    Quat turned = before.rotation;
    if (rotation) {
        if (math::approximately(weight, 1) && !ignoredAxis.isAnyIgnored()) {
            turned = pin.localRotation();
        } else if (weight > 0) {
            Quat target = pin.localRotation();
            if (ignoredAxis.isAnyIgnored()) {
                Vec3 own = before.rotation.eulerAngles(), pinned = target.eulerAngles();
                // With y ignored, own angles of (10, 20, 30) and pinned angles of (40, 50, 60)
                // give the target (40, 20, 60), which the weight then blends in.
                target = Quat::euler(ignoredAxis.x ? own.x : pinned.x, ignoredAxis.y ? own.y : pinned.y,
                                     ignoredAxis.z ? own.z : pinned.z);
            }
            turned = Quat::lerp(before.rotation, target, t);
        }
    }
    // Through the ledger: next frame starts again from the animated pose, so a partial blend never builds up.
    if (position || rotation) BonePoseLedger::of(world()).setLocalPose(*bone, at, turned);
    if (scale) bone->setLocalScale(Vec3::lerp(bone->localScale(), pin.localScale(), t));
}

}  // namespace zel::game
