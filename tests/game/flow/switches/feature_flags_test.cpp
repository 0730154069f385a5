/*
 * Spawns FeatureFlags into a test world and checks where a switch gets its value: the scene's
 * fields, the stored preferences, or an experiment value delivered by the publisher or analytics
 * service. Services are configured before the component is spawned, and results are read back from
 * the component, Preferences, the analytics dimensions and the log. Some tests spawn a second
 * component in the same world, which then loads what the first one saved. The final test exercises
 * decimalText by itself, without a world.
 */
#include "game/flow/switches/feature_flags.hpp"

#include "engine/preferences/preferences.hpp"
#include "game/flow/switches/decimal_text.hpp"
#include "platform/local/local_services.hpp"
#include "support/world_test.hpp"

#include <set>

namespace zel::game {
namespace {

class Switches : public zel::testing::WorldTest {
protected:
    Switches() { Preferences::install(nullptr); }
    // Call this before flags(), so that the component finds its services configured and the
    // publisher already initialised.
    platform::Platform& services(platform::Settings settings = {}) {
        auto& p = platform::Platform::of(world);
        p.configure(std::move(settings), {});
        p.publisher().initialize();  // as the boot scene does
        return p;
    }
    // The text is pasted in as a YAML flow mapping, so callers must include the braces. The
    // inactive child Hidden lets a test name an object that initialisation should switch on.
    FeatureFlags& flags(std::string_view fields = "{}") {
        Object& o = spawn("name: Flags\ncomponents: [{FeatureFlags: " + std::string(fields) +
                          "}]\nchildren: [{name: Hidden, active: false}]");
        return *o.getComponent<FeatureFlags>();
    }
    std::string dimension(int slot) { return platform::Platform::of(world).localAnalytics().dimension(slot); }
};

TEST_F(Switches, OneTableOfUniqueKeysDrivesLoadAndSave) {
    auto table = FeatureFlags::persistedSwitches();
    // The count appears three times on purpose: a repeated key or field name would collapse in its
    // set and leave 72 there while the table still holds 73 rows.
    ASSERT_EQ(table.size(), 73u);
    std::set<std::string> keys, fields;
    for (auto& s : table) keys.insert(s.key), fields.insert(s.field);
    EXPECT_EQ(keys.size(), 73u);
    EXPECT_EQ(fields.size(), 73u);
    EXPECT_STREQ(table.front().key, FeatureFlags::AB_LEVEL_ORDER_CONFIG_KEY);
    EXPECT_STREQ(table.back().key, "vtAppFirstLaunch");
    // Fields are found by name through the type description, so renaming a field without changing
    // its table row fails here.
    for (auto& s : table) EXPECT_NE(Types::get<FeatureFlags>().findField(s.field), nullptr) << s.field;

    services();
    FeatureFlags& f = flags("{music: true, levelsOn: 4}");
    // Together with the two scene fields, these cover the three kinds of stored value: a bool kept
    // as int 1, plain ints and a float.
    f.adDelayWhenNoTouch = 7.5f;
    f.endGameRandomizationSeed = 2;
    f.saveState();
    for (auto& s : table) EXPECT_TRUE(Preferences::hasKey(s.key)) << s.key;
    EXPECT_EQ(Preferences::getInt("abMusic"), 1);
    EXPECT_EQ(Preferences::getInt("abLevelsOn"), 4);
    EXPECT_FLOAT_EQ(Preferences::getFloat("abAdDelayWhenNoTouch"), 7.5f);
    EXPECT_EQ(Preferences::getInt("abEndGameRandomizationSeed"), 2);
}

TEST_F(Switches, StoredValuesWinAndTheSceneValueIsOnlyTheDefault) {
    services();
    Preferences::setInt("abMusic", 2);                       // only 1 reads as true
    Preferences::setInt("abDynamicDifficultyConfigKey", 0);  // forced on whatever is stored
    Preferences::setInt("abNotifs2Days", 5);                 // forced to 2
    Preferences::setInt("abLevelsOn", 3);
    // The preferences must be written before this spawn. No frame runs before the checks, so
    // loading has to happen while the component is being created.
    FeatureFlags& f = flags("{music: true, voiceOver: true, levelsOn: 9}");
    EXPECT_EQ(FeatureFlags::Instance.get(), &f);
    EXPECT_FALSE(f.music);
    EXPECT_TRUE(f.voiceOver);  // no stored key: the scene's value stays
    // The scene says 9 and the store says 3, so 3 wins.
    EXPECT_EQ(f.levelsOn, 3);
    EXPECT_TRUE(f.dynamicDifficulty);
    EXPECT_EQ(f.notificationDays, 2);
    // Neither the scene nor the store mentions these four, yet they must be true after loading.
    EXPECT_TRUE(f.easierGame && f.showGemButton && f.notifications && f.showHomeDeco);
}

TEST_F(Switches, AFirstLaunchRecordsTheVersionItFirstRan) {
    services();
    FeatureFlags& first = flags("{currentAppVersion: 2.1}");
    EXPECT_TRUE(first.firstLaunch);
    EXPECT_FLOAT_EQ(first.originalAppVersion, 2.1f);
    first.acknowledgeFirstLaunch();
    // The fallback of 1 makes a missing key fail the check; only a stored 0 passes.
    EXPECT_EQ(Preferences::getInt("vtAppFirstLaunch", 1), 0);

    // A second launch of a newer version. The stored 0 overrides the scene's firstLaunch, and the
    // recorded 2.1 is not replaced by 2.5.
    FeatureFlags& later = flags("{currentAppVersion: 2.5, firstLaunch: true}");
    EXPECT_FALSE(later.firstLaunch);
    EXPECT_FLOAT_EQ(later.originalAppVersion, 2.1f);
}

TEST_F(Switches, RemoteExperimentsFromEitherServiceChangeSwitchesAndDimensions) {
    std::vector<std::string> faults;
    // CareCenter comes from the publisher as a number, while Ostrel is -1 there and gets its
    // variant from the analytics service's text "3" under the key OstrelQv.
    services(platform::parseSettings(R"(
publisher:
  remoteValues: {CareCenter: 2, Ostrel: -1}
analytics:
  remoteValues: {OstrelQv: "3", RandomizeLevelsEndQv: "0"}
)",
                                     "settings.yaml", faults));
    ASSERT_TRUE(faults.empty());
    FeatureFlags& f = flags("{currentAppVersion: 2.2, sceneObjectsToEnableOnInitialization: [/Hidden]}");
    step();
    EXPECT_TRUE(f.careCenter && f.careCenterLater);
    EXPECT_EQ(f.ostrelOnRvSeconds, 5);
    EXPECT_EQ(f.ostrelSeconds, 0);
    EXPECT_EQ(f.endGameRandomizationSeed, -1);  // "0" is no variant
    EXPECT_EQ(Preferences::getInt("abCareCenterLater"), 1);
    EXPECT_EQ(Preferences::getInt("abOstrelOnRvSeconds"), 5);
    // Letters count from A for variant 0, so variant 2 reads C here and variant 3 reads D in the
    // next slot.
    EXPECT_EQ(dimension(1), "C");
    EXPECT_EQ(dimension(2), "D");
    EXPECT_EQ(dimension(3), "2.2");
    EXPECT_TRUE(f.isTestActive);
    // Both experiments are running, but the active test names Ostrel, under its key without the Qv
    // ending.
    EXPECT_EQ(f.activeTestKey, "Ostrel");
    EXPECT_EQ(f.activeTestValue, 3);
    EXPECT_TRUE(f.object().find("Hidden")->activeSelf());
    EXPECT_TRUE(log.contains("setCareCenterAbTestValue: 2"));
    EXPECT_TRUE(log.contains("Done initializing feature flags..."));
}

TEST_F(Switches, ServicesThatNeverBecomeReadyAreGivenEighteenSeconds) {
    platform::Settings s;
    s.publisher.readySeconds = -1;
    s.publisher.remoteValues = {{"CareCenter", 1}};
    services(s);
    FeatureFlags& f = flags("{currentAppVersion: 3, sceneObjectsToEnableOnInitialization: [/Hidden]}");
    Object& hidden = *f.object().find("Hidden");
    // At 60 frames a second this is 17 seconds, and the next step reaches 19. The two checks
    // bracket the eighteen-second limit without depending on the exact frame.
    step(60 * 17);
    EXPECT_FALSE(hidden.activeSelf());
    step(60 * 2);
    EXPECT_TRUE(hidden.activeSelf());
    // The configured variant 1 is not applied after the wait, so its dimension stays empty. The
    // version dimension is still set, with 3 written without a decimal point.
    EXPECT_FALSE(f.careCenter);
    EXPECT_EQ(dimension(1), "");
    EXPECT_EQ(dimension(3), "3");
}

TEST_F(Switches, AppliersSetOnlyTheirVariantsSwitchesAndAlwaysSave) {
    services();
    struct Case {
        void (FeatureFlags::*applier)(int);
        int variant;
        // The slot belongs to the variant as much as to the experiment: multiplier variant 5
        // reports in slot 2 and variant 4 in slot 1.
        int dimensionSlot;
        // The letter is not simply computed from the variant: 7 gives H for the care centre but G
        // for less friction, where 6 gives none.
        const char* letter;  ///< Empty: no dimension set.
        bool FeatureFlags::*changed;
        const char* logLine;
    } cases[] = {
        {&FeatureFlags::setCareCenterAbTestValue, 7, 1, "H", &FeatureFlags::noAdAfterRv, "setCareCenterAbTestValue: 7"},
        {&FeatureFlags::setLessFrictionAbTestValue, 7, 2, "G", &FeatureFlags::wifiRequired, nullptr},
        {&FeatureFlags::setLessFrictionAbTestValue, 6, 2, "", nullptr, "setLessFrictionAbTestValue: 6"},
        {&FeatureFlags::setNoTouchInterstitialsAbTestValue, 8, 1, "H", &FeatureFlags::doNotShowGemButton, nullptr},
        {&FeatureFlags::setMultiplierAbTestValue, 5, 2, "F", &FeatureFlags::notifications, nullptr},
        {&FeatureFlags::setMultiplierAbTestValue, 4, 1, "E", &FeatureFlags::allowAdDuringFirstStoryLevel, nullptr},
        {&FeatureFlags::setToonAbTestValue, 0, 2, "A", nullptr, nullptr},
        {&FeatureFlags::setMonstersAbTestValue, 9, 1, "", nullptr, "setMonstersAbTestValue: 9"},
    };
    for (auto& c : cases) {
        FeatureFlags& f = flags();
        // Notifications start out true, so they are turned off first; otherwise the multiplier row
        // for variant 5 would pass without its applier doing anything.
        f.notifications = false;
        // Configuring again clears the dimensions. The third row expects slot 2 to be empty right
        // after the second row set it to G.
        platform::Platform::of(world).configure({}, {});
        // Deleting after the spawn and before the applier means that a key found below can only
        // come from the applier's own save.
        Preferences::deleteAll();
        (f.*c.applier)(c.variant);
        EXPECT_EQ(dimension(c.dimensionSlot), c.letter) << c.variant;
        if (c.changed) {
            EXPECT_TRUE(f.*c.changed) << c.variant;
        }
        EXPECT_TRUE(Preferences::hasKey("abMusic")) << "saved";
        if (c.logLine) {
            EXPECT_TRUE(log.contains(c.logLine)) << c.logLine;
        }
    }
}

TEST_F(Switches, AVariantKeepsWhatAnEarlierRunStored) {
    services();
    FeatureFlags& f = flags();
    f.setCareCenterAbTestValue(2);
    // Variant 5 of this experiment clears both care centre switches, so the next call starts from
    // a known state.
    f.setOstrelAbTestValue(5);  // turns them off again
    EXPECT_FALSE(f.careCenter || f.careCenterLater);
    f.setCareCenterAbTestValue(1);
    // The new component loads what variant 1 saved. Variant 4 then adds its own switch and leaves
    // careCenter as loaded.
    FeatureFlags& next = flags();
    EXPECT_TRUE(next.careCenter);
    EXPECT_FALSE(next.careCenterLater);
    next.setCareCenterAbTestValue(4);  // names only adBeforeWin
    EXPECT_TRUE(next.careCenter && next.adBeforeWin);
}

TEST_F(Switches, OnlyOneToSevenAreVariantsOfTheAnalyticsService) {
    // The whole text has to be a single digit from 1 to 7: "12" gives -1 rather than being read by
    // its first character.
    std::pair<const char*, int> cases[] = {{"1", 1}, {"7", 7}, {"0", -1}, {"8", -1}, {"", -1}, {"12", -1}, {"x", -1}};
    for (auto& [text, expected] : cases) EXPECT_EQ(FeatureFlags::getValueAsInt(text), expected) << text;
}

TEST(DecimalText, SevenSignificantDigitsAndNoExponent) {
    // Float literals widen to double, so 2.2f arrives as about 2.20000005 and seven digits bring
    // back "2.2". Leading zeros are not significant digits: 0.000012345678 keeps 1234568 after
    // them. Negative zero loses its sign.
    std::pair<double, const char*> cases[] = {
        {2.2f, "2.2"},
        {7.f, "7"},
        {2.0, "2"},
        {0.1f, "0.1"},
        {-1.5f, "-1.5"},
        {123456789, "123456800"},
        {1e20f, "100000000000000000000"},
        {0.000012345678, "0.00001234568"},
        {0, "0"},
        {-0.0, "0"},
        {1.0 / 3, "0.3333333"},
    };
    for (auto& [value, text] : cases) EXPECT_EQ(decimalText(value), text) << value;
}

}  // namespace
}  // namespace zel::game
