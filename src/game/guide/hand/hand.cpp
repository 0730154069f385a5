/*
 * Places and poses a hand, and carries bone names from one skeleton to another. The hand can
 * follow an object after each update or be positioned directly, and its poses reach the animator
 * as trigger names. setPose also chooses the finger from which move measures, so centerTransform
 * must be set by it or by the content before move is called. The bone mapper is independent of the
 * hand: it records names from one FullBodyIK and looks them up below another, with one table
 * serving both directions.
 */
#include "game/guide/hand/hand.hpp"

#include "engine/render/camera.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/tween/tween.hpp"
#include "game/common/search/transform_utils.hpp"

#include <iterator>
#include <stdexcept>
#include <utility>

namespace zel::game {

namespace {

constexpr int kAnimatorDepth = 2;
constexpr int kBoneDepth = 20;

}  // namespace

void Hand::describe(TypeBuilder<Hand>& type) {
    type.field("hand", &Hand::hand)
        .field("middleFinger", &Hand::middleFinger)
        .field("pointingFingerTip", &Hand::pointingFingerTip)
        .field("positionDelta", &Hand::positionDelta)
        .field("followedObject", &Hand::followedObject)
        .field("offsetTransform", &Hand::offsetTransform)
        .field("centerTransform", &Hand::centerTransform)
        .field("animator", &Hand::animator)
        .field("targetRotation", &Hand::targetRotation)
        .field("ironTemplate", &Hand::ironTemplate)
        .field("item", &Hand::item)
        .field("currentPose", &Hand::currentPose)
        .field("test", &Hand::test)
        .field("holdHandRotationOffset", &Hand::holdHandRotationOffset)
        .field("flatHandRotationOffset", &Hand::flatHandRotationOffset)
        .field("handRotationOffset", &Hand::handRotationOffset)
        .operation("setRotation", &Hand::setRotation)
        .operation("setPosition", &Hand::setPosition)
        .operation("move", &Hand::move)
        .operation("showIron", &Hand::showIron)
        // Events carry one value: the pose, centred on its default finger.
        .operationWith<Pose>("setPose", [](Hand& h, Pose pose) { h.setPose(pose, Quat::identity(), nullptr); });
}

const char* Hand::triggerOf(Pose pose) {
    // The pose's number indexes this table, so the order must match the values of Pose. Numbers
    // outside 0 to 7 give an empty name.
    static const char* const names[] = {"Hold", "Grab", "Make Fist", "Flatten", "Pinch", "Thumbs Up", "Scoop", "Point"};
    int i = int(pose);
    return i >= 0 && i < int(std::size(names)) ? names[i] : "";
}

// The search result replaces an animator set in the content.
void Hand::onCreate() { animator = TransformUtils::find<Animator>(&transform(), kAnimatorDepth); }

void Hand::onAfterUpdate() {
    // Both references are needed to follow; with either one unset the hand stays where it was last
    // put.
    if (!followedObject || !offsetTransform) return;
    // The followed object's world position goes in as a local one; content relies on it.
    transform().setLocalPosition(followedObject->position() + offsetTransform->localPosition());
}

void Hand::setPosition(Vec3 p) { transform().setPosition(p); }

// The distance counts from the centre finger, not from the hand's own origin: with the finger at x
// = 3 and a step of 1, the hand's origin goes to x = 4.
void Hand::move(Vec3 by) { setPosition(centerTransform->position() + by); }

void Hand::showIron() {
    Object& iron = instantiate(*ironTemplate, transform().position(), targetRotation, &transform());
    // The iron is to sit exactly on the hand's origin, so these local values replace the world
    // position and rotation given to instantiate.
    iron.transform().setLocalPosition(Vec3::zero());
    iron.transform().setLocalRotation(Quat::identity());
    item = iron;
    if (animator) animator->object().setActive(false);
}

void Hand::moveBehindCamera(Transform* moved, float movementDuration, bool disableHand, float distance) {
    // An explicit transform comes first, then the followed object. While the hand follows, moving
    // the hand itself would be undone by onAfterUpdate.
    Transform* target = moved ? moved : followedObject ? followedObject.get() : &transform();
    Camera* camera = Camera::main();
    if (!camera) throw std::runtime_error("Hand cannot move behind the camera: there is no main camera");
    Vec3 back = camera->transform().forward() * distance;
    Vec3 from = target->position();
    // Height is kept and the step counts from the target, not from the camera. With a forward of
    // (0, -0.6, 0.8) and a distance of 5, a target at (1, 2, 6) goes to (1, 2, 2): the camera's
    // tilt shortens the horizontal step.
    Vec3 to(from.x - back.x, from.y, from.z - back.z);
    Sequence sequence = Tweens::sequence(*this);
    sequence.append(Tweens::move(*target, to, movementDuration));
    // It is this hand's object that is switched off, even when another transform was moved.
    if (disableHand) sequence.appendCallback(*this, [this] { object().setActive(false); });
}

void Hand::setPose(Pose pose, Quat, Transform* fingerTransform) {
    // Repeating the current pose does nothing at all, so a different fingerTransform passed with
    // it is not taken over.
    if (pose == currentPose) return;
    currentPose = pose;
    // Cleared first, so that poses other than Hold and Flat do not inherit the offset of the pose
    // before.
    handRotationOffset = Quat::identity();
    if (animator) animator->setTrigger(triggerOf(pose));
    // Flat centres on the middle finger and the other poses on the pointing fingertip, unless the
    // caller names a finger.
    Transform* fallback = pose == Pose::Flat ? middleFinger.get() : pointingFingerTip.get();
    Transform* center = fingerTransform ? fingerTransform : fallback;
    if (pose == Pose::Hold) handRotationOffset = Quat::euler(holdHandRotationOffset);
    if (pose == Pose::Flat) handRotationOffset = Quat::euler(flatHandRotationOffset);
    centerTransform = center;
    targetRotation = transform().rotation();
}

void FullBodyIKBoneMapper::describe(TypeBuilder<FullBodyIKBoneMapper>& type) {
    type.field("sourceIk", &FullBodyIKBoneMapper::sourceIk)
        .field("targetIk", &FullBodyIKBoneMapper::targetIk)
        .field("root", &FullBodyIKBoneMapper::root)
        .field("pelvis", &FullBodyIKBoneMapper::pelvis)
        .field("leftThigh", &FullBodyIKBoneMapper::leftThigh)
        .field("leftCalf", &FullBodyIKBoneMapper::leftCalf)
        .field("leftFoot", &FullBodyIKBoneMapper::leftFoot)
        .field("rightThigh", &FullBodyIKBoneMapper::rightThigh)
        .field("rightCalf", &FullBodyIKBoneMapper::rightCalf)
        .field("rightFoot", &FullBodyIKBoneMapper::rightFoot)
        .field("leftUpperArm", &FullBodyIKBoneMapper::leftUpperArm)
        .field("leftForearm", &FullBodyIKBoneMapper::leftForearm)
        .field("leftHand", &FullBodyIKBoneMapper::leftHand)
        .field("rightUpperArm", &FullBodyIKBoneMapper::rightUpperArm)
        .field("rightForearm", &FullBodyIKBoneMapper::rightForearm)
        .field("rightHand", &FullBodyIKBoneMapper::rightHand)
        .field("head", &FullBodyIKBoneMapper::head)
        .field("spine", &FullBodyIKBoneMapper::spine)
        .field("eyes", &FullBodyIKBoneMapper::eyes)
        .operation("mapFromIk", &FullBodyIKBoneMapper::mapFromIk)
        .operation("applyToIk", &FullBodyIKBoneMapper::applyToIk);
}

namespace {

using NameField = std::string FullBodyIKBoneMapper::*;
using BoneField = Ref<Transform> FullBodyIK::*;

/// Each name of the mapper beside the skeleton reference it stands for.
constexpr std::pair<NameField, BoneField> kBones[] = {
    {&FullBodyIKBoneMapper::root, &FullBodyIK::root},
    {&FullBodyIKBoneMapper::pelvis, &FullBodyIK::pelvis},
    {&FullBodyIKBoneMapper::leftThigh, &FullBodyIK::leftThigh},
    {&FullBodyIKBoneMapper::leftCalf, &FullBodyIK::leftCalf},
    {&FullBodyIKBoneMapper::leftFoot, &FullBodyIK::leftFoot},
    {&FullBodyIKBoneMapper::rightThigh, &FullBodyIK::rightThigh},
    {&FullBodyIKBoneMapper::rightCalf, &FullBodyIK::rightCalf},
    {&FullBodyIKBoneMapper::rightFoot, &FullBodyIK::rightFoot},
    {&FullBodyIKBoneMapper::leftUpperArm, &FullBodyIK::leftUpperArm},
    {&FullBodyIKBoneMapper::leftForearm, &FullBodyIK::leftForearm},
    {&FullBodyIKBoneMapper::leftHand, &FullBodyIK::leftHand},
    {&FullBodyIKBoneMapper::rightUpperArm, &FullBodyIK::rightUpperArm},
    {&FullBodyIKBoneMapper::rightForearm, &FullBodyIK::rightForearm},
    {&FullBodyIKBoneMapper::rightHand, &FullBodyIK::rightHand},
    {&FullBodyIKBoneMapper::head, &FullBodyIK::head},
};

// An unset bone becomes an empty name, so the spine and eye lists keep their length and order.
std::string nameOf(const Ref<Transform>& bone) { return bone ? bone->object().name() : std::string(); }

}  // namespace

// Needs sourceIk to be set. Names from an earlier run are replaced, lists included.
void FullBodyIKBoneMapper::mapFromIk() {
    FullBodyIK& source = *sourceIk;
    // Each table entry pairs two member pointers, one picking the string in this mapper and the
    // other the reference in the skeleton.
    for (auto [name, bone] : kBones) this->*name = nameOf(source.*bone);
    spine.clear();
    for (const Ref<Transform>& bone : source.spine) spine.push_back(nameOf(bone));
    eyes.clear();
    for (const Ref<Transform>& bone : source.eyes) eyes.push_back(nameOf(bone));
}

// Needs targetIk to be set. Each reference in the table is overwritten with its lookup's result,
// so the target's earlier bones do not survive.
void FullBodyIKBoneMapper::applyToIk() {
    FullBodyIK& target = *targetIk;
    for (auto [name, bone] : kBones) target.*bone = findBoneByName(this->*name);
    target.spine.clear();
    // One entry is added per name, whatever the lookup gives, so positions in the list match those
    // of the recorded names.
    for (const std::string& name : spine) target.spine.push_back(findBoneByName(name));
    target.eyes.clear();
    for (const std::string& name : eyes) target.eyes.push_back(findBoneByName(name));
}

// The search starts at the target skeleton, which is how a name recorded from the source picks out
// the target's own bone.
Transform* FullBodyIKBoneMapper::findBoneByName(const std::string& name) const {
    return targetIk ? TransformUtils::find<Transform>(&targetIk->transform(), name, kBoneDepth) : nullptr;
}

}  // namespace zel::game
