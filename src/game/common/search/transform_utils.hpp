#pragma once
// How components find their partners: a depth-limited search of the hierarchy
// by component type, instead of registries. Its tie-breaks (which hit wins,
// what counts as active, how deep a depth reaches) are part of the behaviour
// of every component that searches. Also a few small geometry helpers.

#include "engine/math/bounds.hpp"
#include "engine/math/quat.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace zel::game {

class TransformEditor;

class TransformUtils {
public:
    /// Active for a search: its object active in the hierarchy, and a game script also enabled.
    static bool isActive(const Component& c) {
        return c.object().activeInHierarchy() && !c.object().isTemplate() && (!c.isScript() || c.enabled());
    }

    /// Depth 0 is the transform's own object, 1 adds its children, and so on. Only the first T of an object
    /// is tested; inactive children are still descended into.
    template <class T>
    static T* find(const Transform* transform, int childrenDepth = 5, bool includeInactive = false) {
        if (!transform) return nullptr;
        if (T* hit = transform->object().getComponent<T>(); hit && (includeInactive || isActive(*hit))) return hit;
        if (childrenDepth <= 0) return nullptr;
        for (size_t i = 0; i < transform->childCount(); ++i)
            if (T* hit = find<T>(&transform->child(i), childrenDepth - 1, includeInactive)) return hit;
        return nullptr;
    }

    /// The first T of an object named exactly `name`; no activity test.
    template <class T>
    static T* find(const Transform* transform, std::string_view name, int childrenDepth) {
        if (!transform) return nullptr;
        if (transform->object().name() == name)
            if (T* hit = transform->object().getComponent<T>()) return hit;
        if (childrenDepth <= 0) return nullptr;
        for (size_t i = 0; i < transform->childCount(); ++i)
            if (T* hit = find<T>(&transform->child(i), name, childrenDepth - 1)) return hit;
        return nullptr;
    }

    /// Every T in pre-order, each object's hits in component order before its children's; appends only.
    template <class T>
    static void findAll(const Transform* transform, std::vector<T*>& out, int depth, bool includeInactive) {
        if (!transform) return;
        for (T* hit : transform->object().getComponents<T>())
            if (includeInactive || isActive(*hit)) out.push_back(hit);
        if (depth < 1) return;
        for (size_t i = 0; i < transform->childCount(); ++i)
            findAll<T>(&transform->child(i), out, depth - 1, includeInactive);
    }
    template <class T>
    static void findAll(const Transform* transform, std::vector<T*>& out, bool includeInactive) {
        findAll<T>(transform, out, 5, includeInactive);
    }

    /// The first T of every object named `name`; a negative depth has no limit.
    template <class T>
    static void findAllByName(const Transform* transform, std::vector<T*>& out, std::string_view name, int depth) {
        collectMatching<T>(transform, out, depth, [name](const Object& o) { return o.name() == name; });
    }
    /// The first T of every object carrying `tag`; a negative depth has no limit.
    template <class T>
    static void findAllByTag(const Transform* transform, std::vector<T*>& out, std::string_view tag, int depth) {
        collectMatching<T>(transform, out, depth, [tag](const Object& o) { return o.tag() == tag; });
    }

    /// The first hit among the active scene's roots; depth 1 looks at the roots alone.
    template <class T>
    static T* findInScene(int depth, bool includeInactive) {
        for (Object* root : rootsOfActiveScene())
            if (T* hit = find<T>(&root->transform(), depth - 1, includeInactive)) return hit;
        return nullptr;
    }
    /// At most one hit per root object of the active scene.
    template <class T>
    static void findAllInScene(std::vector<T*>& out, int depth) {
        for (Object* root : rootsOfActiveScene())
            if (T* hit = find<T>(&root->transform(), depth - 1, false)) out.push_back(hit);
    }

    /// The nearest T up the parent chain (with includeSelf, starting at the transform's own object).
    template <class T>
    static T* findParent(const Transform* transform, bool includeSelf) {
        if (!transform) return nullptr;
        for (const Transform* t = includeSelf ? transform : transform->parent(); t; t = t->parent())
            if (T* hit = t->object().getComponent<T>()) return hit;
        return nullptr;
    }

    template <class T>
    static bool hasComponent(const Transform* transform) {
        return transform && transform->object().getComponent<T>() != nullptr;
    }

    /// With a threshold above 0, |a - b| <= threshold; otherwise the engine's approximate equality.
    static bool Approximately(float a, float b, float threshold);
    static void setLayerRecursively(Transform& t, int layer);
    /// A zero-size box at the transform's position grown around every renderer's bounds below it.
    static Bounds getMaxBounds(const Transform& transform);
    /// Box of 2D points: min (x, y, 0), max (x, y, 0); an empty list is an error.
    static Bounds getBounds(const std::vector<Vec2>& points);
    static Bounds encapsulateBounds(const std::vector<Bounds>& boundsList);
    static void addMargin(Bounds& bounds, float margin);
    static void addMargin(Bounds& bounds, float left, float right, float down, float up);
    static std::vector<float> getEvenDistributionAroundCenter(float itemWidth, float gap, int count);
    static std::vector<Vec2> pathAsSteps(const std::vector<Vec2>& path, float stepLength);
    static Vec3 RotatePointAroundPivot(Vec3 point, Vec3 pivot, Quat rotation);
    static Vec3 RotatePointAroundPivot(Vec3 point, Vec3 pivot, Vec3 eulerAngles);
    static Quat SmoothDampQuaternion(Quat current, Quat target, float smoothTime);
    static Vec3 SmoothDampEuler(Vec3 current, Vec3 target, float smoothTime);
    static Vec3 SmoothDampVector(Vec3 current, Vec3 target, float smoothTime);
    static float deltaAngle(float angle1, float angle2);
    static bool sameSign(float num1, float num2);
    static std::vector<Vec2> toV2(const std::vector<Vec3>& points);
    static Vec2 toV2(Vec3 v) { return {v.x, v.y}; }
    static std::vector<Vec2> toV2(const std::vector<IntVec2>& points);
    static std::vector<Vec3> toV3(const std::vector<Vec2>& points);
    static Vec3 toV3(Vec2 v) { return {v.x, v.y, 0}; }
    static Vec2 leftPerp(Vec2 v) { return {-v.y, v.x}; }
    static Vec2 rightPerp(Vec2 v) { return {v.y, -v.x}; }

    /// Points the shared fluent editor at `transform`; the calls chain.
    static TransformEditor& set(Transform& transform);

private:
    static const std::vector<Object*>& rootsOfActiveScene();
    template <class T, class Match>
    static void collectMatching(const Transform* transform, std::vector<T*>& out, int depth, const Match& match) {
        if (!transform) return;
        if (match(transform->object()))
            if (T* hit = transform->object().getComponent<T>()) out.push_back(hit);
        if (depth == 0) return;
        for (size_t i = 0; i < transform->childCount(); ++i)
            collectMatching<T>(&transform->child(i), out, depth - 1, match);
    }
};

/// The shared fluent editor: each call changes the current transform and returns the editor.
class TransformEditor {
public:
    Ref<Transform> transform;

    TransformEditor& x(float v);
    TransformEditor& y(float v);
    TransformEditor& z(float v);
    TransformEditor& localX(float v);
    TransformEditor& localY(float v);
    TransformEditor& localZ(float v);
    TransformEditor& addX(float v);
    TransformEditor& addY(float v);
    TransformEditor& addZ(float v);
    TransformEditor& addLocalX(float v);
    TransformEditor& addLocalY(float v);
    TransformEditor& addLocalZ(float v);
    TransformEditor& localScaleX(float v);
    TransformEditor& localScaleY(float v);
    TransformEditor& localScaleZ(float v);
    TransformEditor& add(Vec3 v);
    TransformEditor& scale(float v);
    TransformEditor& rotY(float v);

private:
    TransformEditor& world(int axis, float v, bool add);
    TransformEditor& local(int axis, float v, bool add);
    TransformEditor& localScale(int axis, float v);
};

}  // namespace zel::game
