#pragma once
// Shapes that collide: box, sphere, capsule and triangle mesh. A collider joins
// the nearest body on its object or above it; without one it stands still
// where its transform puts it. Scale is baked into the shape.

#include "engine/math/bounds.hpp"
#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"

#include <cstdint>
#include <vector>

namespace zel {

class Mesh;
class Rigidbody;

namespace detail {
struct NativeObject;
}

/// What a contact callback is told about the other side; valid during the call.
struct Contact {
    Collider* collider = nullptr;      ///< The other collider.
    Collider* thisCollider = nullptr;  ///< Ours.
    Rigidbody* rigidbody = nullptr;    ///< The other collider's body, if any.
    Vec3 point;                        ///< Deepest contact point, world space.
    Vec3 normal;                       ///< Pointing from the other collider toward ours.
    Vec3 relativeVelocity;             ///< Ours minus theirs at the point, world units per second.
    Vec3 impulse;                      ///< Summed over the points of this step, newton-seconds.
    int pointCount = 0;
};

class Collider : public Component {
public:
    static void describe(TypeBuilder<Collider>& type);

    bool isTrigger() const { return trigger_; }
    void setTrigger(bool on);
    /// Offset of the shape's centre, local to this object.
    Vec3 center() const { return center_; }
    void setCenter(Vec3 c);
    /// The body this collider moves with, if any.
    Rigidbody* attachedRigidbody() const;
    /// The world-space box that holds the shape where its transform stands now.
    virtual Bounds bounds() const;

protected:
    void changed();
    /// The shape's box in its own object's space, centre included.
    virtual Bounds localBounds() const { return {center_, Vec3::zero()}; }

private:
    friend class PhysicsSystem;
    void onEnable() override;
    void onDisable() override;

    bool trigger_ = false;
    Vec3 center_;
    detail::NativeObject* native_ = nullptr;  ///< Its own object when static or a trigger.
    Rigidbody* owner_ = nullptr;              ///< Valid while the system has it in a body.
    int childIndex_ = -1;                     ///< Its shape's slot in that body.
    std::uintptr_t chainKey_ = 0;             ///< Its line of ancestors when `above_` was found.
    std::uint32_t bodiesEpoch_ = 0;
    Rigidbody* above_ = nullptr;  ///< The nearest live body on its object or above.
};

class BoxCollider : public Collider {
public:
    static void describe(TypeBuilder<BoxCollider>& type);
    Vec3 size() const { return size_; }
    void setSize(Vec3 s);

protected:
    Bounds localBounds() const override;

private:
    Vec3 size_ = Vec3::one();
};

class SphereCollider : public Collider {
public:
    static void describe(TypeBuilder<SphereCollider>& type);
    float radius() const { return radius_; }
    void setRadius(float r);
    /// Round whatever the scale: the radius grows with the largest axis.
    Bounds bounds() const override;

private:
    float radius_ = 0.5f;
};

/// Along local X (0), Y (1) or Z (2); the height includes both caps.
class CapsuleCollider : public Collider {
public:
    static void describe(TypeBuilder<CapsuleCollider>& type);
    float radius() const { return radius_; }
    void setRadius(float r);
    float height() const { return height_; }
    void setHeight(float h);
    int direction() const { return direction_; }
    void setDirection(int axis);

protected:
    Bounds localBounds() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2;
    int direction_ = 1;
};

/// A triangle mesh; on a moving body it collides as its convex hull.
class MeshCollider : public Collider {
public:
    static void describe(TypeBuilder<MeshCollider>& type);
    Ref<Mesh> mesh;
    /// Changing the mesh while enabled goes through here.
    void setMesh(Ref<Mesh> m);

protected:
    Bounds localBounds() const override;
};

}  // namespace zel
