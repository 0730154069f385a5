#pragma once
// Position, rotation and scale, local to the parent, and the hierarchy itself.
// World values are cached and recomputed on demand; a write shows at once in
// every descendant. A zero scale breaks no inverse.

#include "engine/math/matrix.hpp"
#include "engine/scene/component.hpp"

#include <string_view>
#include <vector>

namespace zel {

enum class Space { Self, World };

class Transform : public Component {
public:
    static void describe(TypeBuilder<Transform>& type);

    Vec3 position() const;
    void setPosition(Vec3 p);
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q);
    /// Degrees, each read back in 0..360.
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::euler(degrees)); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);
    /// The accumulated scale (exact without skew).
    Vec3 lossyScale() const;
    void setLocalPose(Vec3 position, Quat rotation);

    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    Vec3 forward() const { return rotation() * Vec3::forward(); }
    void setForward(Vec3 direction) { setRotation(Quat::lookRotation(direction)); }

    const Mat4& localToWorld() const;
    const Mat4& worldToLocal() const;
    Vec3 transformPoint(Vec3 p) const { return localToWorld().multiplyPoint3x4(p); }
    Vec3 inverseTransformPoint(Vec3 p) const { return worldToLocal().multiplyPoint3x4(p); }
    /// Directions turn but keep their length; vectors are scaled too.
    Vec3 transformDirection(Vec3 d) const { return rotation() * d; }
    Vec3 inverseTransformDirection(Vec3 d) const { return rotation().inverse() * d; }
    Vec3 transformVector(Vec3 v) const { return localToWorld().multiplyVector(v); }

    void translate(Vec3 offset, Space space = Space::Self);
    void rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void lookAt(Vec3 target, Vec3 worldUp = Vec3::up());

    Transform* parent() const { return parent_; }
    /// Refuses (false, with a warning) a parent inside this transform's own subtree.
    /// Keeps the world pose unless told otherwise.
    bool setParent(Transform* parent, bool keepWorldPose = true);
    size_t childCount() const { return children_.size(); }
    Transform& child(size_t index) const { return *children_[index]; }
    Transform* find(std::string_view path) const;
    Transform& root() const;
    bool isChildOf(const Transform& ancestor) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling() { setSiblingIndex(int(siblingCount()) - 1); }

protected:
    /// Called when the world pose changed: once, until the pose is read again.
    virtual void onPoseChanged() {}

private:
    friend class World;
    friend class Object;
    size_t siblingCount() const;
    void markDirty();
    void refresh() const;

    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Mat4 localToWorld_;
    mutable Mat4 worldToLocal_;
    mutable Quat rotation_;
    mutable bool dirty_ = false;
};

}  // namespace zel
