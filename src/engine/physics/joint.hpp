#pragma once
// Joints between a body and another (or the world). Anchors and the rest pose
// are taken when the joint's object becomes active; destroying the joint frees
// what it held.

#include "engine/math/quat.hpp"
#include "engine/scene/component.hpp"

namespace zel {

class Rigidbody;

namespace detail {
struct NativeJoint;
}

enum class JointMotion { Locked = 0, Limited = 1, Free = 2 };

/// A spring toward a target position or rotation.
struct JointDrive {
    static void describe(TypeBuilder<JointDrive>& type);
    float positionSpring = 0;  ///< Newtons per unit (or newton-metres per radian).
    float positionDamper = 0;  ///< Per unit of velocity.
    float maximumForce = 3.4e38f;
};

class Joint : public Component {
public:
    static void describe(TypeBuilder<Joint>& type);

    /// The other body; empty joins to the world.
    Ref<Rigidbody> connectedBody;
    void setConnectedBody(Ref<Rigidbody> body);
    /// Local to this object.
    Vec3 anchor = Vec3::zero();
    /// The joint's primary axis, local to this object.
    Vec3 axis = Vec3::right();
    /// Work out the connected anchor from the pose at activation.
    bool autoConfigureConnectedAnchor = true;
    /// Local to the connected body (or world space without one).
    Vec3 connectedAnchor = Vec3::zero();
    bool enableCollision = false;

    /// How far the two anchors have drifted apart, in world units.
    float gap() const;
    /// Re-reads the fields into the simulation; the rest pose stays the one taken at activation.
    void apply();

private:
    friend class PhysicsSystem;
    void onEnable() override;
    void onDisable() override;
    void capture();

    detail::NativeJoint* native_ = nullptr;
    Quat restRotation_;  ///< This body relative to the connected one at activation.
    bool captured_ = false;
};

/// Six axes, each locked, limited or free, with drives.
class ConfigurableJoint : public Joint {
public:
    static void describe(TypeBuilder<ConfigurableJoint>& type);

    /// With `axis`, gives the joint's frame; local to this object.
    Vec3 secondaryAxis = Vec3::up();
    JointMotion xMotion = JointMotion::Free, yMotion = JointMotion::Free, zMotion = JointMotion::Free;
    JointMotion angularXMotion = JointMotion::Free, angularYMotion = JointMotion::Free,
                angularZMotion = JointMotion::Free;
    float linearLimit = 0;         ///< World units either way, for limited linear axes.
    float lowAngularXLimit = -45;  ///< Degrees, about the primary axis.
    float highAngularXLimit = 45;
    float angularYLimit = 45;  ///< Degrees either way; at most 89.
    float angularZLimit = 45;
    JointDrive xDrive, yDrive, zDrive, angularXDrive, angularYZDrive;
    /// Where the drives pull: offset in the joint frame, and rotation relative to the rest pose.
    Vec3 targetPosition;
    Quat targetRotation;
};

/// Turns about one axis, optionally limited and motor-driven.
class HingeJoint : public Joint {
public:
    static void describe(TypeBuilder<HingeJoint>& type);

    bool useLimits = false;
    float minLimit = -90;  ///< Degrees.
    float maxLimit = 90;
    bool useMotor = false;
    float motorTargetVelocity = 0;  ///< Degrees per second.
    float motorForce = 0;           ///< Newton-metres.
};

}  // namespace zel
