/*
 * Checks the level catalogue: cyclic lookup by a number starting at 1, and order overrides built
 * from two-character strings. A list is spawned from YAML and initialized by hand before lookups,
 * and overrides then change which entry a position leads to.
 */
#include "game/flow/level/level_definition.hpp"
#include "support/world_test.hpp"

#include <climits>

namespace zel::game {
namespace {

class Catalogue : public zel::testing::WorldTest {
protected:
    LevelDefinitionList& make(int entries) {
        std::string yaml = "name: List\ncomponents: [LevelDefinitionList]\nchildren:\n";
        for (int i = 0; i < entries; ++i)
            yaml += "  - {name: E" + std::to_string(i + 1) + ", components: [LevelDefinition]}\n";
        // The extra inactive entry must never be counted or returned.
        yaml += "  - {name: Off, active: false, components: [LevelDefinition]}\n";
        auto& list = *spawn(yaml).getComponent<LevelDefinitionList>();
        list.initialize();
        return list;
    }
    // Turns a missing entry into a name, so hits and misses fit in one table.
    static std::string at(LevelDefinitionList& list, int index) {
        LevelDefinition* d = list.getLevelDefinition(index);
        return d ? d->object().name() : "none";
    }
};

TEST_F(Catalogue, LooksUpCyclicallyWithTheSignedRemainder) {
    LevelDefinitionList& list = make(10);
    EXPECT_EQ(list.getLevelCount(), 10);  // the inactive entry is left out
    EXPECT_EQ(list.getLevels()[4]->levelIndex, 5);
    // The position is (index - 1) % count with the sign kept, and a negative result finds nothing.
    // With ten entries, 25 gives 4 and so E5, -1 gives -2, and -9 gives 0 and so E1. INT_MIN gives
    // -9 only if the subtraction does not overflow.
    struct Case {
        int index;
        const char* entry;
    } cases[] = {{1, "E1"},    {10, "E10"}, {11, "E1"},      {25, "E5"},       {0, "none"},
                 {-1, "none"}, {-9, "E1"},  {INT_MAX, "E7"}, {INT_MIN, "none"}};
    for (auto& c : cases) EXPECT_EQ(at(list, c.index), c.entry) << c.index;
    LevelDefinitionList& empty = make(0);
    EXPECT_EQ(at(empty, 1), "none");
    LevelDefinitionList& single = make(1);
    // -1 % 1 is 0, so a single entry answers even for index 0.
    EXPECT_EQ(at(single, 0), "E1");
}

TEST_F(Catalogue, SwapStringsBuildAnOrderOverride) {
    LevelDefinitionList& list = make(5);
    LevelOrderConfigurator::configureLevelOrder(list, "AC");
    // The first letter's entry moves to the second letter's place and those between shift down;
    // the two are not exchanged.
    EXPECT_EQ(list.levelOrder, (std::vector<int>{1, 2, 0, 3, 4}));
    EXPECT_EQ(at(list, 3), "E1");
    list.setLevelOrder({4});  // shorter than the list: later positions map to themselves
    EXPECT_EQ(at(list, 1), "E5");
    EXPECT_EQ(at(list, 2), "E2");

    LevelDefinitionList& other = make(5);
    LevelOrderConfigurator::configureLevelOrder(other, "ABC");
    LevelOrderConfigurator::configureLevelOrder(other, "A~");
    EXPECT_TRUE(other.levelOrder.empty());
    EXPECT_TRUE(log.contains("Unrecognized level order swap string! ABC", LogLevel::Error));
    EXPECT_TRUE(log.contains("Unrecognized level order swap indexes! A~", LogLevel::Error));
    // F stands for index 5, one past the last of five entries. This throws, while the malformed
    // strings above only log an error.
    EXPECT_THROW(LevelOrderConfigurator::configureLevelOrder(other, "AF"), std::runtime_error);
    EXPECT_TRUE(other.levelOrder.empty());

    struct Case {
        // The code is an int so that 0xE9 stays 233, whatever the sign of char.
        int c, index;
    } codes[] = {{'A', 0},  {'Z', 25}, {'a', 26}, {'z', 51}, {'0', 52},
                 {'9', 61}, {':', 62}, {'@', 68}, {'[', -1}, {0xE9, -1}};
    for (auto& c : codes) EXPECT_EQ(LevelOrderConfigurator::asciiToLevelIndex(c.c), c.index) << c.c;
}

}  // namespace
}  // namespace zel::game
