#pragma once
// Questions other parts ask of a scene object without knowing its kind: which
// transform to follow, and how a straight level layout (x lateral, y height,
// z along the track) maps onto the real, perhaps bent, one.

#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"

namespace zel::game {

class TransformProvider : public Script {
public:
    /// May be null: the caller then has nothing to follow.
    virtual Transform* getTransform() = 0;
};

class SpecificTransformProvider : public TransformProvider {
public:
    static void describe(TypeBuilder<SpecificTransformProvider>& type);
    Ref<Transform> target;
    Transform* getTransform() override { return target.get(); }
};

class OrientationTransformer : public Script {
public:
    virtual Vec3 transformPosition(Vec3 layoutPosition) = 0;
    virtual Vec3 getTangent(Vec3 layoutPosition) = 0;
    /// Sideways; a placed object's up is the cross product of tangent and normal.
    virtual Vec3 getNormal(Vec3 layoutPosition) = 0;
    virtual Quat transformRotation(Vec3 layoutPosition, Quat rotation) = 0;
    virtual float getDistance(Vec3 worldPosition) = 0;
    virtual Vec3 getNormalAtDistance(float distance) = 0;
    virtual Vec3 getTangentAtDistance(float distance) = 0;
    virtual Vec3 getPositionAtDistance(float distance) = 0;
    virtual bool isWithinAffinity(Vec3 worldPosition) = 0;
};

/// Leaves the straight layout as it is. The name's spelling is the one content files use.
class IdentitiyOrientationTransformer : public OrientationTransformer {
public:
    static void describe(TypeBuilder<IdentitiyOrientationTransformer>& type);
    Vec3 forward = Vec3::forward();
    Vec3 right = Vec3::right();

    Vec3 transformPosition(Vec3 p) override { return p; }
    Vec3 getTangent(Vec3) override { return forward; }
    Vec3 getNormal(Vec3) override { return right; }
    Quat transformRotation(Vec3, Quat r) override { return r; }
    float getDistance(Vec3 p) override { return p.z; }
    Vec3 getNormalAtDistance(float) override { return right; }
    Vec3 getTangentAtDistance(float) override { return forward; }
    Vec3 getPositionAtDistance(float d) override { return {0, 0, d}; }
    /// Within 2 units sideways of the transformer itself.
    bool isWithinAffinity(Vec3 p) override;
};

}  // namespace zel::game
