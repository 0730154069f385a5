#pragma once
// Moving an object elsewhere in the hierarchy: from one parent to another (a
// prop from a shelf to a hand), up past its parents, or out of the level.
// Each keeps the object's world position, rotation and scale unless it says
// which local values it then overwrites.

#include "engine/scene/routine.hpp"

namespace zel::game {

/// What `SetParent` and `SetParentWithOrientation` share: `child` goes under `parent` when enabled, at once or
/// at the end of the frame. Disabling does not stop a wait; deactivating the object does.
class ReparentAction : public Script {
public:
    static void describe(TypeBuilder<ReparentAction>& type);
    Ref<Transform> parent;
    Ref<Transform> child;
    bool waitForEndOfFrame = false;

    /// Reparents now, without waiting.
    virtual void setParent() = 0;

private:
    void onEnable() override;
    Routine reparentAtEndOfFrame();
};

class SetParent : public ReparentAction {
public:
    static void describe(TypeBuilder<SetParent>& type);
    /// Under the new parent the child takes the local position it had under the old one.
    bool keepSameLocalPosition = false;
    bool enableSceneObjectWhenMoved = false;  ///< Activate the child's object once moved.

    void setParent() override;
};

/// Then gives the child the local position and local rotation of `orientation`.
class SetParentWithOrientation : public ReparentAction {
public:
    static void describe(TypeBuilder<SetParentWithOrientation>& type);
    Ref<Transform> orientation;

    void setParent() override;
};

/// Moves a transform under the ancestor `grandCount` + 1 levels above it (1: its grandparent), when there is one.
class SetGrandparentAsParent : public Script {
public:
    static void describe(TypeBuilder<SetGrandparentAsParent>& type);
    Ref<Transform> optionalTransform;  ///< None means this object.
    int grandCount = 1;                ///< 0 or less names the present parent, which changes nothing.

private:
    void onEnable() override;
};

/// Lifts this object out of its level to sit beside the level's root. It outlasts the level, so the level's
/// templates must remove it themselves.
class SetSceneParent : public Script {
public:
    static void describe(TypeBuilder<SetSceneParent>&) {}

private:
    void onEnable() override;
};

}  // namespace zel::game
