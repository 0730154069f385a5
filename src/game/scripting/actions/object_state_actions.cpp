#include "game/scripting/actions/object_state_actions.hpp"

#include "game/flow/manager/game_manager.hpp"
#include "game/meta/packs/story_item_model.hpp"

namespace zel::game {

void EnableComponent::describe(TypeBuilder<EnableComponent>& type) {
    ComponentTargets::describe(type);
    type.operation("enableComponent", &EnableComponent::enableComponent);
}

void DisableComponent::describe(TypeBuilder<DisableComponent>& type) {
    ComponentTargets::describe(type);
    type.field("reenableComponentsWhenDisabled", &DisableComponent::reenableComponentsWhenDisabled)
        .field("disableThisWhenFinished", &DisableComponent::disableThisWhenFinished)
        .operation("disableComponent", &DisableComponent::disableComponent);
}

void DisableComponent::disableComponent() {
    setTargetsEnabled(false);
    if (disableThisWhenFinished) setEnabled(false);
}

void DisableComponent::onDisable() {
    if (reenableComponentsWhenDisabled) setTargetsEnabled(true);
}

void EnableSceneObject::describe(TypeBuilder<EnableSceneObject>& type) {
    ObjectTargets::describe(type, "obj");
    type.field("autoDistableThisComponentRightAfterBecomingEnabled",
               &EnableSceneObject::autoDistableThisComponentRightAfterBecomingEnabled)
        .operation("enableSceneObject", &EnableSceneObject::enableSceneObject);
}

void EnableSceneObject::enableSceneObject() {
    setTargetsActive(true, PrimaryTarget::Required);
    if (autoDistableThisComponentRightAfterBecomingEnabled) setEnabled(false);
}

void DisableSceneObject::describe(TypeBuilder<DisableSceneObject>& type) {
    ObjectTargets::describe(type, "obj");
    type.field("autoDistableThisComponentRightAfterBecomingEnabled",
               &DisableSceneObject::autoDistableThisComponentRightAfterBecomingEnabled)
        .operation("disableSceneObject", &DisableSceneObject::disableSceneObject);
}

void DisableSceneObject::disableSceneObject() {
    setTargetsActive(false, PrimaryTarget::Optional);
    if (autoDistableThisComponentRightAfterBecomingEnabled) setEnabled(false);
}

void DisableObject::describe(TypeBuilder<DisableObject>& type) {
    type.field("objectToDisable", &DisableObject::objectToDisable);
}

void PlayIfNotDisplayed::describe(TypeBuilder<PlayIfNotDisplayed>& type) {
    type.field("itemModel", &PlayIfNotDisplayed::itemModel);
}

void PlayIfNotDisplayed::onFirstFrame() {
    if (!itemModel) return;
    if (itemModel->DidDisplayItem)
        object().setActive(false);
    else
        itemModel->DidDisplayItem = true;
}

void EnableComponentIfSztuczka::describe(TypeBuilder<EnableComponentIfSztuczka>& type) {
    type.field("components", &EnableComponentIfSztuczka::components);
}

void EnableComponentIfSztuczka::onEnable() {
    if (GameManager::sztuczka()) setAllEnabled(components, true);
}

}  // namespace zel::game
