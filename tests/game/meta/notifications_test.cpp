/*
 * Checks how texts and feature flags become scheduled device notifications, how launches are
 * counted and which events are reported, using the local platform services and an in-memory
 * preference store. The wall clock is fixed and moved by hand, which makes fire times exact and
 * lets a test pretend that hours have passed. Flags are set up before the scheduler, and the
 * scheduler needs a frame to initialise before it sends anything. What it sent is then read back
 * from the device's schedule and from the publisher's event list.
 */
#include "game/meta/notifications/notifications.hpp"

#include "engine/assets/content_folder.hpp"
#include "engine/localization/localization.hpp"
#include "engine/preferences/preferences.hpp"
#include "engine/scene/clock.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "platform/local/local_notifications.hpp"
#include "platform/local/local_services.hpp"
#include "support/temp_folder.hpp"
#include "support/world_test.hpp"

namespace zel::game {
namespace {

class Notifications : public zel::testing::WorldTest {
protected:
    Notifications() : store(PreferenceStore::inMemory()) {
        Preferences::install(store.get());
        Localization::reset();
        Clock::setWallClock(kNow, kEast);
    }
    ~Notifications() override {
        // Clock, flags, localization and preferences are process-wide, so each is reset here to
        // keep one test's state out of the next.
        Clock::setWallClock(-1);
        FeatureFlags::Instance = nullptr;
        Localization::reset();
        Preferences::install(nullptr);
    }
    FeatureFlags& flags() {
        auto& f = *spawn("name: Flags\nactive: false\ncomponents: [FeatureFlags]").getComponent<FeatureFlags>();
        // Instance is assigned by hand because the flags object is spawned inactive. Call this
        // before scheduler(), so the manager finds the flags when it initialises.
        FeatureFlags::Instance = &f;
        return f;
    }
    NotificationManager& scheduler() {
        auto& s = *spawn("name: N\ncomponents: [NotificationManager]").getComponent<NotificationManager>();
        // The manager ignores requests until its first frame has run, so it is returned only after
        // one step.
        step();
        return s;
    }
    void french() {
        content.write("strings/locales.yaml",
                      "asset: LocaleList\nlocales:\n  - {name: English, code: en}\n"
                      "  - {name: Fran\u00e7ais, code: fr}\n");
        // The locale list must be written and the folder attached before the reset, so that
        // selecting "fr" finds the new list.
        world.resources().setContentFolder(std::make_shared<ContentFolder>(content.path()));
        Localization::reset();
        Localization::selectLocale("fr");
    }
    platform::LocalNotifications& device() { return platform::Platform::current().localNotifications(); }
    std::vector<std::string> publisherEvents() {
        std::vector<std::string> out;
        // Keeps the notification events and cuts the 12 characters of "designEvent ", so
        // "designEvent Notification:Send" becomes "Notification:Send". The cast is to a reference
        // and throws if the publisher is of another type.
        for (auto& e : dynamic_cast<platform::LocalPublisher&>(platform::Platform::current().publisher()).events())
            if (e.rfind("designEvent Notification", 0) == 0) out.push_back(e.substr(12));
        return out;
    }
    static constexpr double kNow = 1'800'000'000;
    // Offset from UTC in seconds, -18000, which puts local time five hours behind. Fire times are
    // compared on the local scale, so a mix-up with UTC would show as a five-hour error.
    static constexpr double kEast = -5 * 3600;
    static constexpr double kDay = 24 * 3600;
    std::unique_ptr<PreferenceStore> store;
    zel::testing::TempFolder content;
};

TEST_F(Notifications, TokensBecomeEmojiAndUnknownNamesAreLeftOut) {
    auto& n = *spawn("name: N\ncomponents: [ContextualNotification]").getComponent<ContextualNotification>();
    // In these rows a name ends at a space or at the next "#". An unknown name is dropped while
    // the text around it stays, spaces included, and "a ##" holds two empty names, hence two
    // errors.
    struct Case {
        const char* text;
        const char* result;
        int errors;
    } cases[] = {
        {"Miss you #heart", "Miss you \u2764\uFE0F", 0},
        {"#heart#kiss", "\u2764\uFE0F\U0001F48B", 0},
        {"#fight now", "\U0001F91C\U0001F44A\U0001F91B now", 0},
        {"#nope and #kiss", " and \U0001F48B", 1},
        {"#Heart", "", 1},  // names match case-sensitively
        {"a ##", "a ", 2},
        {"plain", "plain", 0},
    };
    for (auto& c : cases) {
        // Cleared for each row so that errors() counts that row's messages alone.
        log.clear();
        n.text = c.text;
        EXPECT_EQ(n.getTextWithEmojis(), c.result) << c.text;
        EXPECT_EQ(errors(), c.errors) << c.text;
    }
    n.text = "#nope and #kiss";
    log.clear();
    n.getTextWithEmojis();
    EXPECT_TRUE(log.contains("ERROR! Smiley not found! nope Notification: #nope and #kiss", LogLevel::Error));
    EXPECT_EQ(ContextualNotification::emojiNameMap.size(), 53u);
}

TEST_F(Notifications, ACompletedLevelReplacesWhatIsPendingWithItsTextsDaysAhead) {
    FeatureFlags& f = flags();
    f.notifications = false;
    Ref<Object> off = &spawn("name: Off\ncomponents: [NotificationManager]");
    step(2);
    EXPECT_FALSE(off);  // switched off: the scheduler removes its whole object
    EXPECT_FALSE(NotificationManager::Instance);

    f.notifications = true;
    auto& early = *spawn("name: Early\ncomponents: [NotificationManager]").getComponent<NotificationManager>();
    early.issueContextualNotification("early", "");
    EXPECT_TRUE(early.issuedNotification.empty());  // not initialised before its first frame
    // Removed before its first frame, so this manager never initialises beside the one created
    // next.
    destroy(early.object());

    NotificationManager& s = scheduler();
    // The welcome-back notification lives on a channel of its own: completing levels leaves it alone.
    device().registerChannel({"zelvoria_notif", "Zelvoria Channel", "Zelvoria notifications", 3});
    platform::LocalNotification welcome;
    welcome.channel = "zelvoria_notif";
    welcome.fireTime = kNow + kDay;
    // The id is kept so that each round below can check that this notification is still scheduled.
    int welcomeId = device().send(welcome);
    // Zero and negative days count as one, so -3 still fires after kDay. With emulation the first
    // comes after 15 seconds whatever the days say, and the second 5 seconds later instead of a
    // day later.
    struct Case {
        int days;
        bool twice;
        bool emulate;
        double firstDelay;  ///< Seconds from now.
        size_t scheduled;   ///< Of this scheduler, after the completion.
    } cases[] = {
        {2, false, false, 2 * kDay, 1}, {2, true, false, 2 * kDay, 2}, {0, false, false, kDay, 1},
        {-3, true, false, kDay, 2},     {3, true, true, 15, 2},
    };
    for (const Case& c : cases) {
        f.notificationDays = c.days;
        f.doubleNotification = c.twice;
        f.emulateDelaySinceLaunch = c.emulate;
        s.issueContextualNotification("", "next");  // an empty text does nothing, cancels nothing
        s.issueContextualNotification("Hug me \u2764\uFE0F", "And again");
        std::vector<platform::LocalNotification> mine;
        for (auto& n : device().schedule())
            if (n.channel == "game_channel0") mine.push_back(n);
        // The rounds share one device, so this also proves the cancelling: the second row leaves
        // two pending, and the third must end with one, not three.
        ASSERT_EQ(mine.size(), c.scheduled) << c.days;
        EXPECT_EQ(mine[0].title, "Kestiva");
        EXPECT_EQ(mine[0].text, "Hug me \u2764\uFE0F");
        EXPECT_EQ(mine[0].badgeNumber, 1);
        EXPECT_DOUBLE_EQ(mine[0].fireTime, Clock::localNow() + c.firstDelay) << c.days;
        if (c.scheduled == 2) {
            EXPECT_EQ(mine[1].text, "And again");
            EXPECT_DOUBLE_EQ(mine[1].fireTime - mine[0].fireTime, c.emulate ? 5 : kDay) << c.days;
        }
        // Holds the text issued last, which is the second one when two go out.
        EXPECT_EQ(s.issuedNotification, c.scheduled == 2 ? "And again" : "Hug me \u2764\uFE0F");
        EXPECT_EQ(device().status(welcomeId), platform::NotificationStatus::Scheduled);
    }
    EXPECT_EQ(publisherEvents().back(), "Notification:Send");

    french();
    // Under a locale other than English the pending notifications are cancelled, nothing new is
    // sent and the flag goes off.
    s.issueContextualNotification("bonjour", "");
    for (auto& n : device().schedule()) EXPECT_NE(n.channel, "game_channel0");  // cancelled first
    EXPECT_FALSE(f.notifications);  // off until the next start, and not saved
    EXPECT_EQ(store->getInt("abNotifs2", -1), -1);
    Localization::selectLocale("en");
    // The flag stays off after the return to English, so "hello" isn't sent and the text of the
    // last round remains.
    s.issueContextualNotification("hello", "");
    EXPECT_EQ(s.issuedNotification, "And again");
}

TEST_F(Notifications, StartsAreCountedAndTheOpeningNotificationReportedOnce) {
    FeatureFlags& f = flags();
    f.notifications = true;
    // Without the delay rule the run uses the stored count and saves one more: 0 in use, 1 stored.
    // With it, 21 hours away raises 4 to 5 both in use and in store, while exactly 20 hours leaves
    // both at 4.
    struct Case {
        bool requireDelay;
        double hoursAway;
        int countBefore;
        int inUse;       ///< numberOfIssuedNotifs after initialising.
        int countAfter;  ///< Stored.
    } cases[] = {
        {false, 2, 0, 0, 1},
        {true, 20, 4, 4, 4},  // not more than 20 hours: not counted
        {true, 21, 4, 5, 5},
    };
    // Accumulates over the rows, so the launches happen 2, 22 and 43 hours after kNow.
    double at = kNow;
    for (const Case& c : cases) {
        at += c.hoursAway * 3600;
        Clock::setWallClock(at, kEast);
        // Must be stored before scheduler(), which reads the count while it initialises.
        store->setInt(NotificationManager::CONFIG_NUMBER_OF_ISSUED_NOTIFS, c.countBefore);
        f.requireDelayForNotifs = c.requireDelay;
        NotificationManager& s = scheduler();
        EXPECT_EQ(s.hoursSinceLastLaunch, c.hoursAway == 2 ? 0 : int(c.hoursAway)) << c.hoursAway;  // first start: 0
        EXPECT_EQ(s.numberOfIssuedNotifs, c.inUse) << c.hoursAway;
        EXPECT_EQ(store->getInt(NotificationManager::CONFIG_NUMBER_OF_ISSUED_NOTIFS), c.countAfter);
        destroy(s.object());
        step();
    }

    // Opened by a tap on a delivered notification: one click, and the screen's notifications cleared.
    device().registerChannel({"game_channel0", "Default Game Channel", "Generic notification", 3});
    platform::LocalNotification due;
    due.channel = "game_channel0";
    // A fire time of 0 is long past, so both are delivered in the next frame.
    due.fireTime = 0;
    int tapped = device().send(due);
    int other = device().send(due);
    step();
    // The opening has to be recorded before the manager is created, since the click is reported
    // while it initialises.
    ASSERT_TRUE(device().openFrom(tapped));
    NotificationManager& s = scheduler();
    EXPECT_FALSE(device().isDisplayed(other));
    EXPECT_EQ(publisherEvents(), std::vector<std::string>{"Notification:Click"});
    ComponentHooks::appPause(s, true);
    ComponentHooks::appPause(s, false);  // back from the background: no second click
    EXPECT_EQ(publisherEvents().size(), 1u);

    // One that arrives while the game runs is an impression.
    due.fireTime = kNow + kEast + 1 * 3600 * 60;
    // The fire time is 60 hours after kNow on the local scale and the clock stands at 43, so it is
    // still 17 hours ahead here. The jump below moves the clock past it.
    s.manager.scheduleNotification(due);
    Clock::setWallClock(at + 1 * 3600 * 60 + 10, kEast);
    step();
    EXPECT_EQ(publisherEvents().back(), "Notification:Impression");
}

TEST_F(Notifications, TheBuiltInTextsGoOutByTheLaunchCountAndEndAfterEleven) {
    FeatureFlags& f = flags();
    f.notifications = true;
    f.notificationDays = 2;
    NotificationManager& s = scheduler();
    // The count picks the text. 0 to 10 are valid, eleven texts in all, so 9 and 10 are the last
    // two.
    s.numberOfIssuedNotifs = 9;
    s.ScheduleNotifications();
    ASSERT_EQ(device().schedule().size(), 1u);
    // "move" is followed by U+FE0F, an invisible variation selector, before the space.
    EXPECT_EQ(device().schedule()[0].text,
              "\xF0\x9F\x91\x80 Your favorite couple can't wait to move\xEF\xB8\x8F \xF0\x9F\x95\xBA\xF0\x9F\xA6\xB5");
    EXPECT_DOUBLE_EQ(device().schedule()[0].fireTime, Clock::localNow() + 2 * kDay);
    f.emulateDelaySinceLaunch = true;
    s.numberOfIssuedNotifs = 10;
    s.ScheduleNotifications();
    ASSERT_EQ(device().schedule().size(), 1u);  // the one before was cancelled
    EXPECT_EQ(s.issuedNotification, "\u2764\uFE0F Make 'em move \U0001F970");
    // The built-in texts use two minutes under emulation, unlike the 15 seconds of the contextual
    // ones.
    EXPECT_DOUBLE_EQ(device().schedule()[0].fireTime, Clock::localNow() + 2 * 60);
    // Both values also clear what is pending although nothing replaces it. 11 is simply the end of
    // the texts, while a negative count is logged as an error.
    for (int broken : {11, -1}) {
        s.numberOfIssuedNotifs = broken;
        s.ScheduleNotifications();
        EXPECT_TRUE(device().schedule().empty()) << broken;
    }
    EXPECT_TRUE(log.contains("The stored launch count is -1", LogLevel::Error));
    s.hoursSinceLastLaunch = 44;
    EXPECT_TRUE(s.didDeliverNotification(0));
    EXPECT_TRUE(s.didDeliverNotification(1));
    EXPECT_FALSE(s.didDeliverNotification(2));  // 44 is not more than 48 - 4
}

}  // namespace
}  // namespace zel::game
