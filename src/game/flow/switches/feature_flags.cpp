/*
 * Holds the game's switches in memory, moves them to and from the preferences, and lets remote
 * experiments override them. Creation publishes the instance and loads the stored values; the
 * first frame then starts a routine that waits for the remote services and applies the experiments
 * that answer. Loading, saving and the type description share one table, so they cannot drift
 * apart. The hour clock at the end reads its switch through the same instance.
 */
#include "game/flow/switches/feature_flags.hpp"

#include "engine/core/log.hpp"
#include "engine/preferences/preferences.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/object.hpp"
#include "game/common/persistence/persistence_utils.hpp"
#include "game/flow/switches/decimal_text.hpp"
#include "platform/platform.hpp"

namespace zel::game {
namespace {

// Each row of the list becomes a key, a field name and a member pointer, for example {"abMusic",
// "music", &FeatureFlags::music}. A field's type must be bool, int or float, the alternatives of
// the variant.
constexpr PersistedSwitch kSwitches[] = {
#define ZEL_SWITCH_ROW(constant, key, type, field, fallback) {key, #field, &FeatureFlags::field},
    ZEL_PERSISTED_SWITCHES(ZEL_SWITCH_ROW)
#undef ZEL_SWITCH_ROW
};

constexpr float kReadinessWait = 3;  ///< Seconds between readiness checks.
// Retries come on top of the first check, so there are six checks in all.
constexpr int kReadinessRetries = 5;

}  // namespace

void FeatureFlags::describe(TypeBuilder<FeatureFlags>& type) {
    // Persisted fields are described under their field name, not their preference key. The visit
    // unpacks the variant, so that field() receives a typed member pointer.
    for (const PersistedSwitch& s : kSwitches) std::visit([&](auto member) { type.field(s.field, member); }, s.member);
    type.field("debugLoggingEnabled", &FeatureFlags::debugLoggingEnabled)
        .field("useGreenCircleHints", &FeatureFlags::useGreenCircleHints)
        .field("useFlatColorGreenCircleHints", &FeatureFlags::useFlatColorGreenCircleHints)
        .field("useThickerCircleHints", &FeatureFlags::useThickerCircleHints)
        .field("useMockAds", &FeatureFlags::useMockAds)
        .field("vibrationEnabled", &FeatureFlags::vibrationEnabled)
        .field("showDebugLevelNavigationButtons", &FeatureFlags::showDebugLevelNavigationButtons)
        .field("easierGame", &FeatureFlags::easierGame)
        .field("testHapticsForLowEndDevices", &FeatureFlags::testHapticsForLowEndDevices)
        .field("currentAppVersion", &FeatureFlags::currentAppVersion)
        .field("isTestActive", &FeatureFlags::isTestActive)
        .field("activeTestKey", &FeatureFlags::activeTestKey)
        .field("activeTestValue", &FeatureFlags::activeTestValue)
        .field("sceneObjectsToEnableOnInitialization", &FeatureFlags::sceneObjectsToEnableOnInitialization)
        .operation("saveState", &FeatureFlags::saveState)
        .operation("acknowledgeFirstLaunch", &FeatureFlags::acknowledgeFirstLaunch)
        .operation("setCareCenterAbTestValue", &FeatureFlags::setCareCenterAbTestValue)
        .operation("setOstrelAbTestValue", &FeatureFlags::setOstrelAbTestValue)
        .operation("setRandomizeLevelsAtEndAbTestValue", &FeatureFlags::setRandomizeLevelsAtEndAbTestValue)
        .operation("setRandomizeLevelsAtStartAbTestValue", &FeatureFlags::setRandomizeLevelsAtStartAbTestValue)
        .operation("setInterstitialTuningAbTestValue", &FeatureFlags::setInterstitialTuningAbTestValue)
        .operation("setRvTuningAbTestValue", &FeatureFlags::setRvTuningAbTestValue)
        .operation("setLessFrictionAbTestValue", &FeatureFlags::setLessFrictionAbTestValue)
        .operation("setNoTouchInterstitialsAbTestValue", &FeatureFlags::setNoTouchInterstitialsAbTestValue)
        .operation("setMultiplierAbTestValue", &FeatureFlags::setMultiplierAbTestValue)
        .operation("setNotifsAbTestValue", &FeatureFlags::setNotifsAbTestValue)
        .operation("setMonstersAbTestValue", &FeatureFlags::setMonstersAbTestValue)
        .operation("setToonAbTestValue", &FeatureFlags::setToonAbTestValue)
        .operation("setProgressionAbTestValue", &FeatureFlags::setProgressionAbTestValue);
}

std::span<const PersistedSwitch> FeatureFlags::persistedSwitches() { return kSwitches; }

void FeatureFlags::onCreate() {
    Instance = this;
    loadState();
}

void FeatureFlags::onFirstFrame() { start(doMonitorAnalyticsReadiness()); }

void FeatureFlags::loadState() {
    // A fresh install records the version it first ran and counts as a first launch.
    originalAppVersion = currentAppVersion;
    // Set before the loop because the current value serves as the read's default: a stored false
    // replaces this, and a missing entry leaves it true.
    firstLaunch = true;
    for (const PersistedSwitch& s : kSwitches) {
        std::visit(
            [&](auto member) {
                // A reference, so the read lands in the field itself; that is also why the type
                // needs decay_t before it is compared.
                auto& value = this->*member;
                using V = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<V, bool>)
                    value = PersistenceUtils::getBool(s.key, value);
                else if constexpr (std::is_same_v<V, int>)
                    value = Preferences::getInt(s.key, value);
                else
                    value = Preferences::getFloat(s.key, value);
            },
            s.member);
    }
    // These assignments follow the loop and so override what was stored: a saved notificationDays
    // of 5 still ends up as 2. Moved above the loop, they would be mere defaults. A later change
    // to one of them lasts until the next load.
    easierGame = true;
    dynamicDifficulty = true;
    showGemButton = true;
    notifications = true;
    showHomeDeco = true;
    notificationDays = 2;
}

void FeatureFlags::saveState() {
    for (const PersistedSwitch& s : kSwitches) {
        std::visit(
            [&](auto member) {
                // A copy is enough for writing. The branches must pair with those in loadState, so
                // that each type is read back through the same helper that wrote it.
                auto value = this->*member;
                using V = decltype(value);
                if constexpr (std::is_same_v<V, bool>)
                    PersistenceUtils::setBool(s.key, value);
                else if constexpr (std::is_same_v<V, int>)
                    Preferences::setInt(s.key, value);
                else
                    Preferences::setFloat(s.key, value);
            },
            s.member);
    }
    Preferences::save();
}

// Until this has run, each load yields firstLaunch as true, either from the default or from a
// stored true.
void FeatureFlags::acknowledgeFirstLaunch() {
    firstLaunch = false;
    saveState();
}

bool FeatureFlags::getPersistedBool(const std::string& key, bool defaultValue) {
    return PersistenceUtils::getPersistedBool(key, defaultValue);
}

void FeatureFlags::setPersistedBool(const std::string& key, bool value) {
    PersistenceUtils::setPersistedBool(key, value);
}

int FeatureFlags::getValueAsInt(const std::string& value) {
    // The length is tested first, so "12" is refused instead of being read as 1.
    if (value.size() == 1 && value[0] >= '1' && value[0] <= '7') return value[0] - '0';
    return -1;
}

int FeatureFlags::GetConfigValue(const std::string& key) {
    auto& platform = platform::Platform::current();
    int v = platform.publisher().remoteInt(key, -1);
    // The publisher's answer wins; the analytics value is asked only on -1, under a key such as
    // "CareCenterQv". Variant 0 can therefore come only from the publisher, as the text fallback
    // starts at 1.
    if (v == -1) {
        try {
            v = getValueAsInt(platform.analytics().remoteValue(key + ANALYTICS_FALLBACK_SUFFIX, ""));
        } catch (const std::exception& e) {
            // A failed lookup counts as no variant, and the active test fields keep their earlier
            // contents.
            logError("{}", e.what());
            return -1;
        }
    }
    // Zero is a real variant. Each answer replaces the previous one: if CareCenter gives 2 and
    // then Ostrel gives 1, the fields hold "Ostrel" and 1.
    if (v >= 0) {
        activeTestKey = key;
        isTestActive = true;
        activeTestValue = v;
    }
    return v;
}

Routine FeatureFlags::doMonitorAnalyticsReadiness() {
    logInfo("Initializing feature flags...");
    int attempts = 0;
    bool ready = false;
    while (true) {
        auto& platform = platform::Platform::current();
        if (platform.publisher().isReady() && platform.analytics().remoteValuesReady()) {
            ready = true;
            break;
        }
        co_await seconds(kReadinessWait);
        // Checks fall at 0, 3, 6, 9, 12 and 15 seconds of waiting; the sixth wait raises attempts
        // to 6, which ends the loop with ready still false.
        if (++attempts > kReadinessRetries) break;
    }
    // Without the remote services the loaded values simply stay in force, and the steps after this
    // block run all the same.
    if (ready) {
        isTestActive = false;
        // A negative result skips the applier, so a variant saved by an earlier run is kept and
        // not reset.
        if (int v = GetConfigValue(CARE_CENTER_EXPERIMENT); v >= 0) setCareCenterAbTestValue(v);
        if (int v = GetConfigValue(OSTREL_EXPERIMENT); v >= 0) setOstrelAbTestValue(v);
        if (int v = GetConfigValue(RANDOMIZE_LEVELS_END_EXPERIMENT); v >= 0) setRandomizeLevelsAtEndAbTestValue(v);
    }
    platform::Platform::current().analytics().setCustomDimension(3, decimalText(originalAppVersion));
    logInfo("Done initializing feature flags...");
    // The loop walks a copy, so a script that changes the list while being activated cannot
    // invalidate the iteration. Empty references are skipped.
    auto objects = sceneObjectsToEnableOnInitialization;
    for (auto& o : objects)
        if (o) o->setActive(true);
}

Routine FeatureFlags::doInitializeHaptics() { co_await nextFrame(); }

void FeatureFlags::reportVariant(int dimension, char letter) {
    platform::Platform::current().analytics().setCustomDimension(dimension, std::string(1, letter));
}

// Saving writes the whole table, so switches changed elsewhere and not yet saved are stored as
// well.
void FeatureFlags::finishApplier(const char* name, int value) {
    saveState();
    logInfo("{}: {}", name, value);
}

// The hour clock of the common floor reads the switch that lets a tester see hours pass in minutes.
double TimeUtils::getEpochHours() {
    double seconds = Clock::localNow() - secondsAtDate(2001, 1, 1);
    // The clock may be asked before any FeatureFlags exists; it then counts real hours.
    auto* flags = FeatureFlags::Instance.get();
    // With 7200 seconds elapsed this gives 2, or 120 under emulation. The whole count since 2001
    // is scaled, so hours taken before and after flipping the switch are not comparable.
    return flags && flags->emulateDelaySinceLaunch ? seconds / 60 : seconds / 3600;
}

}  // namespace zel::game
