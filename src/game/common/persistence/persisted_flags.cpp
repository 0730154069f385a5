#include "game/common/persistence/persisted_flags.hpp"

#include "engine/preferences/preferences.hpp"
#include "engine/scene/object.hpp"
#include "game/common/persistence/persistence_utils.hpp"

namespace zel::game {

void PersistedFlagSceneObjectSelector::describe(TypeBuilder<PersistedFlagSceneObjectSelector>& type) {
    type.field("persistedKey", &PersistedFlagSceneObjectSelector::persistedKey)
        .field("defaultValue", &PersistedFlagSceneObjectSelector::defaultValue)
        .field("onTrue", &PersistedFlagSceneObjectSelector::onTrue)
        .field("onFalse", &PersistedFlagSceneObjectSelector::onFalse)
        .field("flipWhenEnabled", &PersistedFlagSceneObjectSelector::flipWhenEnabled)
        .field("waitForEndOfFrame", &PersistedFlagSceneObjectSelector::waitForEndOfFrame)
        .operation("toggle", &PersistedFlagSceneObjectSelector::toggle)
        .operation("setValue", &PersistedFlagSceneObjectSelector::setValue)
        .operation("triggerNotification", &PersistedFlagSceneObjectSelector::triggerNotification);
}

Routine PersistedFlagSceneObjectSelector::doRead() {
    if (waitForEndOfFrame) co_await endOfFrame();
    currentValue = PersistenceUtils::getBool(persistedKey, defaultValue);
    triggerNotification();
    if (flipWhenEnabled && currentValue == defaultValue) toggle(false);
}

void PersistedFlagSceneObjectSelector::triggerNotification() {
    Ref<Object> shown = currentValue ? onTrue : onFalse;
    if (shown) shown->setActive(true);
}

void PersistedFlagSceneObjectSelector::toggle(bool shouldTriggerNotification) {
    currentValue = !currentValue;
    PersistenceUtils::setBool(persistedKey, currentValue);
    Preferences::save();
    if (shouldTriggerNotification) triggerNotification();
}

void PersistedFlagSceneObjectSelector::setValue(bool b) {
    if (b == currentValue) return;
    currentValue = b;
    PersistenceUtils::setBool(persistedKey, currentValue);
    Preferences::save();
    triggerNotification();
}

void PersistedFlagTrigger::describe(TypeBuilder<PersistedFlagTrigger>& type) {
    type.field("persistedKey", &PersistedFlagTrigger::persistedKey)
        .field("defaultValue", &PersistedFlagTrigger::defaultValue)
        .field("onTrue", &PersistedFlagTrigger::onTrue)
        .field("onFalse", &PersistedFlagTrigger::onFalse)
        .field("flipWhenEnabled", &PersistedFlagTrigger::flipWhenEnabled)
        .operation("toggle", &PersistedFlagTrigger::toggle)
        .operation("setValue", &PersistedFlagTrigger::setValue)
        .operation("triggerNotification", &PersistedFlagTrigger::triggerNotification);
}

void PersistedFlagTrigger::onEnable() {
    currentValue = PersistenceUtils::getBool(persistedKey, defaultValue);
    triggerNotification();
    if (flipWhenEnabled && currentValue == defaultValue) toggle();
}

void PersistedFlagTrigger::triggerNotification() {
    if (currentValue)
        onTrue.invoke();
    else
        onFalse.invoke();
}

void PersistedFlagTrigger::toggle() {
    currentValue = !currentValue;
    PersistenceUtils::setBool(persistedKey, currentValue);
    Preferences::save();
    triggerNotification();
}

void PersistedFlagTrigger::setValue(bool b) {
    if (b == currentValue) return;
    toggle();
}

void TransientFlagTrigger::describe(TypeBuilder<TransientFlagTrigger>& type) {
    type.field("transientKey", &TransientFlagTrigger::transientKey)
        .field("defaultValue", &TransientFlagTrigger::defaultValue)
        .field("onTrue", &TransientFlagTrigger::onTrue)
        .field("onFalse", &TransientFlagTrigger::onFalse)
        .operation("toggle", &TransientFlagTrigger::toggle)
        .operation("setValue", &TransientFlagTrigger::setValue)
        .operation("triggerNotification", &TransientFlagTrigger::triggerNotification);
}

bool TransientFlagTrigger::getBool(const std::string& key, bool defaultValue) {
    auto it = flags.find(key);
    return it == flags.end() ? defaultValue : it->second;
}

void TransientFlagTrigger::onEnable() {
    currentValue = getBool(transientKey, defaultValue);
    triggerNotification();
}

void TransientFlagTrigger::triggerNotification() {
    if (currentValue)
        onTrue.invoke();
    else
        onFalse.invoke();
}

void TransientFlagTrigger::toggle() {
    currentValue = !currentValue;
    setBool(transientKey, currentValue);
    triggerNotification();
}

void TransientFlagTrigger::setValue(bool b) {
    if (b != currentValue) toggle();
}

}  // namespace zel::game
