#include "game/services/qa/ad_tuning_ui.hpp"

#include "../../flow/screens/screens_fixture.hpp"
#include "engine/canvas/rect_transform.hpp"
#include "engine/scene/clock.hpp"
#include "game/services/ads/ad_manager.hpp"
#include "platform/platform.hpp"

#include <cmath>

namespace zel::game {
namespace {

class AdTuning : public ScreensTest {
protected:
    ~AdTuning() override { TavrolinAdManager::Instance = nullptr; }

    /// The overlay with a 1000-unit bar; `justStarted` keeps the ad manager before its first-interstitial gate.
    AdManagerDebugUI& overlay() {
        Object& o = spawn(R"(
name: Ad tuning
components:
  - RectTransform
  - Canvas
  - {AdManagerDebugUI: {fg: "/Bar/Fill:RectTransform", text: "/Status:Text"}}
children:
  - name: Bar
    components: [{RectTransform: {sizeDelta: [1000, 60]}}]
    children:
      - {name: Fill, components: [{RectTransform: {anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [0, 0]}}]}
  - {name: Status, components: [RectTransform, Text]}
)");
        step();
        return *o.getComponent<AdManagerDebugUI>();
    }
    /// An idle ad manager past its gates once the publisher is ready, or kept at them.
    TavrolinAdManager& ads(bool justStarted) {
        TavrolinAdManager& m = manager<TavrolinAdManager>("TavrolinAdManager");
        m.ABcooldown = 25;
        m.ABlevel = 3;
        gameManager().levelIndex = justStarted ? 1 : 7;
        platform::Platform::of(world).publisher().initialize();
        step();
        return m;
    }
    AdLock& lock(float life) {
        Object& o = spawn("name: Lock\ncomponents: [{AdLock: {life: " + std::to_string(life) + "}}]");
        return *o.getComponent<AdLock>();
    }
    static float barRight(AdManagerDebugUI& ui) { return ui.fg->offsetMax().x; }
    static bool barShown(AdManagerDebugUI& ui) { return ui.fg->object().activeSelf(); }
    static const std::string& status(AdManagerDebugUI& ui) { return ui.text->text(); }
};

TEST_F(AdTuning, WithNoLockPastTheGateTheBarHidesAndTheStatusStillUpdatesEverySecond) {
    TavrolinAdManager& m = ads(false);
    AdManagerDebugUI& ui = overlay();
    EXPECT_FLOAT_EQ(ui.barWidth, 1000);
    EXPECT_FALSE(barShown(ui));
    EXPECT_EQ(status(ui), "");
    step(61);
    EXPECT_FALSE(barShown(ui));
    EXPECT_EQ(status(ui), "ABcooldown: 25 ABlevel: 3 RV Rdy: Yes Intr Rdy: No");
    m.ABcooldown = 7.5f;
    step(30);
    EXPECT_EQ(status(ui), "ABcooldown: 25 ABlevel: 3 RV Rdy: Yes Intr Rdy: No") << "once a second, not every frame";
    step(31);
    EXPECT_EQ(status(ui), "ABcooldown: 7.5 ABlevel: 3 RV Rdy: Yes Intr Rdy: No");
}

TEST_F(AdTuning, WithTwoLocksTheBarFollowsTheNewestAndEmptiesAsItRunsOut) {
    ads(false);
    AdManagerDebugUI& ui = overlay();
    // Two locks on one object: a search that stops at the first of each object would miss the newer.
    Object& manager = spawn("name: Manager\ncomponents: [RectTransform]");
    AdLock::add(manager, 100, false);
    step(60);
    AdLock& newer = AdLock::add(manager, 4, false);
    step(62);  // the monitor's second pass picks the newer lock
    ASSERT_EQ(ui.adLock.get(), &newer);
    EXPECT_TRUE(barShown(ui));
    float elapsed = Clock::time() - newer.startTimestamp;
    EXPECT_NEAR(barRight(ui), -(elapsed / 4) * 1000, 1);
    step(60);
    EXPECT_NEAR(barRight(ui), -((elapsed + 1) / 4) * 1000, 1);
}

TEST_F(AdTuning, ALockWithNoLifeShowsAnEmptyBarNotAnUndefinedOne) {
    ads(false);
    AdManagerDebugUI& ui = overlay();
    // A remote cooldown of 0 lays locks that go in the frame they start; the monitor may catch one then.
    AdLock& l = lock(0);
    ui.refresh();
    ASSERT_EQ(ui.adLock.get(), &l);
    step();
    EXPECT_TRUE(std::isfinite(barRight(ui)));
    EXPECT_FLOAT_EQ(barRight(ui), -1000);
}

TEST_F(AdTuning, BeforeTheFirstInterstitialGateTheBarShowsFull) {
    ads(true);
    AdManagerDebugUI& ui = overlay();
    lock(10);
    step(70);
    EXPECT_TRUE(barShown(ui));
    EXPECT_FLOAT_EQ(barRight(ui), 0);
    for (AdLock* l : world.findAll<AdLock>()) destroy(*l);
    step(61);
    EXPECT_TRUE(barShown(ui)) << "shown while the game has just started, lock or not";
}

}  // namespace
}  // namespace zel::game
