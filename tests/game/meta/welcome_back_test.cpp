/*
 * Plays a series of game starts at chosen distances in time and checks what the welcome-back model
 * does at each: the hours it measures, the pop-up it shows and the one notification it keeps
 * scheduled. Each start sets the wall clock, replaces the game object and steps eleven seconds of
 * play. What carries over from start to start is the in-memory preference store and the schedule
 * of the local notification device. Both must therefore outlive the game object, and the order of
 * the starts within a test matters.
 */
#include "game/meta/notifications/welcome_back.hpp"

#include "engine/assets/content_folder.hpp"
#include "engine/localization/localization.hpp"
#include "engine/preferences/preferences.hpp"
#include "engine/scene/clock.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/meta/currency/currency_manager.hpp"
#include "platform/local/local_notifications.hpp"
#include "support/temp_folder.hpp"
#include "support/world_test.hpp"

namespace zel::game {
namespace {

using platform::NotificationStatus;

constexpr double kStart = 1'800'000'000;
// An offset of 7200 seconds. As the fire times are checked to half a second, mixing up local time
// and UTC can't go unnoticed.
constexpr double kEast = 2 * 3600;
constexpr double kHour = 3600;

class WelcomeBack : public zel::testing::WorldTest {
protected:
    // The store must exist before it is installed, and everything the model reads must be written
    // before the first start. The flags object is spawned inactive, and its instance is then
    // assigned by hand.
    WelcomeBack() : store(PreferenceStore::inMemory()) {
        Preferences::install(store.get());
        content.write("meta/welcome_back.yaml",
                      "asset: SeasonalRewardModel\nwelcomeBackPersistenceKey: zvWelcomeBack\n"
                      "modalTemplate: screens/welcome_back:SeasonalRewardModal\n");
        content.write("screens/welcome_back.yaml",
                      "name: Welcome back\ncomponents:\n  - RectTransform\n  - Canvas\n  - UIManager\n"
                      "  - SeasonalRewardModal: {playButton: /Play, currencyPanel: /Coins:CurrencyPanel}\n"
                      "children:\n  - {name: Play, components: [RectTransform]}\n"
                      "  - {name: Coins, components: [RectTransform, CurrencyPanel]}\n");
        content.write("strings/locales.yaml",
                      "asset: LocaleList\nlocales:\n  - {name: English, code: en}\n"
                      "  - {name: English (US), code: en-US}\n");
        world.resources().setContentFolder(std::make_shared<ContentFolder>(content.path()));
        Localization::reset();
        auto& f = *spawn("name: Flags\nactive: false\ncomponents: [FeatureFlags]").getComponent<FeatureFlags>();
        FeatureFlags::Instance = &f;
        f.welcomeBack = true;
        spawn("name: Coins\ncomponents: [CurrencyManager]");
    }
    // The clock, the instances and the installed store are static and would reach into the next
    // test. This body runs before the members are destroyed, so the preferences let go of the
    // store while it still exists.
    ~WelcomeBack() override {
        Clock::setWallClock(-1);
        GameManager::Instance = nullptr;
        FeatureFlags::Instance = nullptr;
        CurrencyManager::Instance = nullptr;
        Localization::reset();
        Preferences::install(nullptr);
    }
    FeatureFlags& flags() { return *FeatureFlags::Instance; }
    /// A start of the game `hoursAway` after the one before (minutes, when the delay is emulated), with its
    /// ten seconds of play until the notification step has run.
    SeasonalRewardModel& launch(double hoursAway) {
        // The time counts from start to start: the eleven seconds played are not added here, so
        // the next distance is measured from the same base. Six units are 21600 seconds, or 360
        // when the delay is emulated.
        at += hoursAway * (flags().emulateDelaySinceLaunch ? 60 : kHour);
        // Set before the game is spawned, because the new start measures its absence from this
        // clock.
        Clock::setWallClock(at, kEast);
        if (game) destroy(*game);
        // A pop-up left from the start before would be counted with the new ones, so it goes
        // together with the old game.
        for (auto* modal : modals()) destroy(modal->object());
        step();
        game = &spawn(
            "name: Game\ncomponents: [GameManager: {loadLevelOnStart: false, "
            "seasonalModel: meta/welcome_back}]");
        step(11 * 60);
        return *GameManager::Instance->seasonalModel;
    }
    std::vector<SeasonalRewardModal*> modals() {
        std::vector<SeasonalRewardModal*> found;
        world.forEachObject([&](Object& o) {
            if (auto* m = o.getComponent<SeasonalRewardModal>()) found.push_back(m);
        });
        return found;
    }
    platform::LocalNotifications& device() { return platform::Platform::current().localNotifications(); }
    /// The one pending notification of the welcome-back channel.
    const platform::LocalNotification* pending() {
        // A second match fails the test but doesn't end the search. The result points into the
        // device's schedule, so use it before the next start changes that.
        const platform::LocalNotification* found = nullptr;
        for (auto& n : device().schedule())
            if (n.channel == "zelvoria_notif" && n.status == NotificationStatus::Scheduled) {
                EXPECT_EQ(found, nullptr) << "two pending";
                found = &n;
            }
        return found;
    }
    std::unique_ptr<PreferenceStore> store;
    zel::testing::TempFolder content;
    double at = kStart;
    Ref<Object> game;
};

// The starts fall at hours 0, 3, 9, 14.5, 33.5, 63.5 and 64.5. The notification sent at hour 9 is
// due 24 hours and ten seconds later, just after hour 33, so the start at 33.5 finds it delivered
// and counts it. The one sent then is due only after hour 81, yet the start at 63.5 counts it,
// being 30 hours after the one before. The delay is 24 hours times the count plus one, so counts
// of 0, 1 and 2 give 24, 48 and 72.
TEST_F(WelcomeBack, OneReEngagementNotificationIsKeptScheduledAcrossStarts) {
    struct Case {
        double hoursAway;
        const char* locale;
        int measured;
        bool popUp;
        int count;     ///< Issued, after the start.
        int text;      ///< Of the pending one; -1 for none.
        double delay;  ///< Hours ahead of this start.
        int attempts;
    } cases[] = {
        {0, "en", 0, false, 0, 0, 24, 1},       // first start: nothing counted
        {3, "en", 3, false, 0, 0, 24, 2},       // back before it fired: cancelled, sent again, not counted
        {6, "en", 6, true, 0, 0, 24, 3},        // long enough away for the pop-up
        {5.5, "en-US", 5, false, 0, 0, -1, 3},  // regional English: nothing touched, the pending one stays
        {19, "en", 19, false, 1, 1, 48, 4},     // under 20 hours since the last start, but it was delivered
        {30, "en", 30, false, 2, 2, 72, 5},     // 20 hours or more count, whatever it did
        {1, "en", 1, false, 2, 2, 72, 6},
    };
    for (const Case& c : cases) {
        Localization::selectLocale(c.locale);
        // Read before the start, which may replace it. On the very first start there is none, and
        // -1 stands in.
        int before = store->getInt(SeasonalRewardModel::CONFIG_NOTIFICATION_ID, -1);
        SeasonalRewardModel& model = launch(c.hoursAway);
        SCOPED_TRACE(c.hoursAway);
        EXPECT_EQ(model.hoursSinceLastLaunch, c.measured);
        EXPECT_EQ(modals().size(), c.popUp ? 1u : 0u);
        EXPECT_EQ(model.getIssuedNotificationCount(), c.count);
        EXPECT_EQ(model.getAttemptCount(), c.attempts);
        const platform::LocalNotification* n = pending();
        ASSERT_TRUE(n);
        EXPECT_EQ(n->title, "Zelvoria");
        EXPECT_EQ(n->text, model.notificationMessages[size_t(c.text)]);
        EXPECT_EQ(n->id, model.getCurrentNotificationId());
        // A negative delay marks the row where the notification must be left alone, so its id is
        // the same as before the start.
        if (c.delay < 0) {
            EXPECT_EQ(n->id, before);
            continue;
        }
        EXPECT_NE(n->id, before);
        EXPECT_EQ(device().status(before), NotificationStatus::Unknown);  // the one before is cancelled
        EXPECT_EQ(model.scheduledDelayBeforeNotification, int(c.delay));
        // Scheduled ten seconds into the start, from the local clock.
        EXPECT_NEAR(n->fireTime, at + kEast + 10 + c.delay * kHour, 0.5);
    }
    EXPECT_TRUE(device().hasChannel("zelvoria_notif"));
    EXPECT_EQ(device().channels().size(), 1u);  // registered once
    EXPECT_EQ(device().channels()[0].name, "Zelvoria Channel");
    EXPECT_EQ(device().channels()[0].description, "Zelvoria notifications");
    EXPECT_EQ(device().channels()[0].importance, 3);

    // A count gone wrong in the save schedules nothing and says so.
    int kept = store->getInt(SeasonalRewardModel::CONFIG_ISSUED_NOTIFICATION_COUNT);
    // No valid count is negative. The start still cancels the notification that was pending, so
    // none is left afterwards.
    store->setInt(SeasonalRewardModel::CONFIG_ISSUED_NOTIFICATION_COUNT, -2);
    launch(1);
    EXPECT_EQ(pending(), nullptr);
    EXPECT_TRUE(log.contains("The stored count of re-engagement notifications is -2", LogLevel::Error));
    store->setInt(SeasonalRewardModel::CONFIG_ISSUED_NOTIFICATION_COUNT, kept);

    // After the fifth counted one nothing more is scheduled; the count goes on rising.
    store->setInt(SeasonalRewardModel::CONFIG_ISSUED_NOTIFICATION_COUNT, 4);
    // An absence of 21 hours raises the count each time, first from 4 to 5. From 5 on the id is
    // -1, which means that nothing is scheduled.
    for (int count : {5, 6}) {
        SeasonalRewardModel& model = launch(21);
        EXPECT_EQ(model.getIssuedNotificationCount(), count);
        EXPECT_EQ(model.getCurrentNotificationId(), -1);
        EXPECT_EQ(pending(), nullptr);
    }
}

TEST_F(WelcomeBack, ThePopUpShowsOnceAfterMoreThanFiveHoursAndPaysOnce) {
    // The first of these is the very first start, with nothing to measure from. The second sits
    // exactly on the limit.
    for (double away : {0.0, 5.0}) launch(away);
    EXPECT_TRUE(modals().empty());  // 5 is not more than 5
    launch(6.5);
    ASSERT_EQ(modals().size(), 1u);
    SeasonalRewardModal& modal = *modals()[0];
    // The mark is stored when the pop-up appears, before any click, so closing the game at that
    // point doesn't bring it back.
    EXPECT_TRUE(store->getInt("zvWelcomeBack") == 1);  // marked before it pays
    int coins = CurrencyManager::Instance->count;
    modal.handlePlayClick();
    modal.handlePlayClick();
    // The two clicks pay 200 together, not 400.
    EXPECT_EQ(CurrencyManager::Instance->count, coins + 200);
    step(60);
    EXPECT_TRUE(modals().empty());  // half a second, then the fade
    launch(30);
    EXPECT_TRUE(modals().empty());  // never again
}

TEST_F(WelcomeBack, EmulatedDelaysAreMinutesAndTheSwitchOffTouchesNothing) {
    flags().emulateDelaySinceLaunch = true;
    // Only the first start, to give the next one something to measure from. The six units after it
    // are minutes, yet they count as six and bring up the pop-up as six hours would.
    launch(0);
    SeasonalRewardModel& model = launch(6);
    EXPECT_EQ(model.hoursSinceLastLaunch, 6);
    EXPECT_EQ(modals().size(), 1u);
    ASSERT_TRUE(pending());
    // The 24 units of the delay shrink to minutes as well, so 1440 seconds. The offset of the
    // local clock stays in real hours.
    EXPECT_NEAR(pending()->fireTime, at + kEast + 10 + 24 * 60, 0.5);
    EXPECT_TRUE(log.contains("Elapsed minutes: "));

    flags().welcomeBack = false;
    // Taken before the store is emptied and the game replaced. With the store empty, a key found
    // after the next start could only have been written by it. Ten minutes is also less than the
    // 24 of the delay, so the notification can't have fired by then.
    int id = model.getCurrentNotificationId();
    store->deleteAll();
    launch(10);
    EXPECT_FALSE(store->hasKey(SeasonalRewardModel::CONFIG_LAST_OPEN_MILLIS));
    EXPECT_FALSE(store->hasKey(SeasonalRewardModel::CONFIG_ATTEMP_COUNT));
    EXPECT_EQ(device().status(id), NotificationStatus::Scheduled);  // left as it was
}

TEST_F(WelcomeBack, AMissingPopUpIsLoggedAndTheGameGoesOn) {
    // The same model without its pop-up template. The file is written first and a new content
    // folder set after it, in place of the one from the constructor.
    content.write("meta/welcome_back.yaml", "asset: SeasonalRewardModel\nwelcomeBackPersistenceKey: zvWelcomeBack\n");
    world.resources().setContentFolder(std::make_shared<ContentFolder>(content.path()));
    launch(0);
    // Eight hours away calls for the pop-up, which brings out the error. The notification step
    // comes later in the same start and must still run.
    launch(8);
    EXPECT_TRUE(log.contains("no pop-up template", LogLevel::Error));
    log.clear();
    EXPECT_TRUE(pending());
}

}  // namespace
}  // namespace zel::game
