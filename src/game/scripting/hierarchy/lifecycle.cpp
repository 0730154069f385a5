/*
 * Creates and removes scene objects from script hooks and from operations that content can fire.
 * DestroyObj counts its own field down, while InstantiateTemplate acts when called and takes its
 * pose from the object it sits on.
 */
#include "game/scripting/hierarchy/lifecycle.hpp"

#include "engine/scene/clock.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/transform.hpp"
#include "game/flow/screens/start_screens.hpp"

namespace zel::game {

void DestroySceneObject::describe(TypeBuilder<DestroySceneObject>& type) {
    type.field("objectToDelete", &DestroySceneObject::objectToDelete)
        .operation("destroy", &DestroySceneObject::destroy);
}

void DestroySceneObject::destroy() { zel::destroy(*objectToDelete); }

void DestroyObj::describe(TypeBuilder<DestroyObj>& type) { type.field("timer", &DestroyObj::timer); }

void DestroyObj::onUpdate() {
    // The authored field is itself the countdown: 0.5 with frames of 0.25 s reaches 0 on the
    // second update.
    timer -= Clock::deltaTime();
    if (timer <= 0) zel::destroy(object());
}

void DoNotDestroyObject::onEnable() { world().keepAcrossLoads(object()); }

void InstantiateTemplate::describe(TypeBuilder<InstantiateTemplate>& type) {
    type.field("template", &InstantiateTemplate::templateObject)
        .field("parent", &InstantiateTemplate::parent)
        .operation("instantiate", &InstantiateTemplate::instantiate);
}

void InstantiateTemplate::instantiate() {
    Transform& under = *parent;
    Object& copy = zel::instantiate(*templateObject, under.position(), under.rotation(), &under);
    Transform& own = transform();
    // Replaces the parent's world pose given above: a marker at local (0, 1, 0) puts the copy at
    // local (0, 1, 0) under parent.
    copy.transform().setLocalPose(own.localPosition(), own.localRotation());
    copy.transform().setLocalScale(own.localScale());
}

void LoadResource::describe(TypeBuilder<LoadResource>& type) { type.field("loadingBar", &LoadResource::loadingBar); }

void LoadResource::onFirstFrame() { loadingBar->hideAndDestroy(); }

void LoadResource::onUpdate() {
    // A tenth per second, so 1 after 10 s.
    progress += Clock::deltaTime() / 10;
    if (loadingBar) loadingBar->setProgress(progress);
}

}  // namespace zel::game
