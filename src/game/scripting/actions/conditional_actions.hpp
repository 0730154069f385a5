#pragma once
// Actions that look at other components or objects before they act, copy one
// switch onto another, or set one flag elsewhere.

#include "engine/scene/object.hpp"
#include "engine/scene/routine.hpp"

#include <vector>

namespace zel {
class Button;
class Renderer;
}  // namespace zel

namespace zel::game {

class PersistedFlagSceneObjectSelector;

/// Activates `toEnable` when the condition objects' own flags pass; once when enabled, and every frame if asked.
class SceneObjectsCondition : public Script {
public:
    static void describe(TypeBuilder<SceneObjectsCondition>& type);
    std::vector<Ref<Object>> conditionSceneObjects;
    Ref<Object> toEnable;
    bool waitForEndOfFrame = false;  ///< Only the first enabling waits: the wait clears it for good.
    bool checkInUpdate = false;

protected:
    virtual bool passes(const Object& condition) const = 0;

private:
    void onEnable() override { start(doCheck()); }
    void onUpdate() override;
    Routine doCheck();
    void check();
};

/// Every condition object's own flag is on (an empty list passes).
class EnableIfSceneObjectsEnabled : public SceneObjectsCondition {
public:
    static void describe(TypeBuilder<EnableIfSceneObjectsEnabled>&) {}

private:
    bool passes(const Object& condition) const override { return condition.activeSelf(); }
};

/// No condition object's own flag is on.
class EnableIfSceneObjectsDisabled : public SceneObjectsCondition {
public:
    static void describe(TypeBuilder<EnableIfSceneObjectsDisabled>&) {}

private:
    bool passes(const Object& condition) const override { return !condition.activeSelf(); }
};

/// Enables `componentsToEnable` when enabled, if `conditionComponent` is enabled with its object active.
class EnableIfAnotherEnabled : public Script {
public:
    static void describe(TypeBuilder<EnableIfAnotherEnabled>& type);
    std::vector<Ref<Component>> componentsToEnable;
    Ref<Component> conditionComponent;

protected:
    virtual bool wanted(bool conditionActive) const { return conditionActive; }

private:
    void onEnable() override;
};

/// The same, if `conditionComponent` is disabled or its object inactive.
class EnableIfAnotherDisabled : public EnableIfAnotherEnabled {
public:
    static void describe(TypeBuilder<EnableIfAnotherDisabled>&) {}

private:
    bool wanted(bool conditionActive) const override { return !conditionActive; }
};

/// Every frame, copies the leader's own active flag onto the follower.
class SyncSceneObjectEnabledState : public Script {
public:
    static void describe(TypeBuilder<SyncSceneObjectEnabledState>& type);
    Ref<Object> leader;
    Ref<Object> follower;

private:
    void onUpdate() override;
};

/// Every frame, copies the leader's enabled switch onto the follower.
class SyncComponentEnabledState : public Script {
public:
    static void describe(TypeBuilder<SyncComponentEnabledState>& type);
    Ref<Component> leader;
    Ref<Component> follower;

private:
    void onUpdate() override;
};

class SetButtonInteractable : public Script {
public:
    static void describe(TypeBuilder<SetButtonInteractable>& type);
    Ref<Button> button;
    bool interactable = false;

private:
    void onEnable() override;
};

/// Blocks (false) or allows (true) new touches in the enclosing level.
class SetInputEnabled : public Script {
public:
    static void describe(TypeBuilder<SetInputEnabled>& type);
    bool inputEnabled = false;

private:
    void onEnable() override;
};

/// Stores a persisted flag through its selector, which also switches the selector's objects.
class SetPersistedFlag : public Script {
public:
    static void describe(TypeBuilder<SetPersistedFlag>& type);
    Ref<PersistedFlagSceneObjectSelector> selector;
    bool value = false;

private:
    void onEnable() override;
};

/// Every frame, whether the renderer is seen by any camera; nothing reads it.
class IsRendererVisible : public Script {
public:
    static void describe(TypeBuilder<IsRendererVisible>& type);
    bool isVisible = false;
    Ref<Renderer> renderer;

private:
    void onUpdate() override;
};

}  // namespace zel::game
