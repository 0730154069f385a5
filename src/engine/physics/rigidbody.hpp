#pragma once
// A body that physics moves. Colliders on its object and on descendants
// without a body of their own join it; bodies may nest under bodies.

#include "engine/physics/physics.hpp"
#include "engine/scene/component.hpp"

namespace zel {

namespace detail {
struct NativeBody;
}

/// Axes held still, in world space; combine by adding the values.
enum class RigidbodyConstraints {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126
};

class Rigidbody : public Component {
public:
    static void describe(TypeBuilder<Rigidbody>& type);

    float mass() const { return mass_; }
    void setMass(float kg);
    bool isKinematic() const { return kinematic_; }
    /// A kinematic body is moved by code and pushes others, feeling nothing.
    void setKinematic(bool on);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    /// Linear and angular damping, per second (0 none).
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    /// Resistance to rolling and spinning in place on what it lies on; 0 lets a ball roll on.
    float rollingFriction() const { return rollingFriction_; }
    void setRollingFriction(float f);
    RigidbodyConstraints constraints() const { return constraints_; }
    void setConstraints(RigidbodyConstraints c);
    bool frozen(RigidbodyConstraints axis) const { return (int(constraints_) & int(axis)) == int(axis); }

    /// World units per second.
    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    /// Radians per second, world axes.
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 w);

    Vec3 position() const;
    Quat rotation() const;
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);
    /// Moves a kinematic body through physics: what is jointed to it is pulled, and the transform shows it at once.
    void movePosition(Vec3 position);
    void moveRotation(Quat rotation);

private:
    friend class PhysicsSystem;
    void onEnable() override;
    void onDisable() override;
    void changed();

    float mass_ = 1;
    bool kinematic_ = false;
    bool useGravity_ = true;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    float rollingFriction_ = 0;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    Vec3 velocity_;
    Vec3 angularVelocity_;
    detail::NativeBody* native_ = nullptr;
    bool rebuild_ = false;
};

}  // namespace zel
