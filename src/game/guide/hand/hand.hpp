#pragma once
// A cartoon hand that rides along with an object of the level and strikes
// poses through its animator's triggers: grabbing, pointing, pinching and
// so on. It can hold an iron, and slide away behind the camera when its part
// of the scene is done. Designer events and animations call its operations.

#include "engine/animation/animator.hpp"
#include "engine/ik/full_body_ik.hpp"
#include "engine/scene/component.hpp"

#include <string>
#include <vector>

namespace zel::game {

class Hand : public Script {
public:
    /// Each pose fires the animator trigger of its name in `triggerOf`.
    enum class Pose : int { Hold = 0, Grab = 1, Fist = 2, Flat = 3, Pinch = 4, ThumbsUp = 5, Scoop = 6, Point = 7 };

    static void describe(TypeBuilder<Hand>& type);
    /// "Hold", "Grab", "Make Fist", "Flatten", "Pinch", "Thumbs Up", "Scoop", "Point"; empty outside the list.
    static const char* triggerOf(Pose pose);

    Ref<Transform> hand, middleFinger, pointingFingerTip;
    Vec3 positionDelta;
    Ref<Transform> followedObject;   ///< The hand rides with it.
    Ref<Transform> offsetTransform;  ///< Its local position is the hand's offset from `followedObject`.
    Ref<Transform> centerTransform;  ///< What `move` places; set by `setPose`.
    Ref<Animator> animator;          ///< Found below the hand on creation.
    Quat targetRotation;             ///< The iron's rotation when it shows.
    Ref<Object> ironTemplate;
    Ref<Object> item;  ///< The iron, once shown.
    Pose currentPose = Pose::Hold;
    Vec3 test;
    Vec3 holdHandRotationOffset;  ///< Euler degrees.
    Vec3 flatHandRotationOffset;  ///< Euler degrees.
    Quat handRotationOffset;

    void setRotation(Quat q) { targetRotation = q; }
    Quat getRotation() const { return targetRotation; }
    void setPosition(Vec3 p);
    /// Places the centre of the current pose at `by` from where it is.
    void move(Vec3 by);
    void showIron();
    /// Slides `moved` (else `followedObject`, else the hand) `distance` units back along the camera's view.
    void moveBehindCamera(Transform* moved, float movementDuration, bool disableHand, float distance);
    /// `rotation` is not used; a pose already taken does nothing, so a new hand ignores a first Hold.
    void setPose(Pose pose, Quat rotation, Transform* fingerTransform);

private:
    void onCreate() override;
    void onAfterUpdate() override;
};

/// A rigging aid: copies the bone names of one full-body rig and finds the bones of those names below another.
class FullBodyIKBoneMapper : public Script {
public:
    static void describe(TypeBuilder<FullBodyIKBoneMapper>& type);

    Ref<FullBodyIK> sourceIk, targetIk;
    std::string root, pelvis;
    std::string leftThigh, leftCalf, leftFoot, rightThigh, rightCalf, rightFoot;
    std::string leftUpperArm, leftForearm, leftHand, rightUpperArm, rightForearm, rightHand;
    std::string head;
    std::vector<std::string> spine, eyes;

    void mapFromIk();
    void applyToIk();
    /// The transform of that name at or below the target rig's object, 20 levels deep; none without a rig.
    Transform* findBoneByName(const std::string& name) const;
};

}  // namespace zel::game
