/*
 * Writes poses from one transform to another, mostly at the moment a script is enabled or on its
 * first frame. Two of the types move a parent to where its child is and then zero the child's
 * local position, so they must read the child's world pose before changing anything above it. The
 * pick-up script instead checks a distance in every update until pickUp() sets its flag, and that
 * same method can be started as a named operation. Required references are dereferenced without a
 * check, while the optional ones fall back to another transform or skip a step.
 */
#include "game/scripting/motion/pose_actions.hpp"

#include "engine/tween/tween.hpp"
#include "game/scripting/kit/distance.hpp"

namespace zel::game {

void SetPosition::describe(TypeBuilder<SetPosition>& type) {
    type.field("targetTransform", &SetPosition::targetTransform).field("localSpace", &SetPosition::localSpace);
}

void SetPosition::onEnable() {
    // In local space the bare numbers are copied, so under different parents the two objects can
    // end up at different places in the world.
    localSpace ? targetTransform->setLocalPosition(transform().localPosition())
               : targetTransform->setPosition(transform().position());
}

void SetTransformation::describe(TypeBuilder<SetTransformation>& type) {
    type.field("animationDuration", &SetTransformation::animationDuration)
        .field("target", &SetTransformation::target)
        .field("optionalTransform", &SetTransformation::optionalTransform)
        .field("rotation", &SetTransformation::rotation)
        .field("position", &SetTransformation::position)
        .field("scale", &SetTransformation::scale);
}

void SetTransformation::onFirstFrame() {
    Transform& d = optionalTransform ? *optionalTransform : transform();
    Transform& t = *target;
    float s = animationDuration;
    if (s != 0) {
        // The marker's pose is read once as each tween is created, so a marker that moves later is
        // not followed.
        if (position) Tweens::move(t, d.position(), s);
        if (rotation) Tweens::rotate(t, d.rotation(), s);
        if (scale) Tweens::scale(t, d.localScale(), s);
        return;
    }
    if (position) t.setPosition(d.position());
    if (rotation) t.setRotation(d.rotation());
    if (scale) t.setLocalScale(d.localScale());
}

void SetTransformScale::describe(TypeBuilder<SetTransformScale>& type) {
    type.field("target", &SetTransformScale::target)
        .field("scale", &SetTransformScale::scale)
        .operation("setScale", &SetTransformScale::setScale);
}

void TransferOrientationToParent::describe(TypeBuilder<TransferOrientationToParent>& type) {
    type.field("child", &TransferOrientationToParent::child);
}

void TransferOrientationToParent::onEnable() {
    Transform& c = *child;
    Transform* parent = c.parent();
    // A child at the root of the scene has no parent to move, so nothing happens.
    if (!parent) return;
    // The world position is saved first because turning the parent swings the child around it.
    // With the parent at (2, 0, 0) and the child at (3, 0, 0), the parent ends at (3, 0, 0) and
    // the child, with its local pose cleared, is still there. Other children of that parent are
    // carried along.
    Vec3 position = c.position();
    parent->setRotation(c.rotation());
    parent->setPosition(position);
    c.setLocalPose({}, Quat());
}

void ResetChildPositionAndMoveParent::describe(TypeBuilder<ResetChildPositionAndMoveParent>& type) {
    type.field("child", &ResetChildPositionAndMoveParent::child)
        .field("parent", &ResetChildPositionAndMoveParent::parent);
}

void ResetChildPositionAndMoveParent::onEnable() {
    Transform& c = *child;
    // The translation must come before the child's reset, since it uses the child's old world
    // position. With the parent at the origin and the child at (1, 2, 0), the parent moves to (1,
    // 2, 0) and the zeroed child stays at that point.
    parent->translate(c.position(), Space::World);
    c.setLocalPosition({});
}

void PickUpObjectWhenClose::describe(TypeBuilder<PickUpObjectWhenClose>& type) {
    type.field("hand", &PickUpObjectWhenClose::hand)
        .field("pickedUpObject", &PickUpObjectWhenClose::pickedUpObject)
        .field("optionalVicinityTarget", &PickUpObjectWhenClose::optionalVicinityTarget)
        .field("distance", &PickUpObjectWhenClose::distance)
        .field("pickedUpObjectOrientationWhenPickedUp", &PickUpObjectWhenClose::pickedUpObjectOrientationWhenPickedUp)
        .field("listeners", &PickUpObjectWhenClose::listeners)
        .field("ignoreX", &PickUpObjectWhenClose::ignoreX)
        .field("ignoreY", &PickUpObjectWhenClose::ignoreY)
        .field("ignoreZ", &PickUpObjectWhenClose::ignoreZ)
        .operation("pickUp", &PickUpObjectWhenClose::pickUp);
}

void PickUpObjectWhenClose::onUpdate() {
    if (pickedUp) return;
    // The object itself is the point to approach unless another one is set; the object picked up
    // is the same either way.
    Transform& near = optionalVicinityTarget ? *optionalVicinityTarget : *pickedUpObject;
    Vec3 d = KitDistance::ignoring(KitDistance::between(*hand, near), ignoreX, ignoreY, ignoreZ);
    if (KitDistance::isClose(d, distance)) pickUp();
}

void PickUpObjectWhenClose::pickUp() {
    // The check is repeated here because pickUp can also be called from outside onUpdate. The flag
    // is set before the listeners run, so a listener that calls pickUp again returns at once.
    if (pickedUp) return;
    pickedUp = true;
    Transform& object = *pickedUpObject;
    object.setParent(&*hand);
    // The pose is applied after parenting, so the local scale counts relative to the hand and the
    // world position and rotation hold whatever the change of parent did to them. Without a pose
    // object these three writes are skipped.
    if (Transform* pose = pickedUpObjectOrientationWhenPickedUp.get()) {
        object.setPosition(pose->position());
        object.setRotation(pose->rotation());
        object.setLocalScale(pose->localScale());
    }
    listeners.invoke();
}

}  // namespace zel::game
