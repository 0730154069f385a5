#include "game/scripting/actions/conditional_actions.hpp"

#include "engine/canvas/button.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/object.hpp"
#include "game/common/persistence/persisted_flags.hpp"
#include "game/common/search/transform_extensions.hpp"
#include "game/flow/level/level.hpp"
#include "game/guide/touch/input_manager.hpp"
#include "game/scripting/kit/targets.hpp"

#include <algorithm>

namespace zel::game {

void SceneObjectsCondition::describe(TypeBuilder<SceneObjectsCondition>& type) {
    type.field("conditionSceneObjects", &SceneObjectsCondition::conditionSceneObjects)
        .field("toEnable", &SceneObjectsCondition::toEnable)
        .field("waitForEndOfFrame", &SceneObjectsCondition::waitForEndOfFrame)
        .field("checkInUpdate", &SceneObjectsCondition::checkInUpdate);
}

Routine SceneObjectsCondition::doCheck() {
    if (waitForEndOfFrame) {
        co_await endOfFrame();
        waitForEndOfFrame = false;
    }
    check();
}

void SceneObjectsCondition::onUpdate() {
    if (checkInUpdate && !waitForEndOfFrame) check();
}

void SceneObjectsCondition::check() {
    auto conditions = conditionSceneObjects;
    if (std::all_of(conditions.begin(), conditions.end(), [this](const Ref<Object>& o) { return passes(*o); }))
        toEnable->setActive(true);
}

void EnableIfAnotherEnabled::describe(TypeBuilder<EnableIfAnotherEnabled>& type) {
    type.field("componentsToEnable", &EnableIfAnotherEnabled::componentsToEnable)
        .field("conditionComponent", &EnableIfAnotherEnabled::conditionComponent);
}

void EnableIfAnotherEnabled::onEnable() {
    bool active = conditionComponent->enabled() && conditionComponent->object().activeInHierarchy();
    if (wanted(active)) setAllEnabled(componentsToEnable, true);
}

void SyncSceneObjectEnabledState::describe(TypeBuilder<SyncSceneObjectEnabledState>& type) {
    type.field("leader", &SyncSceneObjectEnabledState::leader)
        .field("follower", &SyncSceneObjectEnabledState::follower);
}

void SyncSceneObjectEnabledState::onUpdate() {
    if (leader->activeSelf() != follower->activeSelf()) follower->setActive(leader->activeSelf());
}

void SyncComponentEnabledState::describe(TypeBuilder<SyncComponentEnabledState>& type) {
    type.field("leader", &SyncComponentEnabledState::leader).field("follower", &SyncComponentEnabledState::follower);
}

void SyncComponentEnabledState::onUpdate() {
    if (leader->enabled() != follower->enabled()) follower->setEnabled(leader->enabled());
}

void SetButtonInteractable::describe(TypeBuilder<SetButtonInteractable>& type) {
    type.field("button", &SetButtonInteractable::button).field("interactable", &SetButtonInteractable::interactable);
}

void SetButtonInteractable::onEnable() { button->setInteractable(interactable); }

void SetInputEnabled::describe(TypeBuilder<SetInputEnabled>& type) {
    type.field("inputEnabled", &SetInputEnabled::inputEnabled);
}

void SetInputEnabled::onEnable() {
    Level* level = TransformExtensions::findLevelParent(transform());
    if (!level) throw std::runtime_error("SetInputEnabled has no level above it");
    level->inputManager->setInputEnabled(inputEnabled);
}

void SetPersistedFlag::describe(TypeBuilder<SetPersistedFlag>& type) {
    type.field("selector", &SetPersistedFlag::selector).field("value", &SetPersistedFlag::value);
}

void SetPersistedFlag::onEnable() { selector->setValue(value); }

void IsRendererVisible::describe(TypeBuilder<IsRendererVisible>& type) {
    type.runTimeField("isVisible", &IsRendererVisible::isVisible).field("renderer", &IsRendererVisible::renderer);
}

void IsRendererVisible::onUpdate() { isVisible = renderer->isVisible(); }

}  // namespace zel::game
