/*
 * Checks hex parsing, conversion to and from hue, saturation and value, and blending. The
 * comparisons rely on colour equality allowing a small rounding error.
 */
#include "engine/math/color.hpp"

#include <gtest/gtest.h>

namespace zel {

TEST(Color, ParsesHexWithOrWithoutHashAndAlpha) {
    Color c;
    ASSERT_TRUE(Color::parseHex("#ff8000", c));
    // Hex 80 is 128, so green is 128 / 255 and not quite 0.5. Without alpha digits the colour is
    // opaque.
    EXPECT_EQ(c, Color(1, 128 / 255.0f, 0, 1));
    ASSERT_TRUE(Color::parseHex("00FF0080", c));
    EXPECT_EQ(c, Color(0, 1, 0, 128 / 255.0f));
    for (const char* bad : {"", "#fff", "ff80001", "gg0000", "#ff80 0"}) EXPECT_FALSE(Color::parseHex(bad, c)) << bad;
}

TEST(Color, HsvRoundTripsAndWrapsHue) {
    const Color cases[] = {Color::red(), Color::green(), Color::blue(), {0.2f, 0.4f, 0.8f}, {0.9f, 0.1f, 0.5f}};
    for (Color c : cases) {
        float h, s, v;
        c.toHsv(h, s, v);
        EXPECT_EQ(Color::hsv(h, s, v), c);
    }
    EXPECT_EQ(Color::hsv(1.0f / 3, 1, 1), Color::green());
    // A full turn of hue is 1, so 4/3 and -2/3 both wrap to the 1/3 of green.
    EXPECT_EQ(Color::hsv(1 + 1.0f / 3, 1, 1), Color::green());
    EXPECT_EQ(Color::hsv(-2.0f / 3, 1, 1), Color::green());
}

TEST(Color, LerpClampsAndEqualityIsApproximate) {
    EXPECT_EQ(Color::lerp(Color::black(), Color::white(), 2), Color::white());
    EXPECT_EQ(Color::lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color(0.5f, 0.5f, 0.5f), Color(0.5f, 0.5f, 0.5f + 5e-6f));
    EXPECT_NE(Color::white(), Color::white().withAlpha(0.99f));
}

}  // namespace zel
