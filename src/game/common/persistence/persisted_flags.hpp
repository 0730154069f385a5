#pragma once
// Designer components that turn a stored or run-wide flag into scene changes.
// Each re-reads its flag whenever it is enabled.

#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/routine.hpp"

#include <map>
#include <string>

namespace zel::game {

/// What the flag components share: a flag under a key, read again on each enabling and shown by
/// `triggerNotification`. A derived component says where the flag is kept and what each value shows.
class FlagComponent : public Script {
public:
    static void describe(TypeBuilder<FlagComponent>& type);

    bool defaultValue = false;  ///< The flag while the key is absent.

    /// Sets, keeps and shows the flag; nothing when it already holds `b`.
    void setValue(bool b);
    virtual void triggerNotification() = 0;
    bool value() const { return currentValue; }

protected:
    virtual bool readFlag() const = 0;
    virtual void writeFlag(bool b) = 0;

    /// Sets the flag and keeps it, showing it when `show`.
    void keep(bool b, bool show);
    /// Reads the kept flag and shows it; when `flip` and it still holds the default, flips it too.
    void showKept(bool flip, bool showFlip);

    bool currentValue = false;
};

/// Activates one of two objects by a stored flag; never deactivates the other.
class PersistedFlagSceneObjectSelector : public FlagComponent {
public:
    static void describe(TypeBuilder<PersistedFlagSceneObjectSelector>& type);

    std::string persistedKey;
    Ref<Object> onTrue;  ///< Activated while the flag is true.
    Ref<Object> onFalse;
    /// Flips the stored flag on each enabling that still reads the default; the flip shows at the next enabling.
    bool flipWhenEnabled = false;
    bool waitForEndOfFrame = false;  ///< Reads the flag at the end of the enabling frame.

    void toggle(bool shouldTriggerNotification) { keep(!currentValue, shouldTriggerNotification); }
    void triggerNotification() override;

private:
    void onEnable() override { start(doRead()); }
    Routine doRead();
    bool readFlag() const override;
    void writeFlag(bool b) override;
};

/// Fires one of two events by its flag.
class FlagEventTrigger : public FlagComponent {
public:
    static void describe(TypeBuilder<FlagEventTrigger>& type);

    Event<> onTrue;
    Event<> onFalse;

    void toggle() { keep(!currentValue, true); }
    void triggerNotification() override { currentValue ? onTrue.invoke() : onFalse.invoke(); }
};

/// Fires one of two events by a stored flag.
class PersistedFlagTrigger : public FlagEventTrigger {
public:
    static void describe(TypeBuilder<PersistedFlagTrigger>& type);

    std::string persistedKey;
    /// Flips the stored flag on each enabling that still reads the default, firing the other event at once.
    bool flipWhenEnabled = false;

private:
    void onEnable() override { showKept(flipWhenEnabled, true); }
    bool readFlag() const override;
    void writeFlag(bool b) override;
};

/// Fires one of two events by a flag that lasts for the run and is never stored.
class TransientFlagTrigger : public FlagEventTrigger {
public:
    static void describe(TypeBuilder<TransientFlagTrigger>& type);

    std::string transientKey;

    /// The run-wide flags; they reset with the world.
    static inline std::map<std::string, bool> flags;
    static bool getBool(const std::string& key, bool defaultValue);
    static void setBool(const std::string& key, bool value) { flags[key] = value; }

private:
    void onEnable() override { showKept(false, true); }
    bool readFlag() const override { return getBool(transientKey, defaultValue); }
    void writeFlag(bool b) override { setBool(transientKey, b); }
};

}  // namespace zel::game
