#include "platform/local/local_notifications.hpp"

#include "engine/scene/clock.hpp"
#include "support/temp_folder.hpp"
#include "support/world_test.hpp"

#include <fstream>

namespace zel::platform {
namespace {

constexpr double kNow = 1'800'000'000;  // a Friday in January 2027, UTC
constexpr double kEast = 3600;          // the device's clock is an hour ahead of UTC

class LocalNotificationsTest : public zel::testing::WorldTest {
protected:
    LocalNotificationsTest() : owner(world.createObject("Listener")) { Clock::setWallClock(kNow, kEast); }
    ~LocalNotificationsTest() override { Clock::setWallClock(-1); }
    /// The stand-in as a fresh start of the game finds it in `folder`.
    LocalNotifications& start() {
        Platform& p = Platform::of(world);
        p.configure({}, folder.path());
        p.localNotifications().received.connect(owner, [this](const LocalNotification& n) { heard.push_back(n.id); });
        return p.localNotifications();
    }
    static LocalNotification on(const char* channel, const std::string& text, double inSeconds) {
        LocalNotification n;
        n.channel = channel;
        n.title = "Title";
        n.text = text;
        n.badgeNumber = 1;
        n.fireTime = kNow + kEast + inSeconds;
        return n;
    }
    zel::testing::TempFolder folder;
    Object& owner;
    std::vector<int> heard;
};

TEST_F(LocalNotificationsTest, TheScheduleOutlastsARestartByteForByte) {
    LocalNotifications& first = start();
    EXPECT_EQ(first.send(on("game", "no channel yet", 60)), -1);
    first.registerChannel({"game", "Game", "Generic", 3});
    // A variation selector, a tab, a line break and a backslash all come back as sent.
    std::string odd = "move\xEF\xB8\x8F \xF0\x9F\x95\xBA\tone\ntwo\\";
    int a = first.send(on("game", odd, 60));
    int b = first.send(on("game", "later", 3600));
    EXPECT_GT(b, a);
    first.cancel(a);

    LocalNotifications& again = start();
    EXPECT_TRUE(again.hasChannel("game"));
    ASSERT_EQ(again.schedule().size(), 1u);
    EXPECT_EQ(again.status(a), NotificationStatus::Unknown);  // cancelled
    EXPECT_EQ(again.status(b), NotificationStatus::Scheduled);
    int c = again.send(on("game", odd, 60));
    EXPECT_GT(c, b);  // ids are never handed out twice, even across restarts
    LocalNotifications& third = start();
    ASSERT_EQ(third.schedule().size(), 2u);
    EXPECT_EQ(third.schedule()[1].text, odd);
    EXPECT_EQ(third.schedule()[1].badgeNumber, 1);
    EXPECT_DOUBLE_EQ(third.schedule()[1].fireTime, kNow + kEast + 60);
}

TEST_F(LocalNotificationsTest, WhatFallsDueByTheWallClockIsDelivered) {
    LocalNotifications& n = start();
    n.registerChannel({"game", "Game", "Generic", 3});
    int soon = n.send(on("game", "soon", 2));
    int late = n.send(on("game", "late", 3 * 3600));
    step(60);  // one second
    EXPECT_EQ(n.status(soon), NotificationStatus::Scheduled);
    step(70);
    EXPECT_EQ(n.status(soon), NotificationStatus::Delivered);
    EXPECT_EQ(heard, std::vector<int>{soon});  // while running: a received event, once
    step(60);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_TRUE(log.contains("delivered #" + std::to_string(soon)));

    // Closed for four hours: the late one is on the screen at the next start, with nobody told.
    Clock::setWallClock(kNow + 4 * 3600, kEast);
    heard.clear();
    LocalNotifications& back = start();
    EXPECT_EQ(back.status(soon), NotificationStatus::Delivered);
    EXPECT_EQ(back.status(late), NotificationStatus::Delivered);
    EXPECT_TRUE(back.isDisplayed(late));
    step();
    EXPECT_TRUE(heard.empty());
}

TEST_F(LocalNotificationsTest, CancellingByChannelDismissingAndOpening) {
    LocalNotifications& n = start();
    n.registerChannel({"game", "Game", "Generic", 3});
    n.registerChannel({"welcome", "Welcome", "Welcome back", 3});
    int game = n.send(on("game", "level", 3600));
    int welcome = n.send(on("welcome", "back", 3600));
    int due = n.send(on("game", "due", -1));
    step();
    n.cancelAllPending("game");
    EXPECT_EQ(n.status(game), NotificationStatus::Unknown);
    EXPECT_EQ(n.status(welcome), NotificationStatus::Scheduled);  // another channel's stays
    EXPECT_EQ(n.status(due), NotificationStatus::Delivered);      // delivered ones are not pending

    EXPECT_FALSE(n.openFrom(welcome));  // not delivered: nothing opens the game from it
    EXPECT_FALSE(n.takeOpeningNotification());
    EXPECT_TRUE(n.openFrom(due));
    EXPECT_FALSE(n.isDisplayed(due));
    auto opening = n.takeOpeningNotification();
    ASSERT_TRUE(opening);
    EXPECT_EQ(opening->text, "due");
    EXPECT_FALSE(n.takeOpeningNotification());  // reported once

    int shown = n.send(on("game", "shown", -1));
    step();
    EXPECT_TRUE(n.isDisplayed(shown));
    n.dismissAllDisplayed();
    EXPECT_FALSE(n.isDisplayed(shown));
    EXPECT_EQ(n.status(shown), NotificationStatus::Delivered);  // off the screen, still delivered
    n.cancelAllPending("");
    EXPECT_EQ(n.status(welcome), NotificationStatus::Unknown);
}

TEST_F(LocalNotificationsTest, ABrokenLineIsLeftOutAndTheRestLoads) {
    {
        std::ofstream file(folder.path() / LocalNotifications::kFileName);
        file << "next\t7\nchannel\tgame\tGame\tGeneric\t3\nnotification\tbroken\n"
                "notification\t3\t1\t0\t1800003600\t-\tgame\t1\t\t\tT\tkept\n";
    }
    LocalNotifications& n = start();
    ASSERT_EQ(n.schedule().size(), 1u);
    EXPECT_EQ(n.schedule()[0].text, "kept");
    EXPECT_TRUE(log.contains("not a notification line", LogLevel::Warning));
    EXPECT_EQ(n.send(on("game", "next", 60)), 7);
}

}  // namespace
}  // namespace zel::platform
