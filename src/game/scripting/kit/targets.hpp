#pragma once
// Primary and additional targets. A kit component that switches several
// components or objects derives from one of these beside `Script`: it gets the
// authored fields, their description, and the one order every component keeps
// (the primary first, then the list in list order). The walk goes over a copy,
// since switching a target runs its hooks, and those may change the list.

#include "engine/core/types.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

#include <string>
#include <vector>

namespace zel::game {

/// What a missing primary target means: a template fault (raised, so logged), or nothing to do.
enum class PrimaryTarget { Required, Optional };

/// `component` plus `additionalComponents`.
struct ComponentTargets {
    Ref<Component> component;
    std::vector<Ref<Component>> additionalComponents;

    template <class T>
    static void describe(TypeBuilder<T>& type) {
        type.field("component", &T::component).field("additionalComponents", &T::additionalComponents);
    }
    /// Sets the enabled switch of every target; a missing one raises.
    void setTargetsEnabled(bool on) const;
};

/// A scene object plus `additionalObjects`; the primary's name differs between components (`obj`, `sceneObject`).
struct ObjectTargets {
    Ref<Object> primaryObject;
    std::vector<Ref<Object>> additionalObjects;

    template <class T>
    static void describe(TypeBuilder<T>& type, std::string primaryName) {
        type.field(std::move(primaryName), &T::primaryObject).field("additionalObjects", &T::additionalObjects);
    }
    /// Sets the own active flag of every target. A missing list entry raises; a missing primary raises only when
    /// required, and otherwise is skipped while the list is still handled.
    void setTargetsActive(bool active, PrimaryTarget primary) const;
};

/// Sets each object's own active flag in order; a missing one raises.
void setAllActive(const std::vector<Ref<Object>>& objects, bool active);
/// Sets each component's enabled switch in order; a missing one raises.
void setAllEnabled(const std::vector<Ref<Component>>& components, bool on);

}  // namespace zel::game
