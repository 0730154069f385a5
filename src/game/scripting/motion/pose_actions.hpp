#pragma once
// Setting an object's pose once, when fired: a marker's position, pose or
// scale, a parent moved onto its child, and a prop that a hand picks up when
// it comes close.

#include "engine/scene/event.hpp"
#include "engine/scene/transform.hpp"

namespace zel::game {

/// Gives `targetTransform` this object's position.
class SetPosition : public Script {
public:
    static void describe(TypeBuilder<SetPosition>& type);
    Ref<Transform> targetTransform;
    bool localSpace = false;

private:
    void onEnable() override;
};

/// Copies the world position, world rotation and local scale of `optionalTransform` (or its own), each by its
/// flag, on its first frame: at once, or over `animationDuration` seconds.
class SetTransformation : public Script {
public:
    static void describe(TypeBuilder<SetTransformation>& type);
    float animationDuration = 0;
    Ref<Transform> target;
    Ref<Transform> optionalTransform;
    bool rotation = true;
    bool position = true;
    bool scale = true;

private:
    void onFirstFrame() override;
};

class SetTransformScale : public Script {
public:
    static void describe(TypeBuilder<SetTransformScale>& type);
    Ref<Transform> target;
    Vec3 scale;

    void setScale() { target->setLocalScale(scale); }

private:
    void onEnable() override { setScale(); }
};

/// Moves the child's parent onto the child; the child keeps its place in the world.
class TransferOrientationToParent : public Script {
public:
    static void describe(TypeBuilder<TransferOrientationToParent>& type);
    Ref<Transform> child;

private:
    void onEnable() override;
};

/// Adds the child's world position to the parent's and zeroes the child's local position. That keeps the
/// child in place only for a parent at the origin without rotation or scale; content relies on it.
class ResetChildPositionAndMoveParent : public Script {
public:
    static void describe(TypeBuilder<ResetChildPositionAndMoveParent>& type);
    Ref<Transform> child;
    Ref<Transform> parent;

private:
    void onEnable() override;
};

/// Parents `pickedUpObject` under `hand` once the hand comes within `distance` of the object (or of
/// `optionalVicinityTarget`).
class PickUpObjectWhenClose : public Script {
public:
    static void describe(TypeBuilder<PickUpObjectWhenClose>& type);
    Ref<Transform> hand;
    Ref<Transform> pickedUpObject;
    Ref<Transform> optionalVicinityTarget;
    float distance = 0;  ///< World units; closer than this picks up.
    /// When set, the object then takes its world position, world rotation and local scale.
    Ref<Transform> pickedUpObjectOrientationWhenPickedUp;
    Event<> listeners;
    bool ignoreX = false;
    bool ignoreY = false;
    bool ignoreZ = false;

    /// Once only; later calls do nothing.
    void pickUp();
    bool isPickedUp() const { return pickedUp; }

private:
    void onUpdate() override;

    bool pickedUp = false;
};

}  // namespace zel::game
