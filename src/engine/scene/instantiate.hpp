#pragma once
// Copies of templates or of live objects. The copy is built whole and its
// references resolved before its creation and enable hooks run, inside the call.

#include "engine/scene/world.hpp"

#include <type_traits>

namespace zel {

/// A root of the active scene, with the original's local values.
Object& instantiate(const Object& original);
/// Under `parent`, keeping the original's local values.
Object& instantiate(const Object& original, Transform& parent);
/// At a world pose, under `parent` when given.
Object& instantiate(const Object& original, Vec3 position, Quat rotation, Transform* parent = nullptr);

namespace detail {
Component& counterpart(const Component& original, Object& copy);
}

/// Instantiates the object of `original` and gives back its counterpart in the copy.
template <class T, class... A>
requires std::is_base_of_v<Component, T> T& instantiate(const T& original, A&&... args) {
    Object& copy = instantiate(original.object(), std::forward<A>(args)...);
    return static_cast<T&>(detail::counterpart(original, copy));
}

template <class T, class... A>
T& instantiate(const Ref<T>& original, A&&... args) {
    return instantiate(*original, std::forward<A>(args)...);
}

}  // namespace zel
