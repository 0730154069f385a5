#pragma once
// Haptic pulses for the game's moments, and the tunings that scale the
// transient pulses of a drag.

#include "platform/services.hpp"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace zel::game {

/// The predefined haptics of the device's service; templates store them by number.
using HapticKind = platform::HapticKind;

/// The front of the device's haptics. The named moments play only while both haptics switches are on.
class VibrationManager {
public:
    /// The settings switch and the remote switch; a missing switch holder counts as on.
    static bool isVibrationEnabled();
    /// The service supports haptics and the system is recent enough (level 26 and up).
    static bool isHapticsSupported();
    /// Needs device support only; the player's switch is not consulted.
    static void vibrate(HapticKind kind);
    static void vibrateGuidePointImpact();
    static void vibrateGuidePointBrushedImpact();
    static void vibrateSelection();
    static void vibrateMediumImpact();
    static void vibrateSuccess();

private:
    static void playIfEnabled(HapticKind kind);
};

/// What scales the transient pulses; all 0 until a tuning is loaded, so pulses are silent until then.
class HapticsConstants {
public:
    static inline float hapticIntensityScale = 0;
    static inline float hapticSharpnessScale = 0;
    static inline float hapticIntensityRangeScale = 0;  ///< How much drag speed adds to the intensity.
    static inline float hapticSharpnessRangeScale = 0;
    static inline float hapticProgressChangeDelta = 0;  ///< Kept with the tuning; nothing reads it yet.
    static inline float hapticMaxProgressBacklog = -1;
    static void reset();
};

/// Numbered tunings in the preference store, for the QA tools.
class HapticStorage {
public:
    struct Registration {
        float hapticIntensityScale = 0;
        float hapticSharpnessScale = 0;
        float hapticIntensityRangeScale = 0;
        float hapticSharpnessRangeScale = 0;
        float hapticProgressChangeDelta = 0;
        float hapticMaxProgressBacklog = 0;
        int index = 0;

        /// "Haptic" + field + index, e.g. "HaptichapticIntensityScale3"; -1 gives "...-1".
        std::string key(const std::string& fieldName) const;
        float loadValue(const std::string& fieldName) const;
        void saveValue(const std::string& fieldName, float value) const;
        void load();
        void save() { persist(); }
        void persist() const;
        void assignToConstants() const;
        void assignFromConstants();
    };

    /// The storage; made at first use, which writes the eight built-in tunings over any saved ones.
    static HapticStorage& getInstance();
    /// Forgets the storage; the next use makes it again.
    static void reset() { instance.reset(); }

    void initializeDefaultHaptics();
    /// Sets and saves the tuning of `index`, making it when new.
    Registration& registerValues(int index, float intensity, float sharpness, float intensityRange,
                                 float sharpnessRange, float progressDelta, float progressBacklog);
    /// The last one with that index; a new, all-zero one when there is none.
    Registration& getRegistrationByIndex(int index);
    void setIndex(int i);
    int getIndex() const { return index; }
    /// -1 when there are none.
    int getMaxIndex() const;
    void loadHapticValues();
    void saveHapticValues();
    /// Whether a tuning has been loaded into HapticsConstants since the storage was made.
    bool hasLoadedValues() const { return loaded; }

    /// Handed out by reference while the list grows, so each lives at a fixed address.
    std::vector<std::unique_ptr<Registration>> registrations;
    int index = 0;

private:
    static inline std::unique_ptr<HapticStorage> instance;
    bool loaded = false;
};

/// The six tuning values in their order, written once: the name each is stored under, its live constant and its
/// field in a registration. Loading, saving, copying and the tuning panel all walk this table.
struct HapticTuningValue {
    const char* name;
    float* constant;
    float HapticStorage::Registration::*field;
};
const std::array<HapticTuningValue, 6>& hapticTuningValues();

}  // namespace zel::game
