/*
 * Checks colour parsing and comparison, random draws, ranged vectors, comparison signs, axis
 * helpers and value events that pass a changed or filtered value to listeners. The tests share the
 * plain world fixture, whose log also serves as evidence of how a result was reached. Random draws
 * come from state outside any one World object, which the seed test depends on.
 */
#include "game/common/util/utils.hpp"
#include "game/common/util/value_events.hpp"
#include "support/test_types.hpp"
#include "support/world_test.hpp"

namespace zel::game {
namespace {

using Utils = zel::testing::WorldTest;

// The prefix may be #, 0x or absent, and missing alpha digits mean opaque. 80 in hex is 128, hence
// 128/255.
TEST_F(Utils, HexColoursAndTheColourEditor) {
    struct Case {
        const char* text;
        Color expected;
    } cases[] = {
        {"#FF000080", {1, 0, 0, 128 / 255.0f}},
        {"0x00FF00", {0, 1, 0, 1}},
        {"FF0000", {1, 0, 0, 1}},
        {"#FF0000", {1, 0, 0, 1}},
    };
    for (auto& c : cases) EXPECT_EQ(ColorUtils::Hex(c.text), c.expected) << c.text;
    // 0.5 * 255 is 127.5, and the fraction is cut off rather than rounded.
    EXPECT_EQ(ColorUtils::set(Color(0.5f, 1, 0)).toStringRGB(), "[127,255,0]");
    EXPECT_EQ(ColorUtils::set(Color(0.5f, 1, 0)).toString(), "[0.5,1,0,1]");
    // Intensity 1 doubles 0.25 to 0.5, and alpha comes out as 1 instead of 0.3.
    EXPECT_EQ(ColorUtils::set(Color(0.25f, 0.25f, 0.25f, 0.3f)).intensity(1).get(), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_TRUE(ColorUtils::equalRgb({0, 0, 0, 0}, {0.09f, 0, 0, 1}));
}

TEST_F(Utils, HueSimilarity) {
    Color a = Color::hsv(0.95f, 1, 1), b = Color::hsv(0.05f, 1, 1);
    // Hue is a circle: 0.95 and 0.05 are 0.1 apart through 1, giving 90 percent. A plain
    // difference of 0.9 would give 10.
    EXPECT_NEAR(ColorUtils::getSimilarityPercentage(a, b), 90, 1e-3);
    EXPECT_TRUE(ColorUtils::isAlike(a, b));
    EXPECT_NEAR(ColorUtils::getSimilarityPercentage(Color::hsv(0, 1, 1), Color::hsv(0.3f, 1, 1)), 70, 1e-3);
    EXPECT_FALSE(ColorUtils::isAlike(Color::hsv(0, 1, 1), Color::hsv(0.3f, 1, 1)));
}

TEST_F(Utils, ARandomDifferentColourFallsBackWhenAllAreAlike) {
    Color red = Color::hsv(0, 1, 1);
    std::vector<Color> reds = {Color::hsv(0.02f, 1, 1), Color::hsv(0.98f, 1, 1)};
    // Both candidates are within 0.02 of the hue of red, so no draw is accepted and the first
    // entry is returned.
    EXPECT_EQ(ColorUtils::findRandomDifferentColor(red, reds), reds[0]);
    int picks = 0;
    for (auto& r : log.records()) picks += r.text.rfind("Similarity: ", 0) == 0;
    // One line is logged per random try, so the count shows that the tries stop at 50 before the
    // fallback.
    EXPECT_EQ(picks, 50);
    EXPECT_TRUE(log.contains("Falling back to iterating"));
    std::vector<Color> mixed = {reds[0], Color::hsv(0.5f, 1, 1)};
    // Only the second entry differs enough, so the result does not depend on which entries are
    // drawn.
    EXPECT_EQ(ColorUtils::findRandomDifferentColor(red, mixed), mixed[1]);
}

TEST_F(Utils, RandomRangesAndRangedVectors) {
    // The upper bound is exclusive, which leaves 0 as the only possible draw.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(RandomUtils::getRange(0, 1), 0);
    EXPECT_TRUE(RandomUtils::dieToss(1));
    RangedVector3 r;
    r.x = {-2, 4};
    // Negative input scales the low end and positive input the high end: -0.5 of 2 is -1, 0.5 of 4
    // is 2.
    EXPECT_EQ(r.getCenteredValue(-0.5f).x, -1);
    EXPECT_EQ(r.getCenteredValue(0.5f).x, 2);
    // Halfway maps to 0, not to 1, the arithmetic middle of -2 and 4.
    EXPECT_EQ(r.getValue(0.5f).x, 0);
    EXPECT_TRUE(r.IsInRange({4, 1, 0}));
    EXPECT_FALSE(r.IsInRange({4.1f, 0.5f, 0}));
    FlagsVector3 f{true, false, true};
    EXPECT_EQ(f.strip({1, 2, 3}), Vec3(1, 0, 3));
    EXPECT_THROW(CollectionUtils::random(std::vector<int>{}), std::invalid_argument);
}

TEST_F(Utils, TheSameSeedGivesTheSameDraws) {
    std::vector<int> first;
    for (int i = 0; i < 5; ++i) first.push_back(RandomUtils::getRange(0, 1000));
    // Constructing another World restarts the random sequence, so the next five draws repeat the
    // first five.
    World again;
    std::vector<int> second;
    for (int i = 0; i < 5; ++i) second.push_back(RandomUtils::getRange(0, 1000));
    EXPECT_EQ(first, second);
}

TEST_F(Utils, ComparisonsAndAxes) {
    using S = ArithmeticComparisonSign;
    EXPECT_TRUE(Extensions::evaluate(S::Equal, 0.1f + 0.2f, 0.3f));
    EXPECT_FALSE(Extensions::evaluate(S::Equal, 1, 2));
    EXPECT_TRUE(Extensions::evaluate(S::LessThanOrEqual, 2, 2));
    EXPECT_FALSE(Extensions::evaluate(S(9), 1, 1));
    // Axes that were zero become 1 and the used axis becomes 0.
    EXPECT_EQ(VectorUtils::getInvertedDirection({0, 2, 0}), Vec3(1, 0, 1));
    EXPECT_EQ(VectorUtils::getVectorForAxis(3), Vec3::zero());
    EXPECT_EQ(VectorUtils::getValueForAxis({1, 2, 3}, 2), 3);
}

TEST_F(Utils, ValueEventsClampAndBreakDown) {
    Object& o = spawn(R"(
name: Root
components:
  - ClampFloatEvent: {listeners: [{target: /:Holder, call: setSpeed}], maxValue: 2}
  - BreakDownBoolEvent: {onTrue: [{target: /:Holder, call: bump}]}
  - Holder
)");
    // 5 is cut to maxValue before the listener sees it, so setSpeed receives 2.
    o.getComponent<ClampFloatEvent>()->trigger(5);
    EXPECT_EQ(o.getComponent<zel::testing::Holder>()->speed, 2);
    o.getComponent<BreakDownBoolEvent>()->handleBool(true);
    // No listener is given for false, so the count stays at 1.
    o.getComponent<BreakDownBoolEvent>()->handleBool(false);
    EXPECT_EQ(o.getComponent<zel::testing::Holder>()->count, 1);
}

}  // namespace
}  // namespace zel::game
