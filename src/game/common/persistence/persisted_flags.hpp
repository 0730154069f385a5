#pragma once
// Designer components that turn a stored or run-wide flag into scene changes.
// Each re-reads its flag whenever it is enabled.

#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/routine.hpp"

#include <map>
#include <string>

namespace zel::game {

/// Activates one of two objects by a stored flag; never deactivates the other.
class PersistedFlagSceneObjectSelector : public Script {
public:
    static void describe(TypeBuilder<PersistedFlagSceneObjectSelector>& type);

    std::string persistedKey;
    bool defaultValue = false;  ///< The flag while the key is absent.
    Ref<Object> onTrue;         ///< Activated while the flag is true.
    Ref<Object> onFalse;
    /// Flips the stored flag on each enabling that still reads the default; the flip shows at the next enabling.
    bool flipWhenEnabled = false;
    bool waitForEndOfFrame = false;  ///< Reads the flag at the end of the enabling frame.

    void toggle(bool shouldTriggerNotification);
    void setValue(bool b);
    void triggerNotification();
    bool value() const { return currentValue; }

private:
    void onEnable() override { start(doRead()); }
    Routine doRead();
    bool currentValue = false;
};

/// Fires one of two events by a stored flag.
class PersistedFlagTrigger : public Script {
public:
    static void describe(TypeBuilder<PersistedFlagTrigger>& type);

    std::string persistedKey;
    bool defaultValue = false;
    Event<> onTrue;
    Event<> onFalse;
    /// Flips the stored flag on each enabling that still reads the default, firing the other event at once.
    bool flipWhenEnabled = false;

    void toggle();
    void setValue(bool b);
    void triggerNotification();
    bool value() const { return currentValue; }

private:
    void onEnable() override;
    bool currentValue = false;
};

/// Fires one of two events by a flag that lasts for the run and is never stored.
class TransientFlagTrigger : public Script {
public:
    static void describe(TypeBuilder<TransientFlagTrigger>& type);

    std::string transientKey;
    bool defaultValue = false;
    Event<> onTrue;
    Event<> onFalse;

    /// The run-wide flags; they reset with the world.
    static inline std::map<std::string, bool> flags;
    static bool getBool(const std::string& key, bool defaultValue);
    static void setBool(const std::string& key, bool value) { flags[key] = value; }

    void toggle();
    void setValue(bool b);
    void triggerNotification();
    bool value() const { return currentValue; }

private:
    void onEnable() override;
    bool currentValue = false;
};

}  // namespace zel::game
