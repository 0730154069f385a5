#pragma once
// Changing what physics sees: adding and removing bodies and hinges, the
// kinematic switch, colliders on and off: the small physical reactions a
// level script sets off when the pose is reached.

#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"

#include <vector>

namespace zel::game {

/// Gives `target` a body with the engine's defaults on its first frame.
class AddRigidBody : public Script {
public:
    static void describe(TypeBuilder<AddRigidBody>& type);
    Ref<Object> target;

private:
    void onFirstFrame() override;
};

/// Takes `target`'s body away on its first frame, when it has one.
class RemoveRigidBody : public Script {
public:
    static void describe(TypeBuilder<RemoveRigidBody>& type);
    Ref<Object> target;

private:
    void onFirstFrame() override;
};

class SetKinematic : public Script {
public:
    static void describe(TypeBuilder<SetKinematic>& type);
    Ref<Rigidbody> rb;
    bool isKinematic = false;

private:
    void onEnable() override { rb->setKinematic(isKinematic); }
};

class EnableCollider : public Script {
public:
    static void describe(TypeBuilder<EnableCollider>& type);
    std::vector<Ref<Collider>> colliders;

    void enableColliders();

private:
    void onEnable() override { enableColliders(); }
};

class SetColliderEnabled : public Script {
public:
    static void describe(TypeBuilder<SetColliderEnabled>& type);
    Ref<Collider> collider;
    bool shouldEnable = false;

private:
    void onEnable() override { collider->setEnabled(shouldEnable); }
};

/// On its first frame, hinges `primaryRb` to `connectedRb` where they stand; no distance is measured.
class AttachHingeJointWhenClose : public Script {
public:
    static void describe(TypeBuilder<AttachHingeJointWhenClose>& type);
    Ref<Rigidbody> primaryRb;
    Ref<Rigidbody> connectedRb;

private:
    void onFirstFrame() override;
};

}  // namespace zel::game
