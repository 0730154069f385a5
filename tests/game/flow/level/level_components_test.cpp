/*
 * Checks components that act around a level: the time scale boost, reparenting to the level root,
 * the level label, the heart and smiley swap, and scene loading behind a bar. Most tests spawn a
 * component from YAML, step frames and read the effect from the object or the clock. The clock's
 * time scale and the ad manager instance are static state shared by the tests, so the fixture
 * resets them. Two enabled boost controllers would write the same clock, which is why one is
 * disabled before the next takes over.
 */
#include "game/flow/level/level_components.hpp"

#include "engine/localization/localization.hpp"
#include "engine/render/effects.hpp"
#include "engine/render/material.hpp"
#include "engine/scene/clock.hpp"
#include "game/flow/screens/screens_fixture.hpp"
#include "game/flow/screens/start_screens.hpp"
#include "game/services/ads/ad_manager.hpp"

namespace zel::game {
namespace {

class LevelComponents : public ScreensTest {
protected:
    LevelComponents() { TavrolinAdManager::Instance = nullptr; }
    // Tests here leave the clock stopped or boosted and the instance pointing at an object of
    // their own world; neither may reach the next test.
    ~LevelComponents() override {
        TavrolinAdManager::Instance = nullptr;
        Clock::setTimeScale(1);
    }
    // The fields string is placed in the YAML as it stands, so it must be a complete flow map,
    // with {} for the defaults.
    TimeScaleController& controller(const std::string& fields) {
        return *spawn("name: Boost\ncomponents: [{TimeScaleController: " + fields + "}]")
                    .getComponent<TimeScaleController>();
    }
    /// An ad manager whose interstitial holds the time scale at 0, as an open ad does.
    void adHoldsTheTimeScale() {
        // The object is spawned inactive, and the link to the ad and the static instance are set
        // by hand below.
        Object& o = spawn("name: Ads\nactive: false\ncomponents: [TavrolinAdManager, TavrolinInterstitialAd]");
        auto& ads = *o.getComponent<TavrolinAdManager>();
        ads.interstitialAd = o.getComponent<TavrolinInterstitialAd>();
        ads.interstitialAd->holdsTimeScale = true;
        TavrolinAdManager::Instance = &ads;
        Clock::setTimeScale(0);
    }
};

TEST_F(LevelComponents, ABoostIsCappedAndDecaysByFramesOrBySeconds) {
    auto& frames = controller("{}");
    frames.addTimeScale(5);
    // 1 + 5 is cut to the maximum of 2.
    EXPECT_EQ(frames.timeScale, 2);
    step();
    EXPECT_FLOAT_EQ(Clock::timeScale(), 1.5f);  // half a unit per frame at 60 frames per second
    step();
    EXPECT_FLOAT_EQ(Clock::timeScale(), 1);
    frames.setEnabled(false);

    auto& timed = controller("{fixCooldownDuration: true}");
    timed.addTimeScale(5);
    step(30);  // half a unit per second of game time, which runs faster while boosted
    EXPECT_GT(Clock::timeScale(), 1.4f);
    // Thirty frames are half a second. Decay on unscaled time would leave exactly 1.75; since game
    // time runs faster during the boost, the value must be lower, at about 1.56.
    EXPECT_LT(Clock::timeScale(), 1.75f);
    step(90);
    // Another second and a half would take the decay below 1, so this also checks that it stops at
    // the minimum.
    EXPECT_EQ(Clock::timeScale(), 1);
}

TEST_F(LevelComponents, ABoostWithoutCooldownOrWithCrossedLimitsStaysDefined) {
    auto& none = controller("{cooldownDuration: 0}");
    none.addTimeScale(1);
    step();
    EXPECT_EQ(none.timeScale, 1);  // straight to the minimum, never NaN
    none.setEnabled(false);

    auto& crossed = controller("{minTimeScale: 3, maxTimeScale: 2}");
    crossed.addTimeScale(0.5f);
    EXPECT_EQ(crossed.timeScale, 3);  // the low end wins
}

TEST_F(LevelComponents, AnOpenAdKeepsTheGameStillWhateverTheBoostWants) {
    auto& boost = controller("{}");
    adHoldsTheTimeScale();
    boost.addTimeScale(1);
    step(3);
    EXPECT_EQ(Clock::timeScale(), 0);
    // Disabling the controller normally returns the clock to 1, which would set the game running
    // behind the open ad.
    boost.setEnabled(false);
    EXPECT_EQ(Clock::timeScale(), 0);
    TavrolinAdManager::Instance->interstitialAd->holdsTimeScale = false;
    // With the hold released, the same disabling now does restore the clock. The controller has to
    // be enabled first, since it was already off.
    boost.setEnabled(true);
    boost.setEnabled(false);
    EXPECT_EQ(Clock::timeScale(), 1);
}

TEST_F(LevelComponents, SetLevelParentLiftsObjectsToTheLevelRootKeepingTheirPose) {
    Object& level = spawn(R"(
name: Level
components: [Level]
children:
  - name: Arm
    position: [1, 0, 0]
    children:
      - {name: Spark, position: [0, 2, 0], components: [SetLevelParent]}
      - {name: Holder, components: [{SetLevelParent: {child: /Arm/Holder/Gem}}], children: [{name: Gem, position: [0, 0, 3]}]}
)");
    ASSERT_TRUE(level.find("Spark"));
    Object& spark = *level.find("Spark");
    EXPECT_EQ(spark.transform().parent(), &level.transform());
    // The world position is kept: Arm at (1, 0, 0) plus the local (0, 2, 0) gives (1, 2, 0),
    // although the parent is now the level.
    EXPECT_TRUE(spark.transform().position() == Vec3(1, 2, 0));
    ASSERT_TRUE(level.find("Gem"));
    Object& gem = *level.find("Gem");
    // Here the component sits on Holder and names Gem as its child, so Gem is lifted instead of
    // Holder.
    EXPECT_EQ(gem.transform().parent(), &level.transform());
    EXPECT_TRUE(gem.transform().position() == Vec3(1, 0, 3));

    Object& loose = spawn("name: Loose\nchildren: [{name: Child, components: [SetLevelParent]}]");
    EXPECT_EQ(loose.find("Child")->transform().parent(), &loose.transform());  // no level: stays
}

TEST_F(LevelComponents, TheLevelLabelShowsOnlyForRegularLevelsInEnglish) {
    GameManager& gm = gameManager();
    Level& level = loadedLevel();
    level.levelIndex = 7;
    gm.maxLevelIndex = 100;
    struct Case {
        int playerIndex;
        const char* expected;  ///< nullptr: hidden
        bool pack;
    } cases[] = {{8, "Level 7", false}, {106, "Level 105", false}, {8, nullptr, true}};
    for (auto& c : cases) {
        gm.levelIndex = c.playerIndex;
        // A set callback is what makes the level count as a pack. It is assigned for each row so
        // that none carries over.
        level.willInterceptDestroy = c.pack ? Callback<>(level, [] {}) : nullptr;
        Object& panel = spawn("name: Panel\ncomponents: [Text, {LevelIndexPanel: {text: /:Text}}]");
        step();
        EXPECT_EQ(panel.activeSelf(), c.expected != nullptr) << c.playerIndex;
        if (c.expected) {
            EXPECT_EQ(textOf(panel), c.expected);
        }
    }
    // Without a loaded level there is no number to show, so the panel must hide itself.
    gm.level = nullptr;
    Object& none = spawn("name: Panel\ncomponents: [Text, {LevelIndexPanel: {text: /:Text}}]");
    step();
    EXPECT_FALSE(none.activeSelf());
}

TEST_F(LevelComponents, SmileysReplaceHeartsOnlyUnderTheSwitch) {
    Material smiley;
    for (bool on : {false, true}) {
        flags().smileyInsteadOfHearts = on;
        Object& o = spawn(
            "name: Hearts\ncomponents: [ParticleSystem, {ChangeHeartsIntoSmileysFeatureFlag: "
            "{particleSystem: /:ParticleSystem}}]");
        auto& swap = *o.getComponent<ChangeHeartsIntoSmileysFeatureFlag>();
        // The material is assigned after the spawn and before the first step, so the swap has to
        // happen during that step.
        swap.smileyMaterial = &smiley;
        step();
        auto& particles = *o.getComponent<ParticleSystem>();
        // The count is tested first, so slot 0 is not read from a system without materials. One
        // comparison covers both switch positions.
        EXPECT_EQ(particles.materialCount() > 0 && particles.sharedMaterial(0) == &smiley, on);
    }
}

TEST_F(LevelComponents, LoadSceneHoldsTheBarUntilTheSceneIsIn) {
    Object& bar = spawn("name: Bar\ncomponents: [RectTransform, Canvas, UILoadingBar]");
    auto& loading = *bar.getComponent<UILoadingBar>();
    Object& loader = spawn("name: Loader\ncomponents: [{LoadScene: {sceneName: Nowhere}}]");
    loader.getComponent<LoadScene>()->loadingBar = &loading;
    step();
    // After one frame the bar must not yet be allowed to finish, even if its progress reaches one.
    EXPECT_FALSE(loading.finishWhenProgressReachedOne);
    step(2);
    EXPECT_TRUE(loading.finishWhenProgressReachedOne);
    // Two frames later both flags are on: the bar advances by elapsed time and may complete.
    EXPECT_TRUE(loading.updateProgressBasedOnElapsedTime);
}

}  // namespace
}  // namespace zel::game
