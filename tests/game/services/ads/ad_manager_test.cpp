/*
 * Drives the ad manager against a local platform whose ads are cards with set lengths, and checks
 * which callbacks run, when ads are refused and when game time stops. A test sets up the services
 * first, then spawns a manager, and steps past its preload before real ads can show. An open ad
 * holds the static time scale at 0 and puts lock components on the manager's object; later
 * requests are judged by those locks, the start delay and the player's level. Rewarded requests
 * answer through granted and closed callbacks, each tied to an owner and skipped once that owner
 * is gone.
 */
#include "game/services/ads/ad_manager.hpp"

#include "engine/canvas/text.hpp"
#include "engine/preferences/preferences.hpp"
#include "engine/scene/clock.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/services/ads/ad_screens.hpp"
#include "game/services/ads/no_touch_trigger.hpp"
#include "platform/local/local_services.hpp"
#include "support/temp_folder.hpp"
#include "support/world_test.hpp"

#include <fstream>
#include <sstream>

namespace zel::game {
namespace {

class Ads : public zel::testing::WorldTest {
protected:
    Ads() { Preferences::install(nullptr); }
    // The time scale is static and an ad sets it to 0, so a test ending in the middle of an ad
    // would leave the next one frozen.
    ~Ads() override { Clock::setTimeScale(1); }

    // Settings and folder go in before the publisher is initialised. The folder matters to a test
    // that reads the analytics file back. A second call replaces the settings, as the loop over
    // card lengths needs.
    platform::Platform& services(platform::Settings settings = {}, std::filesystem::path folder = {}) {
        auto& p = platform::Platform::of(world);
        p.configure(std::move(settings), std::move(folder));
        p.publisher().initialize();
        return p;
    }
    // Both arguments are pasted into the components list as text, so each must be a complete YAML
    // map, such as {useMockAds: true}.
    TavrolinAdManager& manager(std::string_view fields = "{}", std::string_view flagFields = "{}") {
        Object& o = spawn("name: Ads\ncomponents: [{FeatureFlags: " + std::string(flagFields) +
                          "}, {TavrolinAdManager: " + std::string(fields) + "}]");
        return *o.getComponent<TavrolinAdManager>();
    }
    /// Past the preload (6 s) and the first-interstitial delay (15 s), with an interstitial loaded.
    void warmUp() { seconds(16); }
    // Rounds instead of cutting off: a float product such as 2.1f * 60 can land just under the
    // whole number, and a plain cast would then lose a frame. It counts frames, so it also moves
    // on while game time is frozen.
    void seconds(float s) { step(int(std::lround(s * 60))); }
    platform::LocalAdNetwork& network() { return platform::Platform::of(world).localAds(); }
    std::string placementShown() { return network().card() ? network().card()->placement : ""; }
};

TEST_F(Ads, InterstitialsWaitForTheStartDelayAndThenForTheLocks) {
    services();
    TavrolinAdManager& ads = manager();
    // Set beforehand to show that even a refused call uses the request up.
    ads.requireAdWhenNavigatingToNextLevel = true;
    EXPECT_FALSE(ads.handleLevelLoaded());
    EXPECT_FALSE(ads.requireAdWhenNavigatingToNextLevel);
    EXPECT_TRUE(log.contains("Avoiding showing an ad because the game has just started"));
    // Past the preload at 6 s, so the interstitial exists, but still inside the start delay of 15
    // s.
    seconds(7);
    ASSERT_TRUE(ads.interstitialAd);
    EXPECT_FLOAT_EQ(ads.ABcooldown, 15);  // the first frame's default, no remote value
    EXPECT_TRUE(ads.isGameJustStarted());
    // 7 + 16 = 23 s since the start, beyond the delay.
    warmUp();
    ASSERT_FALSE(ads.isGameJustStarted());
    EXPECT_TRUE(ads.handleLevelLoaded());
    EXPECT_EQ(placementShown(), "End_Level_Winnings");
    // An interstitial locks the manager without counting as a rewarded lock, which the next check
    // asks for separately.
    EXPECT_TRUE(ads.isLocked());
    EXPECT_FALSE(ads.isLockedByRv());
    step();
    EXPECT_EQ(Clock::timeScale(), 0);
    EXPECT_TRUE(TavrolinAdManager::isTimeScaleHeldByAd());
    seconds(2.5f);  // the card closes on the unscaled clock; a load starts
    EXPECT_EQ(Clock::timeScale(), 1);
    EXPECT_FALSE(TavrolinAdManager::isTimeScaleHeldByAd());
    // The card has closed but its 15 s lock still holds. Passing false respects locks; passing
    // true, as below, goes past them.
    EXPECT_FALSE(ads.showInterstitialAd(false));
    EXPECT_TRUE(log.contains("InterstitialAd -> Preventing Ad from showing due to lock"));
    EXPECT_TRUE(log.contains("InterstitialAd -> Adding Ad lock for delay: 15"));
    EXPECT_TRUE(ads.showInterstitialAd(true));
    EXPECT_EQ(ads.object().getComponents<AdLock>().size(), 3u);  // two per interstitial so far, plus this one
    seconds(40);
    EXPECT_FALSE(ads.isLocked());
    EXPECT_TRUE(ads.object().getComponent<TavrolinAdManager>());  // locks leave, the object stays
    EXPECT_EQ(errors(), 0);
}

TEST_F(Ads, RemoteValuesAndForcedTuningSetTheCooldowns) {
    platform::Settings s;
    s.publisher.remoteValues = {{"InterstitialsLevels", 3}};
    services(s);
    TavrolinAdManager& ads = manager();
    step();  // the first frame sets the default to 15
    // One forced number reaches three places: the start delay at once, and, as checked after the
    // preload, the cooldown and the interstitial's own delay.
    ads.forceInterstitialAdCooldown(25);
    EXPECT_FLOAT_EQ(ads.delayBeforeAllowingFirstInterstitial, 25);
    seconds(7);
    EXPECT_FLOAT_EQ(ads.ABcooldown, 25);
    EXPECT_FLOAT_EQ(ads.ABlevel, 3);
    EXPECT_FLOAT_EQ(ads.interstitialAd->delayBetweenAds, 25);
    EXPECT_TRUE(log.contains("Tavrolin ABcooldown: 25"));
    // 37 s have passed, more than the forced delay of 25, so time no longer explains the answer
    // and only the level can.
    seconds(30);
    EXPECT_TRUE(ads.isGameJustStarted());  // level 3 is above the player's level
    ads.forceInterstitialLevel(1);
    EXPECT_FALSE(ads.isGameJustStarted());
    EXPECT_EQ(TavrolinAdManager::defaultABLevel, 1);

    auto& flags = *FeatureFlags::Instance;
    // The flags change after the start, so their evaluation is run by hand; with both on, the
    // rewarded delay becomes 40.
    flags.delay30AfterRV = flags.noAdAfterRv = true;
    ads.evaluateFeatureFlags();
    EXPECT_FLOAT_EQ(ads.rewardAd->delayBetweenAds, 40);
}

TEST_F(Ads, ARewardedAdGrantsAndClosesOnceAndRefusesANewcomerForThreeSeconds) {
    services();
    TavrolinAdManager& ads = manager();
    std::vector<std::string> calls;
    // The callback runs after note has returned, so word is copied into it, while calls is shared
    // by reference to record the order across requests.
    auto note = [&](std::string word) { return Callback<>(ads, [&calls, word] { calls.push_back(word); }); };
    ads.showRewardAd(TavrolinAdManager::RewardAdPlacement::SkipLevel, note("granted"), note("closed"), nullptr);
    EXPECT_EQ(calls, std::vector<std::string>{"closed"});  // no adapter before the preload
    seconds(7);
    // Forgets the answer to the first try, so that the order checked below covers only requests
    // made with an adapter present.
    calls.clear();
    ads.showRewardAd(TavrolinAdManager::RewardAdPlacement::SkipLevel, note("granted"), note("closed"), nullptr);
    EXPECT_EQ(placementShown(), "Skip_Level");
    EXPECT_TRUE(ads.isLockedByRv());
    // The newcomer gets its own close at once and no grant. The first request keeps its callbacks
    // and still ends with granted before closed.
    ads.showRewardAd("Second", note("granted 2"), note("closed 2"), nullptr);
    EXPECT_EQ(calls, std::vector<std::string>{"closed 2"});
    seconds(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"closed 2", "granted", "closed"}));
    EXPECT_EQ(Clock::timeScale(), 1);
}

TEST_F(Ads, UnknownPlacementsAndMissingListenersFallBack) {
    services();
    TavrolinAdManager& ads = manager("{specialLevelPlacementName_CatPack: ''}");
    seconds(7);
    ads.showRewardAd(TavrolinAdManager::RewardAdPlacement(12), nullptr, nullptr, nullptr);
    EXPECT_EQ(placementShown(), "Unknown_RV");
    seconds(3);
    EXPECT_TRUE(log.contains("Dummy closed listener called"));
    EXPECT_EQ(ads.getPlacementName(TavrolinAdManager::RewardAdPlacement::CatPack), "");
    ads.showRewardAd(TavrolinAdManager::RewardAdPlacement::CatPack, nullptr, nullptr, nullptr);
    EXPECT_EQ(placementShown(), "Unknown_RV");
}

TEST_F(Ads, ALostRewardIsRescuedByHowLongTheAdReallyStayedOpen) {
    // The limit of 25 s lies between the two lengths: 30 s open pays although no reward event
    // came, 20 s does not.
    for (float open : {30.f, 20.f}) {
        platform::Settings s;
        s.ads.cardSeconds = open;
        s.ads.rewardSeconds = 100;  // the reward event never comes
        services(s);
        TavrolinAdManager& ads = manager();
        seconds(7);
        int granted = 0, closed = 0;
        ads.showRewardAd("Gem_Story", Callback<>(ads, [&] { ++granted; }), Callback<>(ads, [&] { ++closed; }), nullptr);
        // The time open has to be counted on a clock that runs on while the time scale is 0; game
        // time would read almost nothing for both lengths.
        seconds(open + 1);  // game time stands still meanwhile
        EXPECT_EQ(closed, 1) << open;
        EXPECT_EQ(granted, open > 25 ? 1 : 0) << open;
        // The callbacks hold granted and closed by reference, so their manager has to go before
        // this pass ends. The step lets the removal finish before the next pass spawns a manager
        // of its own.
        destroy(ads.object());
        step();
    }
}

TEST_F(Ads, AShowFailureAfterOpeningGivesTheTimeScaleBackAndIsReported) {
    zel::testing::TempFolder data;
    auto& p = services({}, data.path());
    TavrolinAdManager& ads = manager();
    seconds(7);
    int granted = 0, closed = 0;
    ads.showRewardAd("Story_RV", Callback<>(ads, [&] { ++granted; }), Callback<>(ads, [&] { ++closed; }), nullptr);
    step();
    ASSERT_EQ(Clock::timeScale(), 0);
    // The card is closed first and the listeners are cleared before another frame runs, so the
    // manager never hears of the close.
    network().closeCard();
    p.ads().rewardedClosed.clear();  // the close is lost; a failure comes instead
    seconds(6);
    p.ads().rewardedShowFailed.emit(platform::AdError{3, "Broken"});
    EXPECT_EQ(Clock::timeScale(), 1);
    // The failure settles the whole request: time runs again, the reward is paid as a rescue and
    // closed is called exactly once.
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(closed, 1);
    step();
    std::stringstream events;
    // Streaming rdbuf copies the whole file into events, so one search covers every line and a
    // failed check can print all of it.
    events << std::ifstream(data.path() / "analytics.jsonl").rdbuf();
    EXPECT_NE(events.str().find("\"message\":\"TheAdErrorRescued 3: Broken\""), std::string::npos) << events.str();
}

TEST_F(Ads, MockAdsAnswerFromTheirOwnScreen) {
    services();
    TavrolinAdManager& ads = manager("{}", "{useMockAds: true}");
    int closed = 0, granted = 0;
    ads.showRewardAd("Skip_Level", Callback<>(ads, [&] { ++granted; }), Callback<>(ads, [&] { ++closed; }), nullptr);
    EXPECT_EQ(closed, 1);  // no mock screen: the offer must not wait for ever
    // With mock ads on, a video counts as available at once, though no preload has run and no mock
    // screen is set.
    EXPECT_TRUE(ads.isRewardedVideoAvailable());

    Object& mock = makeTemplate(R"(
name: Mock
components: [{MockAdUI: {text: /Label:Text, delayBetweenAds: 7}}]
children: [{name: Label, components: [Text]}]
)");
    ads.uiMockAdTemplate = mock.getComponent<MockAdUI>();
    ads.showRewardAd("Skip_Level", Callback<>(ads, [&] { ++granted; }), Callback<>(ads, [&] { ++closed; }), nullptr);
    step();
    auto screens = world.findAll<MockAdUI>();
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0]->text->text(), "Reward Ad 0");
    EXPECT_TRUE(ads.isLocked());
    seconds(2.1f);
    // The counters carry on from the first request. closed was already 1 and stays 1, so a mock ad
    // that plays out adds no close of its own.
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(closed, 1);
    // About 22 s in: past the start delay of 15 s, and long enough for the mock's 7 s between ads
    // to run out.
    seconds(20);
    EXPECT_TRUE(ads.showInterstitialAd(false));  // the game has started by now
    step();
    EXPECT_EQ(world.findAll<MockAdUI>().back()->text->text(), "Interstitial Ad 1");
    EXPECT_TRUE(ads.showInterstitialAd(false));  // true although the lock kept the screen away
    EXPECT_TRUE(log.contains("Preventing mock ad from showing"));
}

TEST_F(Ads, NoVideoShowsThePopupUnderTheControlAndAnOpenAdBringsTheRescueOverlay) {
    platform::Settings s;
    s.ads.rewardedReady = false;
    services(s);
    Object& popup = makeTemplate("name: Popup\ncomponents: [Text, AdNotReadyFeedback]");
    Object& rescue = makeTemplate("name: Rescue\ncomponents: [TimeScaleRescueCanvas]");
    TavrolinAdManager& ads = manager();
    ads.adNotReadyFeedback = popup.getComponent<AdNotReadyFeedback>();
    ads.timeScaleRescueCanvasTemplate = rescue.getComponent<TimeScaleRescueCanvas>();
    seconds(7);
    Object& button = spawn("name: Button\nposition: [3, 0, 0]");
    int closed = 0;
    // With no video ready the request closes at once, and the popup is hung under the transform
    // passed last.
    ads.showRewardAd("CatPack_RV", nullptr, Callback<>(ads, [&] { ++closed; }), &button.transform());
    EXPECT_EQ(closed, 1);
    ASSERT_EQ(button.childCount(), 1u);
    step();
    EXPECT_EQ(button.child(0).transform().localPosition(), Vec3::zero());
    seconds(1.3f);
    EXPECT_EQ(button.childCount(), 1u);
    // The popup was still there after 1 + 78 = 79 frames and must be gone after 97, so it lives
    // between about 1.3 and 1.6 s.
    seconds(0.3f);
    EXPECT_EQ(button.childCount(), 0u);

    ads.createTimeScaleRescueCanvas();  // with the time scale at 1 it leaves at once
    step(2);
    EXPECT_TRUE(world.findAll<TimeScaleRescueCanvas>().empty());
    // Freezes time by hand, the state in which the overlay has work to do. It stays until
    // restoreTimeScale sets the scale back to 1, and then leaves by itself.
    Clock::setTimeScale(0);
    ads.createTimeScaleRescueCanvas();
    step(2);
    auto overlays = world.findAll<TimeScaleRescueCanvas>();
    ASSERT_EQ(overlays.size(), 1u);
    overlays[0]->restoreTimeScale();
    EXPECT_EQ(Clock::timeScale(), 1);
    step(2);
    EXPECT_TRUE(world.findAll<TimeScaleRescueCanvas>().empty());
}

TEST_F(Ads, AScreenGoneDuringTheAdSkipsOnlyItsOwnListeners) {
    services();
    TavrolinAdManager& ads = manager();
    seconds(7);
    Object& screen = spawn("name: Screen");
    int paid = 0, screenWork = 0;
    // The two listeners have different owners: the grant hangs on the manager, the close on the
    // screen that is about to go.
    ads.showRewardAd("Skip_Level", Callback<>(ads, [&] { ++paid; }), Callback<>(screen, [&] { ++screenWork; }),
                     nullptr);
    step();
    ASSERT_EQ(Clock::timeScale(), 0);
    EXPECT_TRUE(ads.rewardAd->isRewardAdCurrentlyPending()) << "the request stays open whatever asked for it";
    // Destroyed at once, in the middle of the ad, so the screen is already gone when the card
    // closes.
    destroyImmediate(screen);
    seconds(3);
    EXPECT_EQ(paid, 1);  // the grant that belongs to the manager still pays
    EXPECT_EQ(screenWork, 0);
    EXPECT_EQ(Clock::timeScale(), 1) << "the ad's own close still runs";
    EXPECT_FALSE(ads.rewardAd->isRewardAdCurrentlyPending());
    EXPECT_EQ(errors(), 0);
}

TEST_F(Ads, TheNoTouchTriggerShowsOneAdAfterQuietOrALongAbsence) {
    services();
    TavrolinAdManager& ads = manager("{}", "{adDelayWhenNoTouch: 7}");
    warmUp();
    Object& level = spawn("name: Level");
    // Added after the warm-up, so its 7 quiet seconds run at a time when interstitials are already
    // allowed.
    auto& trigger = level.addComponent<TriggerAdOnNoTouch>();
    seconds(7.1f);
    EXPECT_TRUE(trigger.adShown);
    seconds(3);

    auto& quiet = spawn("name: Touched").addComponent<TriggerAdOnNoTouch>();
    quiet.touched = true;
    seconds(8);
    EXPECT_FALSE(quiet.adShown);

    FeatureFlags::Instance->triggerAdAppResume = true;
    auto& resume = spawn("name: Resume").addComponent<TriggerAdOnNoTouch>();
    Clock::setWallClock(2'000'000'000);
    // The hook is called directly, with no real pause. The absence is the difference between two
    // wall clock readings, not the frames stepped in between.
    ComponentHooks::appPause(resume, true);
    Clock::setWallClock(2'000'000'005);
    ComponentHooks::appPause(resume, false);
    seconds(1);
    EXPECT_FALSE(resume.adShown);  // 5 s away is too short
    ComponentHooks::appPause(resume, true);
    // From 005 to 020 is 15 s away, against 5 s the first time.
    Clock::setWallClock(2'000'000'020);
    ads.showRewardAd("VIP_Level_RV", nullptr, nullptr, nullptr);  // a rewarded lock holds it back
    ComponentHooks::appPause(resume, false);
    seconds(1);
    EXPECT_FALSE(resume.adShown);
    seconds(25);  // the rewarded ad closed and its locks expired
    ComponentHooks::appPause(resume, false);
    seconds(1);
    EXPECT_TRUE(resume.adShown);
    Clock::setWallClock(3'200'000'000);  // in 2071, past what 32 bits hold since 2001
    // 978307200 is the Unix time at the start of 2001. The difference is 2221692800, above the
    // largest signed 32-bit value, 2147483647, so the result must be 64 bits wide.
    EXPECT_EQ(TriggerAdOnNoTouch::getEpochSeconds(), std::int64_t(3'200'000'000) - 978'307'200);
    // The wall clock setting is static too, so a set time must not stay behind for later tests.
    Clock::setWallClock(-1);
}

}  // namespace
}  // namespace zel::game
