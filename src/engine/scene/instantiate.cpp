/*
 * Copies an object tree and puts the copy in the world. The public overloads differ only in what
 * they pass to place, which copies, attaches, poses and then syncs. The component form in the
 * header uses counterpart afterwards to find the matching component in the copy.
 */
#include "engine/scene/instantiate.hpp"

#include "engine/assets/template_reader.hpp"

namespace zel {
namespace {

Object& place(const Object& original, Transform* parent, const Vec3* position, const Quat* rotation) {
    World& world = original.world();
    Object& copy = copyTree(original, parent, false);
    Transform& t = copy.transform();
    if (!parent) world.attachRoot(copy, nullptr);
    if (position) t.setPosition(*position);
    if (rotation) t.setRotation(*rotation);
    // Comes last, so that whatever the sync runs finds the parent and pose already set.
    world.syncSubtree(copy);
    return copy;
}

// Finds the copy of a component by walking the same path through both trees.
Component* matchIn(const Object& from, const Object& to, const Component& target) {
    // Matches by position, not by name or type: component 2 of child 1 in the original gives
    // component 2 of child 1 in the copy. Both trees must therefore still have the same order.
    for (size_t i = 0; i < from.componentCount() && i < to.componentCount(); ++i)
        if (&from.component(i) == &target) return &to.component(i);
    for (size_t i = 0; i < from.childCount() && i < to.childCount(); ++i)
        if (Component* c = matchIn(from.child(i), to.child(i), target)) return c;
    return nullptr;
}

}  // namespace

Object& instantiate(const Object& original) { return place(original, nullptr, nullptr, nullptr); }

Object& instantiate(const Object& original, Transform& parent) { return place(original, &parent, nullptr, nullptr); }

Object& instantiate(const Object& original, Vec3 position, Quat rotation, Transform* parent) {
    return place(original, parent, &position, &rotation);
}

Component& detail::counterpart(const Component& original, Object& copy) {
    Component* c = matchIn(original.object(), copy, original);
    if (!c) throw std::logic_error("the copy has no counterpart of " + original.label());
    return *c;
}

}  // namespace zel
