/*
 * Shows a flag kept under a key by activating objects or firing events. Enabling a component leads
 * to `showKept`, which reads through `readFlag` and notifies; `setValue` and `toggle` go through
 * `keep`, which writes before it notifies. `currentValue` is each component's own copy, so two
 * components sharing a key do not see each other's changes until they are enabled again.
 */
#include "game/common/persistence/persisted_flags.hpp"

#include "engine/preferences/preferences.hpp"
#include "engine/scene/object.hpp"
#include "game/common/persistence/persistence_utils.hpp"

namespace zel::game {
namespace {

// The stored flags are saved at each change, so that a flip survives a quit right after it.
void storeFlag(const std::string& key, bool b) {
    PersistenceUtils::setBool(key, b);
    Preferences::save();
}

}  // namespace

void FlagComponent::describe(TypeBuilder<FlagComponent>& type) {
    type.field("defaultValue", &FlagComponent::defaultValue)
        .operation("setValue", &FlagComponent::setValue)
        .operation("triggerNotification", &FlagComponent::triggerNotification);
}

// Compares with the copy, not the store. Before the first read the copy is false, so
// `setValue(false)` then writes nothing.
void FlagComponent::setValue(bool b) {
    if (b != currentValue) keep(b, true);
}

void FlagComponent::keep(bool b, bool show) {
    // Copy and store change before the notification, so whoever reacts to it already finds the new
    // value.
    currentValue = b;
    writeFlag(b);
    if (show) triggerNotification();
}

void FlagComponent::showKept(bool flip, bool showFlip) {
    currentValue = readFlag();
    triggerNotification();
    // With default false and nothing stored, the first enabling shows false and then stores true.
    // The next reads true, which is no longer the default, so it stays. With `showFlip` the first
    // enabling shows both values, one after the other.
    if (flip && currentValue == defaultValue) keep(!currentValue, showFlip);
}

void PersistedFlagSceneObjectSelector::describe(TypeBuilder<PersistedFlagSceneObjectSelector>& type) {
    type.field("persistedKey", &PersistedFlagSceneObjectSelector::persistedKey)
        .field("onTrue", &PersistedFlagSceneObjectSelector::onTrue)
        .field("onFalse", &PersistedFlagSceneObjectSelector::onFalse)
        .field("flipWhenEnabled", &PersistedFlagSceneObjectSelector::flipWhenEnabled)
        .field("waitForEndOfFrame", &PersistedFlagSceneObjectSelector::waitForEndOfFrame)
        .operation("toggle", &PersistedFlagSceneObjectSelector::toggle);
}

Routine PersistedFlagSceneObjectSelector::doRead() {
    // Waiting lets a flag written earlier in the same frame be the one that is read.
    if (waitForEndOfFrame) co_await endOfFrame();
    showKept(flipWhenEnabled, false);
}

void PersistedFlagSceneObjectSelector::triggerNotification() {
    Ref<Object> shown = currentValue ? onTrue : onFalse;
    // Either object may be left unset; that value then changes nothing.
    if (shown) shown->setActive(true);
}

bool PersistedFlagSceneObjectSelector::readFlag() const {
    return PersistenceUtils::getBool(persistedKey, defaultValue);
}
void PersistedFlagSceneObjectSelector::writeFlag(bool b) { storeFlag(persistedKey, b); }

void FlagEventTrigger::describe(TypeBuilder<FlagEventTrigger>& type) {
    type.field("onTrue", &FlagEventTrigger::onTrue)
        .field("onFalse", &FlagEventTrigger::onFalse)
        .operation("toggle", &FlagEventTrigger::toggle);
}

void PersistedFlagTrigger::describe(TypeBuilder<PersistedFlagTrigger>& type) {
    type.field("persistedKey", &PersistedFlagTrigger::persistedKey)
        .field("flipWhenEnabled", &PersistedFlagTrigger::flipWhenEnabled);
}

bool PersistedFlagTrigger::readFlag() const { return PersistenceUtils::getBool(persistedKey, defaultValue); }
void PersistedFlagTrigger::writeFlag(bool b) { storeFlag(persistedKey, b); }

void TransientFlagTrigger::describe(TypeBuilder<TransientFlagTrigger>& type) {
    type.field("transientKey", &TransientFlagTrigger::transientKey);
}

bool TransientFlagTrigger::getBool(const std::string& key, bool defaultValue) {
    // Looking up with `[]` would insert false for a missing key and hide the default from later
    // reads.
    auto it = flags.find(key);
    return it == flags.end() ? defaultValue : it->second;
}

}  // namespace zel::game
