#pragma once
// Rigid-body physics for the scene: gravity, the layer collision matrix, ray
// casts, and the system that steps bodies, joints and contact callbacks.

#include "engine/math/layer_mask.hpp"
#include "engine/math/quat.hpp"
#include "engine/math/ray.hpp"
#include "engine/scene/world.hpp"

#include <functional>
#include <limits>
#include <memory>

namespace zel {

class Collider;
class Rigidbody;
class Joint;

/// How a push is applied: over the step with mass (Force), at once with mass (Impulse),
/// at once ignoring mass (VelocityChange), or over the step ignoring mass (Acceleration).
enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;  ///< From the ray's origin, in world units.
    Collider* collider = nullptr;
    /// The body the hit collider belongs to, if any.
    Rigidbody* rigidbody() const;
};

/// The physics settings and queries of the current world.
class Physics {
public:
    static Vec3 gravity();
    static void setGravity(Vec3 gravity);
    /// The nearest hit along the ray within `maxDistance` on the layers of `mask`. A zero direction misses, and so
    /// does a collider the ray starts in. Triggers are hit. Sees transforms as they are now.
    static bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        LayerMask mask = LayerMask::everything());
    static bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                        LayerMask mask = LayerMask::everything()) {
        return raycast(ray.origin, ray.direction, hit, maxDistance, mask);
    }
    /// The layer collision matrix: ignored pairs neither collide nor report contacts or triggers.
    static void ignoreLayerCollision(int a, int b, bool ignore = true);
    static bool getIgnoreLayerCollision(int a, int b);
};

/// Steps the world's bodies; made on first use by any body, collider or joint.
class PhysicsSystem : public WorldSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;
    static PhysicsSystem& of(World& world);

    void physicsStep(World& world, float dt) override;
    void afterPhysicsStep(World& world) override;
    void shutdown(World& world) override;

    /// Brings the simulation up to date with the scene: new and changed components, written transforms.
    void sync();
    /// Runs inside each step, after the sync and before the simulation (the ragdoll drives).
    void addDrive(std::function<void(float)> drive) { drives_.push_back(std::move(drive)); }
    /// Only the library's own step of the present bodies and joints, for measuring our overhead against it.
    void simulateOnly(float dt);

    Vec3 gravity() const { return gravity_; }
    void setGravity(Vec3 g);
    bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, LayerMask mask);
    void ignoreLayerCollision(int a, int b, bool ignore);
    bool layersCollide(int a, int b) const { return (collisionMatrix_[a & 31] >> (b & 31) & 1u) != 0; }

    // Calls from the components.
    void bodyChanged(Rigidbody& body);
    void bodyRemoved(Rigidbody& body);
    void colliderChanged(Collider& collider);
    void colliderRemoved(Collider& collider);
    void jointChanged(Joint& joint);
    void jointRemoved(Joint& joint);
    /// Where the simulation has the body now, inside a step too (its transform catches up after the step).
    Vec3 position(const Rigidbody& body) const;
    Quat rotation(const Rigidbody& body) const;
    Vec3 velocity(const Rigidbody& body) const;
    void setVelocity(Rigidbody& body, Vec3 v);
    Vec3 angularVelocity(const Rigidbody& body) const;
    void setAngularVelocity(Rigidbody& body, Vec3 w);
    void addForce(Rigidbody& body, Vec3 force, ForceMode mode);
    void addForceAtPosition(Rigidbody& body, Vec3 force, Vec3 position, ForceMode mode);
    void addTorque(Rigidbody& body, Vec3 torque, ForceMode mode);
    void move(Rigidbody& body, Vec3 position, Quat rotation);
    /// Equal and opposite torque impulses that change `a`'s spin relative to `b` by `deltaOmega` (rad/s).
    void applyRelativeSpin(Rigidbody& a, Rigidbody* b, Vec3 deltaOmega);
    float jointGap(const Joint& joint) const;
    /// Objects in the simulation, bodies and colliders standing alone; for leak checks.
    int bodyCount() const;
    /// Joints in the simulation.
    int jointCount() const;

private:
    struct Impl;
    void releaseAll();
    void destroyBody(Rigidbody& body);
    void buildBody(Rigidbody& body);
    void destroyLone(Collider& collider);
    void buildLone(Collider& collider);
    void destroyJoint(Joint& joint);
    void buildJoint(Joint& joint);
    void detachJointsOf(Rigidbody& body);
    void teleport(Rigidbody& body);
    void writeBack();
    void closeTornJoints();
    void gatherContacts();
    /// How many parts the coming step is taken in, by how fast things move.
    int partsFor(float dt);
    std::unique_ptr<Impl> impl_;
    Rigidbody* bodyAbove(Collider& collider);
    std::vector<std::function<void(float)>> drives_;
    std::uint32_t bodiesEpoch_ = 1;  ///< Changes whenever a body joins or leaves.
    int briskSteps_ = 0;             ///< Steps still taken in full parts since something last moved fast.
    int lastParts_ = 8;              ///< Parts the last step was taken in.
    Vec3 gravity_{0, -9.81f, 0};
    std::uint32_t collisionMatrix_[32];
};

}  // namespace zel
