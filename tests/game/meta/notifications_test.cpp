#include "game/meta/notifications/notifications.hpp"

#include "engine/assets/content_folder.hpp"
#include "engine/localization/localization.hpp"
#include "engine/preferences/preferences.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "support/temp_folder.hpp"
#include "support/world_test.hpp"

namespace zel::game {
namespace {

class Notifications : public zel::testing::WorldTest {
protected:
    Notifications() : store(PreferenceStore::inMemory()) {
        Preferences::install(store.get());
        Localization::reset();
    }
    ~Notifications() override {
        FeatureFlags::Instance = nullptr;
        Localization::reset();
        Preferences::install(nullptr);
    }
    FeatureFlags& flags() {
        auto& f = *spawn("name: Flags\nactive: false\ncomponents: [FeatureFlags]").getComponent<FeatureFlags>();
        FeatureFlags::Instance = &f;
        return f;
    }
    std::unique_ptr<PreferenceStore> store;
};

TEST_F(Notifications, TokensBecomeEmojiAndUnknownNamesAreLeftOut) {
    auto& n = *spawn("name: N\ncomponents: [ContextualNotification]").getComponent<ContextualNotification>();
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

TEST_F(Notifications, TheSchedulerTakesTextsOnlyWhenSwitchedOnAndInEnglish) {
    FeatureFlags& f = flags();
    f.notifications = false;
    Ref<Object> off = &spawn("name: Off\ncomponents: [NotificationManager]");
    step(2);
    EXPECT_FALSE(off);  // switched off: the scheduler removes itself
    EXPECT_FALSE(NotificationManager::Instance);

    f.notifications = true;
    f.notificationDays = 0;
    f.doubleNotification = true;
    auto& scheduler = *spawn("name: On\ncomponents: [NotificationManager]").getComponent<NotificationManager>();
    scheduler.issueContextualNotification("early", "");
    EXPECT_TRUE(scheduler.issuedNotification.empty());  // not initialised before its first frame
    step();
    scheduler.issueContextualNotification("", "next");
    EXPECT_TRUE(scheduler.issuedNotification.empty());
    scheduler.issueContextualNotification("first", "second");
    EXPECT_EQ(scheduler.issuedNotification, "second");
    EXPECT_TRUE(log.contains("1 days from now (not scheduled: no notification service): first"));
    EXPECT_TRUE(log.contains("2 days from now (not scheduled: no notification service): second"));

    zel::testing::TempFolder content;
    content.write("strings/locales.yaml",
                  "asset: LocaleList\nlocales:\n  - {name: English, code: en}\n"
                  "  - {name: Fran\u00e7ais, code: fr}\n");
    world.resources().setContentFolder(std::make_shared<ContentFolder>(content.path()));
    Localization::reset();
    Localization::selectLocale("fr");
    scheduler.issueContextualNotification("bonjour", "");
    EXPECT_EQ(scheduler.issuedNotification, "second");
    EXPECT_FALSE(f.notifications);  // off until the next start
}

}  // namespace
}  // namespace zel::game
