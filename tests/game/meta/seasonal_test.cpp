/*
 * Checks date-bound content by setting the wall clock and then asking SeasonalUtils, or by
 * spawning objects that react to the season when they start. The clock must be set before an
 * object starts. The clock and the preferences are global, so the fixture installs an in-memory
 * store and undoes both at the end. The last test runs the shipped level in and out of season.
 */
#include "game/meta/notifications/seasonal_level.hpp"

#include "engine/assets/content_folder.hpp"
#include "engine/preferences/preferences.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/clock.hpp"
#include "game/common/persistence/persistence_utils.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/meta/notifications/notifications.hpp"
#include "support/paths.hpp"
#include "support/world_test.hpp"

namespace zel::game {
namespace {

using Season = SeasonalUtils::Season;

class Seasons : public zel::testing::WorldTest {
protected:
    Seasons() : store(PreferenceStore::inMemory()) { Preferences::install(store.get()); }
    // The preferences hold a plain pointer to the store, so it is taken out here, before the
    // member is destroyed. Resetting the clock keeps a test's date from leaking into the next one.
    ~Seasons() override {
        Clock::setWallClock(-1);
        Preferences::install(nullptr);
    }
    static double utc(int year, int month, int day, double seconds = 0) {
        return TimeUtils::secondsAtDate(year, month, day) + seconds;
    }
    std::unique_ptr<PreferenceStore> store;
};

TEST_F(Seasons, HalloweenRunsByTheWallClockFromTheTwentyFirstToTheFirstInclusive) {
    // The season's edges are tested to the second: 86399 is 23:59:59 on 20 October, still outside,
    // and 1 November counts at midnight but not one second later.
    struct Case {
        double at;
        bool halloween;
    } cases[] = {
        {utc(2027, 10, 20, 86399), false}, {utc(2027, 10, 21), true},    {utc(2027, 10, 31, 43200), true},
        {utc(2027, 11, 1), true},          {utc(2027, 11, 1, 1), false}, {utc(2028, 3, 1), false},
    };
    // At eight hours behind UTC, midnight on 21 October is still 16:00 on the 20th locally, yet
    // the season must already be on.
    for (const Case& c : cases) {
        // The device's own time zone does not move the season: it goes by UTC.
        Clock::setWallClock(c.at, -8 * 3600);
        EXPECT_EQ(SeasonalUtils::isWithinSeason(Season::Halloween), c.halloween) << std::fixed << c.at;
        EXPECT_TRUE(SeasonalUtils::isWithinSeason(Season::Regular));
    }
    Clock::setWallClock(utc(2027, 6, 1));
    // These dates are not the window tested above: the start given here is 29 October, eight days
    // after the season opens, while the end is the same.
    EXPECT_EQ(SeasonalUtils::getSeasonStartDate(Season::Halloween, true), std::time_t(utc(2027, 10, 29)));
    EXPECT_EQ(SeasonalUtils::getSeasonEndDate(Season::Halloween, true), std::time_t(utc(2027, 11, 1)));

    for (bool inSeason : {false, true}) {
        Clock::setWallClock(utc(2027, inSeason ? 10 : 9, 25));
        // The object is spawned inactive so that its components first run on setActive(true). The
        // notification begins disabled, so only the seasonal component can have enabled it.
        Object& o = spawn(
            "name: Deco\nactive: false\ncomponents:\n  - {ContextualNotification: {enabled: false}}\n"
            "  - SeasonalEnableComponent: {season: Halloween, component: /:ContextualNotification}\n");
        o.setActive(true);
        EXPECT_EQ(o.getComponent<ContextualNotification>()->enabled(), inSeason);
    }
}

TEST_F(Seasons, ASeasonalLevelIsMarkedWhenItStartsAndSkippedEverAfter) {
    Object& o = spawn("name: Pumpkins\ncomponents: [SeasonalLevel: {persistenceKey: pumpkinDay}]");
    auto& level = *o.getComponent<SeasonalLevel>();
    EXPECT_TRUE(PersistenceUtils::getBool("pumpkinDay", false) == false);
    // Spawning alone does not mark the level; the mark is written in the first step.
    step();
    EXPECT_TRUE(PersistenceUtils::getBool("pumpkinDay", false));
    EXPECT_FALSE(store->dirty());  // saved at once
    EXPECT_TRUE(level.shouldLevelBeSkipped());
    EXPECT_FALSE(SeasonalLevel::wasPlayed("other"));

    EXPECT_FALSE(SeasonalLevel::wasPlayed(""));
    EXPECT_TRUE(log.contains("Seasonal level persistence key is empty!", LogLevel::Error));
    SeasonalLevel::markAsPlayed("");
    EXPECT_TRUE(SeasonalLevel::wasPlayed(""));  // the empty key is still used
}

/// The shipped seasonal level: its pumpkins are there all year and grin only in their season, when the bats and
/// the dusk come too; it is played once.
TEST_F(Seasons, PumpkinDayShowsItsPumpkinsInSeasonAndIsPlayedOnce) {
    world.resources().setContentFolder(std::make_shared<ContentFolder>(zel::testing::contentDir()));
    Ref<Object> level = world.resources().loadTemplate("levels/pumpkin_day");
    ASSERT_TRUE(level);
    for (bool inSeason : {false, true}) {
        Clock::setWallClock(utc(2027, inSeason ? 10 : 12, 25));
        Object& shown = instantiate(*level);
        step();
        std::vector<Object*> faces;
        for (const char* pumpkin : {"Patch/Big pumpkin", "Patch/Small pumpkin", "Patch/Back pumpkin",
                                    "Patch/Front pumpkin", "Tower/Pumpkin"}) {
            Object* p = shown.find(pumpkin);
            // Stops the test on a missing pumpkin, before the pointer is used below.
            ASSERT_TRUE(p) << pumpkin;
            EXPECT_TRUE(p->find("Core")->getComponent<Renderer>()->enabled()) << pumpkin;
            faces.push_back(p->find("Face"));
        }
        for (Object* face : faces) EXPECT_EQ(face->activeInHierarchy(), inSeason) << face->path();
        EXPECT_EQ(shown.find("Halloween/Bats")->activeInHierarchy(), inSeason);
        EXPECT_EQ(shown.find("Halloween/Dusk")->activeInHierarchy(), inSeason);
        EXPECT_TRUE(shown.getComponent<SeasonalLevel>()->shouldLevelBeSkipped()) << "marked once it has started";
        destroyImmediate(shown);
        // The played mark outlives the destroyed level. Without this the second pass would find
        // the mark of the first, and its check would prove nothing.
        Preferences::deleteKey("PumpkinDayPlayed");
    }
}

}  // namespace
}  // namespace zel::game
