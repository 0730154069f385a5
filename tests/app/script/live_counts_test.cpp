/*
 * Counts a world's live objects before and after a small family of them comes and goes, then
 * checks that the formatted line carries each expected key.
 */
#include "app/script/live_counts.hpp"

#include "support/world_test.hpp"

namespace zel::app {
namespace {

class LiveCountsTest : public testing::WorldTest {};

TEST_F(LiveCountsTest, ObjectsCountUntilTheyAreDestroyedAndTheLineNamesEveryCount) {
    LiveCounts before = measureLiveCounts(world);
    Object& a = world.createObject("A");
    world.createObject("B", &a.transform());
    // Compared with the first measurement, as the world may hold objects of its own. Destroying A
    // must take its child B along.
    EXPECT_EQ(measureLiveCounts(world).objects, before.objects + 2);
    destroy(a);
    step();
    LiveCounts after = measureLiveCounts(world);
    EXPECT_EQ(after.objects, before.objects);
    EXPECT_GT(after.residentKib, 1000);
    std::string line = formatLiveCounts(after);
    for (const char* key : {"objects=", "tweens=", "routines=", "bodies=", "joints=", "sources=", "voices=",
                            "gl_objects=", "resident_kib="})
        EXPECT_NE(line.find(key), std::string::npos) << key;
}

}  // namespace
}  // namespace zel::app
