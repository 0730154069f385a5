/*
 * Keeps the local position, rotation and scale as the source of truth and derives the world
 * matrices and world rotation from them on demand. Setters store a local value and mark the
 * subtree dirty; world getters go through refresh(), which brings the ancestors up to date first.
 * World-space setters convert into the parent's space and then use the local setters. Reparenting
 * also updates the world's root lists and the active state, so it can run component hooks.
 */
#include "engine/scene/transform.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/world.hpp"

#include <algorithm>

namespace zel {

void Transform::describe(TypeBuilder<Transform>& type) {
    type.property("localPosition", &Transform::localPosition, &Transform::setLocalPosition)
        .property("localRotation", &Transform::localRotation, &Transform::setLocalRotation)
        .property("localScale", &Transform::localScale, &Transform::setLocalScale);
}

void Transform::markDirty() {
    // A dirty transform has only dirty descendants, because refresh() cleans the ancestors before
    // the transform itself, so stopping here misses nothing. It also limits onPoseChanged() to one
    // call until the next read.
    if (dirty_) return;
    dirty_ = true;
    onPoseChanged();
    for (Transform* c : children_) c->markDirty();
}

void Transform::refresh() const {
    if (!dirty_) return;
    Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
    Mat4 localInverse = Mat4::inverseTrs(localPosition_, localRotation_, localScale_);
    if (parent_) {
        parent_->refresh();
        localToWorld_ = parent_->localToWorld_ * local;
        // The inverse of parent * local is the two inverses in reverse order, so the combined
        // matrix never has to be inverted.
        worldToLocal_ = localInverse * parent_->worldToLocal_;
        rotation_ = (parent_->rotation_ * localRotation_).normalized();
    } else {
        localToWorld_ = local;
        worldToLocal_ = localInverse;
        rotation_ = localRotation_;
    }
    // Clean now; its children stay dirty until they are read, so a later write reaches them again.
    dirty_ = false;
}

const Mat4& Transform::localToWorld() const {
    refresh();
    return localToWorld_;
}

const Mat4& Transform::worldToLocal() const {
    refresh();
    return worldToLocal_;
}

Vec3 Transform::position() const { return localToWorld().translationPart(); }

void Transform::setPosition(Vec3 p) { setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p); }

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    markDirty();
}

Quat Transform::rotation() const {
    refresh();
    return rotation_;
}

void Transform::setRotation(Quat q) { setLocalRotation(parent_ ? parent_->rotation().inverse() * q : q); }

void Transform::setLocalRotation(Quat q) {
    localRotation_ = q.normalized();
    markDirty();
}

void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    markDirty();
}

void Transform::setLocalPose(Vec3 position, Quat rotation) {
    localPosition_ = position;
    localRotation_ = rotation.normalized();
    markDirty();
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    // Multiplies axis by axis and ignores the rotations in between: (2, 1, 1) under a parent of
    // (3, 1, 1) gives (6, 1, 1).
    for (Transform* p = parent_; p; p = p->parent_) s = Vec3::scale(s, p->localScale_);
    return s;
}

void Transform::translate(Vec3 offset, Space space) {
    setPosition(position() + (space == Space::Self ? transformDirection(offset) : offset));
}

void Transform::rotate(Vec3 eulerDegrees, Space space) {
    Quat q = Quat::euler(eulerDegrees);
    // The side of the product picks the axes: q on the right turns about the transform's own axes,
    // q on the left about the world's.
    if (space == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    Vec3 d = target - position();
    // A target at the transform's own position gives no direction, so the rotation is then left as
    // it is.
    if (d.lengthSquared() > 0) setRotation(Quat::lookRotation(d, worldUp));
}

bool Transform::isChildOf(const Transform& ancestor) const {
    // The walk starts at this transform, so it counts as its own child; setParent() relies on that
    // to refuse a transform as its own parent.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

bool Transform::setParent(Transform* newParent, bool keepWorldPose) {
    if (newParent == parent_) return true;
    if (newParent && newParent->isChildOf(*this)) {
        logWarning("cannot put {} under its own descendant {}", object().path(), newParent->object().path());
        return false;
    }
    if (newParent && &newParent->object().world() != &object().world()) return false;
    // The world pose has to be read while the old parent is still linked, since the same calls
    // would answer for the new parent afterwards.
    Vec3 worldPosition = position();
    Quat worldRotation = rotation();
    Vec3 worldScale = lossyScale();
    World& w = object().world();
    if (parent_)
        std::erase(parent_->children_, this);
    else
        w.detachRoot(object());
    parent_ = newParent;
    if (parent_)
        parent_->children_.push_back(this);
    else
        w.attachRoot(object(), nullptr);
    if (keepWorldPose) {
        Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3::one();
        // World scale 6 under a parent scale of 3 becomes local 2; a parent scale of 0 gives 0
        // instead of a division by zero.
        auto ratio = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
        localScale_ = {ratio(worldScale.x, parentScale.x), ratio(worldScale.y, parentScale.y),
                       ratio(worldScale.z, parentScale.z)};
        localPosition_ = parent_ ? parent_->inverseTransformPoint(worldPosition) : worldPosition;
        localRotation_ = parent_ ? (parent_->rotation().inverse() * worldRotation).normalized() : worldRotation;
    }
    markDirty();
    Object& o = object();
    if (!o.isTemplate()) {
        bool parentActive = !parent_ || parent_->object().activeInHierarchy();
        // Hooks need to run only when the effective state changes, for example when an active
        // object moves under an inactive parent.
        if (o.activeInHierarchy() != (o.activeSelf() && parentActive)) {
            w.updateActive(o, parentActive);
            w.syncSubtree(o);
        }
    } else {
        w.updateActive(o, !parent_ || parent_->object().activeInHierarchy());
    }
    return true;
}

Transform* Transform::find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty() && t) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        // Without the npos case, slash + 1 would wrap to 0 and the last name would be searched for
        // again below its own match. "a/b" leaves "b", then an empty path, which ends the loop.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (c->object().name() == name) {
                // The first child of that name wins; a later one of the same name is not tried if
                // the rest of the path fails.
                next = c;
                break;
            }
        t = next;
    }
    return const_cast<Transform*>(t);
}

Transform& Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform&>(*t);
}

size_t Transform::siblingCount() const {
    if (parent_) return parent_->children_.size();
    Scene* s = object().scene();
    return s ? s->roots().size() : 1;
}

int Transform::siblingIndex() const {
    if (parent_) {
        auto& list = parent_->children_;
        return int(std::find(list.begin(), list.end(), this) - list.begin());
    }
    Scene* s = object().scene();
    if (!s) return 0;
    auto& list = s->roots();
    return int(std::find(list.begin(), list.end(), &object()) - list.begin());
}

void Transform::setSiblingIndex(int index) {
    auto move = [index](auto& list, auto* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        list.erase(it);
        // The index is the final position, clamped after the removal: moving A to 2 in [A, B, C]
        // leaves [B, C] and inserts at 2, giving [B, C, A].
        int i = std::clamp(index, 0, int(list.size()));
        list.insert(list.begin() + i, item);
    };
    if (parent_)
        move(parent_->children_, this);
    else if (Scene* s = object().scene())
        move(s->roots_, &object());
}

}  // namespace zel
