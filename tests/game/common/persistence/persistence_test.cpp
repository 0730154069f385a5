/*
 * Checks how flags, vectors, times and sampling decisions are stored under preference keys, and
 * how scene components act on them. Some calls leave the store dirty for a later save and others
 * save at once, so the tests look at the dirty state as well as the values. The wall clock is set
 * by hand to make times exact. Component tests spawn inactive targets and see which ones the
 * component switches on when it is enabled.
 */
#include "game/common/persistence/persistence_utils.hpp"

#include "engine/preferences/preferences.hpp"
#include "engine/scene/clock.hpp"
#include "game/common/persistence/persisted_flags.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "support/world_test.hpp"

namespace zel::game {
namespace {

class Persistence : public zel::testing::WorldTest {
protected:
    Persistence() { Preferences::install(nullptr); }
};

constexpr double k2020 = 1577836800;  // 2020-01-01 00:00 UTC, in seconds since 1970

TEST_F(Persistence, FlagsAreOneAndVectorsFallBackPerComponent) {
    Preferences::setInt("two", 2);
    Preferences::setInt("one", 1);
    // A stored value wins over the default, and 2 does not count as true although it is not zero.
    EXPECT_FALSE(PersistenceUtils::getBool("two", true));
    EXPECT_TRUE(PersistenceUtils::getBool("one", false));
    EXPECT_TRUE(PersistenceUtils::getBool("missing", true));
    PersistenceUtils::setBool("flag", true);
    EXPECT_EQ(Preferences::getInt("flag"), 1);
    EXPECT_TRUE(Preferences::store().dirty());  // written, not saved

    // A vector is kept as three keys with the endings .x, .y and .z. Just x is stored here, so y
    // and z come from the default.
    Preferences::setFloat("spot.x", 4);
    Vec3 v = PersistenceUtils::getVector3("spot", {1, 2, 3});
    EXPECT_EQ(v, Vec3(4, 2, 3));
    PersistenceUtils::setVector3("spot", {5, 6, 7});
    EXPECT_FLOAT_EQ(Preferences::getFloat("spot.z"), 7);
}

TEST_F(Persistence, TimestampsCountLocalSecondsSince2020) {
    Clock::setWallClock(k2020 + 1000.75, 3600);  // an hour east of UTC
    // Local time is 1000.75 + 3600 = 4600.75 seconds into 2020. Stored stamps are whole numbers,
    // so the fraction is dropped.
    EXPECT_DOUBLE_EQ(TimeUtils::getEpochSeconds(), 4600.75);
    Preferences::setInt("zero", 0);
    // A stored 0 is returned as it is; the present time stands in for a missing key alone, and
    // reading it does not create the key.
    EXPECT_EQ(PersistenceUtils::getEpochSecondsNow("zero"), 0);
    EXPECT_EQ(PersistenceUtils::getEpochSecondsNow("absent"), 4600);
    EXPECT_FALSE(Preferences::hasKey("absent"));
    EXPECT_EQ(PersistenceUtils::getEpochSeconds("absent"), 0);
    PersistenceUtils::setEpochSecondsNow("stamp");
    EXPECT_EQ(Preferences::getInt("stamp"), 4600);
    EXPECT_FALSE(Preferences::store().dirty());  // this one saves

    EXPECT_TRUE(TimeUtils::isBeforeDay(2020, 1, 2));
    // It is past one in the morning on 1 January, so that day has already begun and no longer lies
    // ahead.
    EXPECT_FALSE(TimeUtils::isBeforeDay(2020, 1, 1));
    EXPECT_FALSE(TimeUtils::isBeforeDay(2019, 12, 31));
    // 2024 is a leap year, so 29 February makes this two days.
    EXPECT_DOUBLE_EQ(TimeUtils::secondsAtDate(2024, 3, 1) - TimeUtils::secondsAtDate(2024, 2, 28), 2 * 86400.0);
    Clock::setWallClock(-1);
}

TEST_F(Persistence, EpochHoursBecomeMinutesWhileTheDelayIsEmulated) {
    double since2001 = 3600.0 * 24 * 7;
    Clock::setWallClock(TimeUtils::secondsAtDate(2001, 1, 1) + since2001);
    EXPECT_DOUBLE_EQ(TimeUtils::getEpochHours(), 24 * 7);
    Preferences::setInt(FeatureFlags::EMULATE_SEASON_DELAY_SINCE_LAUNCH, 1);
    spawn("components: [FeatureFlags]");
    // The same week that gave 168 hours now gives 10080, since a minute counts as an hour.
    EXPECT_DOUBLE_EQ(TimeUtils::getEpochHours(), 60 * 24 * 7);
    Clock::setWallClock(-1);
}

TEST_F(Persistence, ASampledPlayerStaysChosenOrNot) {
    RandomPlayerSampler always("always", 1), never("never", 0);
    EXPECT_TRUE(always.isChosen());
    EXPECT_FALSE(never.isChosen());
    // A refusal is stored too, as 2, so it is not drawn again.
    EXPECT_EQ(Preferences::getInt("never"), 2);
    RandomPlayerSampler half("half", 0.5f);
    bool first = half.isChosen();
    // The new probability would force the opposite answer if the draw were repeated.
    half.probability = first ? 0 : 1;  // the decision is already stored
    for (int i = 0; i < 5; ++i) EXPECT_EQ(half.isChosen(), first);
    never.setChosen(true);
    // A new sampler with the same key takes the stored choice, even at probability 0.
    EXPECT_TRUE(RandomPlayerSampler("never", 0).isChosen());
    EXPECT_FALSE(Preferences::store().dirty());
}

TEST_F(Persistence, ATriggerThatFlipsFiresBothEventsOnItsFirstEnabling) {
    Object& root = spawn(R"(
name: Root
children:
  - name: Trigger
    active: false
    components:
      - PersistedFlagTrigger:
          persistedKey: seen
          flipWhenEnabled: true
          onTrue: {listeners: [{target: /Yes, call: setActive, with: true}]}
          onFalse: {listeners: [{target: /No, call: setActive, with: true}]}
  - {name: Yes, active: false}
  - {name: No, active: false}
)");
    Object& trigger = *root.find("Trigger");
    Object& yes = *root.find("Yes");
    Object& no = *root.find("No");
    // The missing flag reads as false and fires onFalse, then the flip to true fires onTrue and is
    // stored as 1.
    trigger.setActive(true);
    EXPECT_TRUE(no.activeSelf());
    EXPECT_TRUE(yes.activeSelf());
    EXPECT_EQ(Preferences::getInt("seen"), 1);
    // Both targets are switched off again so that the second enabling shows its own effect: the
    // flag is already true, so onTrue fires alone.
    yes.setActive(false);
    no.setActive(false);
    trigger.setActive(false);
    trigger.setActive(true);
    EXPECT_TRUE(yes.activeSelf());
    EXPECT_FALSE(no.activeSelf());
}

TEST_F(Persistence, ASelectorShowsItsFlipOnlyAtTheNextEnabling) {
    Object& root = spawn(R"(
name: Root
children:
  - name: Selector
    active: false
    components: [{PersistedFlagSceneObjectSelector: {persistedKey: tip, flipWhenEnabled: true, onTrue: /Yes, onFalse: /No}}]
  - {name: Yes, active: false}
  - {name: No, active: false}
)");
    Object& selector = *root.find("Selector");
    Object& yes = *root.find("Yes");
    Object& no = *root.find("No");
    selector.setActive(true);
    // The choice is made from the value before the flip, so No shows although 1 is already stored.
    EXPECT_TRUE(no.activeSelf());
    EXPECT_FALSE(yes.activeSelf());
    EXPECT_EQ(Preferences::getInt("tip"), 1);
    selector.setActive(false);
    selector.setActive(true);
    EXPECT_TRUE(yes.activeSelf());
    auto& c = *selector.getComponent<PersistedFlagSceneObjectSelector>();
    c.setValue(false);
    EXPECT_EQ(Preferences::getInt("tip"), 0);
    EXPECT_FALSE(Preferences::store().dirty());
}

TEST_F(Persistence, TransientFlagsLastForTheRunOnly) {
    Object& root = spawn(R"(
name: Root
components:
  - TransientFlagTrigger:
      transientKey: intro
      defaultValue: true
      onFalse: {listeners: [{target: /Done, call: setActive, with: true}]}
children: [{name: Done, active: false}]
)");
    auto& t = *root.getComponent<TransientFlagTrigger>();
    EXPECT_TRUE(t.value());
    // Turns the default true into false, which fires onFalse and activates Done.
    t.toggle();
    EXPECT_TRUE(root.find("Done")->activeSelf());
    // The value is found by key without the component, and the stored false wins over the default
    // given here.
    EXPECT_FALSE(TransientFlagTrigger::getBool("intro", true));
    EXPECT_FALSE(Preferences::hasKey("intro"));
}

}  // namespace
}  // namespace zel::game
