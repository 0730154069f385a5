#pragma once
// How the render setters and effects reach what they change: a renderer's own
// material instance in a slot that must exist, and a component that must sit
// on the setter's own object. A missing one is a template fault, raised so
// that the frame loop logs it with the object's path.

#include "engine/render/renderer.hpp"
#include "engine/scene/object.hpp"

#include <stdexcept>
#include <string>

namespace zel::game {

/// The renderer's own material instance in `slot`; a slot it does not have raises.
inline Material& ownMaterial(Renderer& renderer, int slot = 0) {
    Material* m = slot >= 0 ? renderer.material(size_t(slot)) : nullptr;
    if (!m)
        throw std::runtime_error("material slot " + std::to_string(slot) + " is out of range on " + renderer.label());
    return *m;
}

/// The T on the component's own object; none raises.
template <class T>
T& ownComponent(const Component& self, const char* what) {
    T* found = self.getComponent<T>();
    if (!found) throw std::runtime_error(std::string("needs a ") + what + " on its object");
    return *found;
}

}  // namespace zel::game
