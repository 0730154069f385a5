#pragma once
// Creating and removing objects: a template instance placed at a marker, an
// object destroyed when fired or after a short time, one kept across loads.

#include "engine/scene/component.hpp"

namespace zel::game {

class UILoadingBar;

class DestroySceneObject : public Script {
public:
    static void describe(TypeBuilder<DestroySceneObject>& type);
    Ref<Object> objectToDelete;

    void destroy();

private:
    void onEnable() override { destroy(); }
};

/// Destroys its own object `timer` seconds of game time after its first frame.
class DestroyObj : public Script {
public:
    static void describe(TypeBuilder<DestroyObj>& type);
    float timer = 0.5f;

private:
    void onUpdate() override;
};

/// Keeps its own object (a root) through the loading of another scene.
class DoNotDestroyObject : public Script {
public:
    static void describe(TypeBuilder<DoNotDestroyObject>&) {}

private:
    void onEnable() override;
};

/// Makes an instance of `template` under `parent`, placed by this object's local pose. Does nothing by itself.
class InstantiateTemplate : public Script {
public:
    static void describe(TypeBuilder<InstantiateTemplate>& type);
    Ref<Object> templateObject;  ///< `template` in content.
    Ref<Transform> parent;

    void instantiate();
};

/// Fills a loading bar slowly by the frame time and sends it away on its first frame. It starts no load of its
/// own; content relies on it doing only this.
class LoadResource : public Script {
public:
    static void describe(TypeBuilder<LoadResource>& type);
    Ref<UILoadingBar> loadingBar;

private:
    void onFirstFrame() override;
    void onUpdate() override;

    float progress = 0;
};

}  // namespace zel::game
