/*
 * Checks which haptic calls reach the device, how finger movement turns into pulses, and how
 * tunings are stored. Tests read the local haptics service, which records what was played in
 * order, so expected lists grow through a test unless the platform is configured again. Movement
 * pulses depend on the loaded tuning, so it is chosen before the level is built.
 */
#include "../../guide/touch/touch_scene.hpp"
#include "engine/preferences/preferences.hpp"
#include "game/common/util/constants.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/services/haptics/haptic_components.hpp"
#include "platform/local/local_services.hpp"
#include "platform/platform.hpp"

namespace zel::game {
namespace {

class Haptics : public testing::TouchScene {
protected:
    const std::vector<platform::LocalHaptics::Pulse>& played() {
        return platform::Platform::current().localHaptics().played();
    }
    std::string kinds() {
        // Indexed by the numeric value of the kind, so the order here must follow the enumeration;
        // a kind added in the middle would shift the names after it.
        static const char* names[] = {"Selection",    "Success",     "Warning",     "Failure",    "LightImpact",
                                      "MediumImpact", "HeavyImpact", "RigidImpact", "SoftImpact", "Pulse"};
        std::string s;
        for (auto& p : played()) s += (s.empty() ? "" : " ") + std::string(names[int(p.kind)]);
        return s;
    }
};

TEST_F(Haptics, NamedMomentsNeedBothSwitchesWhileKindsNeedOnlyTheDevice) {
    auto moments = [] {
        VibrationManager::vibrateGuidePointImpact();
        VibrationManager::vibrateGuidePointBrushedImpact();
        VibrationManager::vibrateMediumImpact();
        VibrationManager::vibrateSuccess();
    };
    moments();
    EXPECT_EQ(kinds(), "LightImpact Selection MediumImpact Success");
    // The game's own switch silences the named moments. TriggerVibration asks for a kind directly
    // and still plays, so the list gains HeavyImpact alone.
    Constants::hapticsEnabled = false;
    moments();
    spawn("components: [{TriggerVibration: {type: HeavyImpact}}]");
    EXPECT_EQ(kinds(), "LightImpact Selection MediumImpact Success HeavyImpact");

    Constants::hapticsEnabled = true;
    Types::get<FeatureFlags>();
    FeatureFlags::Instance = spawn("components: [FeatureFlags]").getComponent<FeatureFlags>();
    FeatureFlags::Instance->vibrationEnabled = false;
    // The constant is on again here, so the feature flag by itself is enough to turn vibration
    // off.
    EXPECT_FALSE(VibrationManager::isVibrationEnabled());

    platform::Settings old = platform::Platform::current().settings();
    platform::Settings settings = old;
    // An OS level of 25 counts as a device without haptics, which stops even a direct kind.
    settings.haptics.osLevel = 25;
    platform::Platform::current().configure(settings, {});
    EXPECT_FALSE(VibrationManager::isHapticsSupported());
    VibrationManager::vibrate(HapticKind::Warning);
    // Configuring the platform also started a new record: the five pulses from before are no
    // longer in it.
    EXPECT_TRUE(played().empty());
}

TEST_F(Haptics, TheGuidePointImpactComponentFiresOnceUnlessToldOtherwise) {
    for (bool once : {true, false}) {
        Object& o = spawn(once ? "components: [VibrateGuidePointImpact]"
                               : "components: [{VibrateGuidePointImpact: {fireOnce: false}}]");
        // Spawning enables the component once and the loop enables it twice more. That gives one
        // impact with fireOnce and three without, four in all.
        for (int i = 0; i < 2; ++i) o.setActive(false), o.setActive(true);
    }
    EXPECT_EQ(kinds(), "LightImpact LightImpact LightImpact LightImpact");
}

/// A drag of `pixels` to the right each frame, with built-in tuning 0 loaded.
class MovementPulse : public Haptics {
protected:
    // Frame i puts the finger at 100 + pixels * i. The release repeats the last position, so it
    // adds no distance and a drag of three frames has three movements.
    void drag(float pixels, int frames) {
        press({100, 480});
        for (int i = 1; i <= frames; ++i) move({100 + pixels * float(i), 480});
        release({100 + pixels * float(frames), 480});
    }
    void levelWith(const std::string& buzz) {
        // The tuning goes first, so that its scales are in the constants when the pulses are
        // computed.
        HapticStorage::getInstance().setIndex(0);
        level("  - {name: Buzz, components: [" + buzz + "]}\n");
        step();
    }
};

TEST_F(MovementPulse, AFastDragPulsesAtFullStrengthAndASlowOneNotAtAll) {
    levelWith("HapticBasedOnMovementVelocity");
    // Four pixels a frame stay below the minimum distance, so nothing is played and the next drag
    // counts from zero.
    drag(4, 3);
    EXPECT_TRUE(played().empty());
    drag(30, 3);
    ASSERT_EQ(played().size(), 3u);
    // Full strength is (1 + range) * scale, here 1.246 * 0.212, about 0.264. The sharpness works
    // the same way with its own pair.
    EXPECT_NEAR(played()[0].intensity, (1 + 0.246f) * 0.212f, 1e-5f);
    EXPECT_NEAR(played()[0].sharpness, (1 + 0.197f) * 0.215f, 1e-5f);
}

TEST_F(MovementPulse, EqualBoundsCountAsFullStrengthAndNoLevelMeansNoReader) {
    // With equal bounds the span between them is zero, and scaling by it would divide by zero; the
    // movement must count as full strength instead.
    levelWith("{HapticBasedOnMovementVelocity: {minDistance: 0.1, maxDistance: 0.1}}");
    drag(30, 1);
    ASSERT_EQ(played().size(), 1u);
    EXPECT_NEAR(played()[0].intensity, (1 + 0.246f) * 0.212f, 1e-5f);

    spawn("name: Loose\ncomponents: [InputManager, HapticBasedOnMovementVelocity]");
    drag(30, 2);  // the level's pulse plays; the loose one has joined nothing
    // One pulse from before plus two from this drag. A loose component that also read the finger
    // would have made it five.
    EXPECT_EQ(played().size(), 3u);
    EXPECT_EQ(errors(), 0);
}

TEST_F(Haptics, TuningsAreStoredUnderNumberedKeysAndRestoredAtEachStart) {
    HapticStorage& storage = HapticStorage::getInstance();
    EXPECT_EQ(storage.getMaxIndex(), 7);
    // Kept as a reference while 32 more entries are added below. The list must not move its
    // elements, or this reference would dangle.
    HapticStorage::Registration& two = storage.getRegistrationByIndex(2);
    for (int i = 8; i < 40; ++i) storage.getRegistrationByIndex(i);  // the list grows; handed-out ones stay put
    EXPECT_FLOAT_EQ(two.hapticIntensityScale, 0.246f);
    // Nothing has been saved yet, so the built-in tunings reach the preferences as soon as the
    // storage is created.
    EXPECT_FLOAT_EQ(Preferences::getFloat("HaptichapticSharpnessScale3"), 0.005f);

    storage.setIndex(2);
    // Selecting a tuning loads it into the constants, and saving writes the constants back under
    // the selected index, hence the key ending in 2.
    HapticsConstants::hapticIntensityScale = 0.9f;
    storage.saveHapticValues();
    EXPECT_FLOAT_EQ(Preferences::getFloat("HaptichapticIntensityScale2"), 0.9f);
    HapticStorage::reset();  // a new launch writes the built-in tunings again
    HapticStorage::getInstance().setIndex(2);
    // The saved 0.9 does not survive the restart, because the built-in 0.246 is written over it.
    EXPECT_FLOAT_EQ(HapticsConstants::hapticIntensityScale, 0.246f);

    // -1 is accepted as an index and has keys of its own ending in "-1"; selecting it loads the
    // constants from them.
    HapticStorage::getInstance().setIndex(-1);
    EXPECT_EQ(HapticStorage::getInstance().getRegistrationByIndex(-1).key("hapticMaxProgressBacklog"),
              "HaptichapticMaxProgressBacklog-1");
    EXPECT_EQ(HapticsConstants::hapticMaxProgressBacklog, Preferences::getFloat("HaptichapticMaxProgressBacklog-1"));
}

}  // namespace
}  // namespace zel::game
