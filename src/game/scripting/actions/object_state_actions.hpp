#pragma once
// Switching components and objects on and off at the moment they are fired:
// the glue of level scripting. Each acts when enabled; its operation does the
// same work for a designer event.

#include "game/scripting/kit/targets.hpp"

namespace zel::game {

class StoryItemModel;

/// Enables its targets. No self-disabling: something else must disable it before it fires again.
class EnableComponent : public Script, public ComponentTargets {
public:
    static void describe(TypeBuilder<EnableComponent>& type);
    void enableComponent() { setTargetsEnabled(true); }

protected:
    /// Seasonal variants replace this and call it only within their season.
    void onEnable() override { enableComponent(); }
};

class DisableComponent : public Script, public ComponentTargets {
public:
    static void describe(TypeBuilder<DisableComponent>& type);
    bool reenableComponentsWhenDisabled = false;
    bool disableThisWhenFinished = false;
    /// Self-disabling belongs to the operation, so a designer event that calls it also disables this.
    void disableComponent();

private:
    void onEnable() override { disableComponent(); }
    void onDisable() override;
};

/// Activates `obj` (which must be set) and then `additionalObjects`.
class EnableSceneObject : public Script, public ObjectTargets {
public:
    static void describe(TypeBuilder<EnableSceneObject>& type);
    bool autoDistableThisComponentRightAfterBecomingEnabled = false;  ///< Spelled so in content.
    void enableSceneObject();

private:
    void onEnable() override { enableSceneObject(); }
};

/// Deactivates `obj` (skipped when missing) and then `additionalObjects`.
class DisableSceneObject : public Script, public ObjectTargets {
public:
    static void describe(TypeBuilder<DisableSceneObject>& type);
    bool autoDistableThisComponentRightAfterBecomingEnabled = false;  ///< Spelled so in content.
    void disableSceneObject();

private:
    void onEnable() override { disableSceneObject(); }
};

/// Deactivates an object on its first frame.
class DisableObject : public Script {
public:
    static void describe(TypeBuilder<DisableObject>& type);
    Ref<Object> objectToDisable;

private:
    void onFirstFrame() override { objectToDisable->setActive(false); }
};

/// A story item's reveal plays once: the second time its object switches itself off.
class PlayIfNotDisplayed : public Script {
public:
    static void describe(TypeBuilder<PlayIfNotDisplayed>& type);
    Ref<StoryItemModel> itemModel;

private:
    void onFirstFrame() override;
};

/// Enables its components behind a switch that is always off in this game, so it never acts.
class EnableComponentIfSztuczka : public Script {
public:
    static void describe(TypeBuilder<EnableComponentIfSztuczka>& type);
    std::vector<Ref<Component>> components;

private:
    void onEnable() override;
};

/// Does nothing; levels made for recording adverts carry it.
class DisableIfRecordingAd : public Script {
public:
    static void describe(TypeBuilder<DisableIfRecordingAd>&) {}
};

/// A bare enabled switch that other components watch or toggle.
class EmptyComponent : public Script {
public:
    static void describe(TypeBuilder<EmptyComponent>&) {}
};

}  // namespace zel::game
