/*
 * Sends predefined haptics to the platform's service and manages the numbered tunings for drag
 * pulses. A tuning travels from Preferences into its Registration and from there into
 * HapticsConstants, where the pulses read it; saving goes the opposite way. hapticTuningValues
 * lists the six values once, and the copying loops walk it. The storage is made on first use,
 * which fills the store but leaves the constants alone, so a tuning takes effect only through
 * setIndex or loadHapticValues.
 */
#include "game/services/haptics/vibration_manager.hpp"

#include "engine/preferences/preferences.hpp"
#include "game/common/util/constants.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "platform/platform.hpp"

#include <algorithm>

namespace zel::game {

bool VibrationManager::isVibrationEnabled() {
    bool remote = !FeatureFlags::Instance || FeatureFlags::Instance->vibrationEnabled;
    return Constants::hapticsEnabled && remote;
}

bool VibrationManager::isHapticsSupported() {
    platform::Haptics& haptics = platform::Platform::current().haptics();
    return haptics.isSupported() && haptics.osLevel() > 25;
}

void VibrationManager::vibrate(HapticKind kind) {
    if (isHapticsSupported()) platform::Platform::current().haptics().play(kind);
}

void VibrationManager::playIfEnabled(HapticKind kind) {
    // The service ignores what the device cannot play.
    if (isVibrationEnabled()) platform::Platform::current().haptics().play(kind);
}

void VibrationManager::vibrateGuidePointImpact() { playIfEnabled(HapticKind::LightImpact); }
void VibrationManager::vibrateGuidePointBrushedImpact() { playIfEnabled(HapticKind::Selection); }
void VibrationManager::vibrateSelection() { playIfEnabled(HapticKind::Selection); }
void VibrationManager::vibrateMediumImpact() { playIfEnabled(HapticKind::MediumImpact); }
void VibrationManager::vibrateSuccess() { playIfEnabled(HapticKind::Success); }

void HapticsConstants::reset() {
    hapticIntensityScale = hapticSharpnessScale = 0;
    hapticIntensityRangeScale = hapticSharpnessRangeScale = 0;
    hapticProgressChangeDelta = 0;
    // The same starting value as in the class, so a reset returns to the state at launch.
    hapticMaxProgressBacklog = -1;
}

using Reg = HapticStorage::Registration;

const std::array<HapticTuningValue, 6>& hapticTuningValues() {
    using C = HapticsConstants;
    // The names are part of the stored keys, so renaming one loses the values saved under it. The
    // order is shared with registerValues and the tuning panel's rows, so all three have to change
    // together.
    static const std::array<HapticTuningValue, 6> values{{
        {"hapticIntensityScale", &C::hapticIntensityScale, &Reg::hapticIntensityScale},
        {"hapticSharpnessScale", &C::hapticSharpnessScale, &Reg::hapticSharpnessScale},
        {"hapticIntensityRangeScale", &C::hapticIntensityRangeScale, &Reg::hapticIntensityRangeScale},
        {"hapticSharpnessRangeScale", &C::hapticSharpnessRangeScale, &Reg::hapticSharpnessRangeScale},
        {"hapticProgressChangeDelta", &C::hapticProgressChangeDelta, &Reg::hapticProgressChangeDelta},
        {"hapticMaxProgressBacklog", &C::hapticMaxProgressBacklog, &Reg::hapticMaxProgressBacklog},
    }};
    return values;
}

std::string Reg::key(const std::string& fieldName) const { return "Haptic" + fieldName + std::to_string(index); }
float Reg::loadValue(const std::string& fieldName) const { return Preferences::getFloat(key(fieldName), 0); }
void Reg::saveValue(const std::string& fieldName, float value) const { Preferences::setFloat(key(fieldName), value); }

// A key that was never saved reads as 0, and that replaces the field's earlier value.
void Reg::load() {
    for (auto& v : hapticTuningValues()) this->*v.field = loadValue(v.name);
}

void Reg::persist() const {
    for (auto& v : hapticTuningValues()) saveValue(v.name, this->*v.field);
    // The six values are set first, so one save covers them all.
    Preferences::save();
}

void Reg::assignToConstants() const {
    for (auto& v : hapticTuningValues()) *v.constant = this->*v.field;
}

void Reg::assignFromConstants() {
    for (auto& v : hapticTuningValues()) this->*v.field = *v.constant;
}

HapticStorage& HapticStorage::getInstance() {
    if (!instance) {
        instance = std::make_unique<HapticStorage>();
        instance->initializeDefaultHaptics();
    }
    return *instance;
}

// Runs each time the storage is made, so changes saved to tunings 0 to 7 last until the next
// creation, while those under other numbers stay.
void HapticStorage::initializeDefaultHaptics() {
    registerValues(0, 0.212f, 0.215f, 0.246f, 0.197f, 0.006f, 0.087f);
    registerValues(1, 0.227f, 0.417f, 0.218f, 0.193f, 0.016f, 0.08f);
    registerValues(2, 0.246f, 0.206f, 0.193f, 0.192f, 0.011f, 0.1f);
    registerValues(3, 0.504f, 0.005f, 0, 0.391f, 0.015f, 0.108f);
    registerValues(4, 0.268f, 0.281f, 0.255f, 0.24f, 0.008f, 0.039f);
    registerValues(5, 0.52f, 0.255f, 0.169f, 0.184f, 0.04f, 0.08f);
    registerValues(6, 0.4f, 0.279f, 0.342f, 0.327f, 0.018f, 0.084f);
    registerValues(7, 0.333f, 0.27f, 0.32f, 0.16f, 0.007f, 0.022f);
}

HapticStorage::Registration& HapticStorage::registerValues(int i, float intensity, float sharpness,
                                                           float intensityRange, float sharpnessRange,
                                                           float progressDelta, float progressBacklog) {
    Registration& r = getRegistrationByIndex(i);
    const float given[] = {intensity, sharpness, intensityRange, sharpnessRange, progressDelta, progressBacklog};
    // The given values follow the table's order: for tuning 3 the third number, 0, goes to
    // hapticIntensityRangeScale.
    for (size_t k = 0; k < std::size(given); ++k) r.*hapticTuningValues()[k].field = given[k];
    r.save();
    return r;
}

HapticStorage::Registration& HapticStorage::getRegistrationByIndex(int i) {
    for (auto it = registrations.rbegin(); it != registrations.rend(); ++it)
        if ((*it)->index == i) return **it;
    // Even a plain lookup adds an entry, so stepping through unused numbers grows the list and can
    // raise getMaxIndex. The new fields stay zero until load reads the store.
    auto& r = registrations.emplace_back(std::make_unique<Registration>());
    r->index = i;
    return *r;
}

// Takes negative numbers as well, and the constants change at once.
void HapticStorage::setIndex(int i) {
    index = i;
    loadHapticValues();
}

int HapticStorage::getMaxIndex() const {
    if (registrations.empty()) return -1;
    // Starts from a real entry rather than 0, so a list of negative numbers gives its true
    // maximum.
    int best = registrations.front()->index;
    for (auto& r : registrations) best = std::max(best, r->index);
    return best;
}

void HapticStorage::loadHapticValues() {
    Registration& r = getRegistrationByIndex(index);
    // Reads the store each time, so values set in the registration but not saved are dropped.
    r.load();
    r.assignToConstants();
    loaded = true;
}

void HapticStorage::saveHapticValues() {
    Registration& r = getRegistrationByIndex(index);
    // Takes whatever the constants hold now, so a save before any load would store their reset
    // values under the current number.
    r.assignFromConstants();
    r.save();
}

}  // namespace zel::game
