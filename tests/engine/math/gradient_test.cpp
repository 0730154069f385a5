/*
 * Checks that a gradient blends colour and alpha from two separate key lists and holds the end
 * keys outside their range. Each key is a value followed by its time.
 */
#include "engine/math/gradient.hpp"

#include <gtest/gtest.h>

namespace zel {

TEST(Gradient, ColourAndAlphaKeysBlendSeparately) {
    Gradient g;
    g.colorKeys = {{Color::red(), 0}, {Color::blue(), 1}};
    g.alphaKeys = {{1, 0}, {0, 0.5f}};
    EXPECT_EQ(g.evaluate(0.5f), Color(0.5f, 0, 0.5f, 0));
    // Colour is a quarter of the way from red to blue, while alpha is already halfway, because its
    // keys span only 0 to 0.5.
    EXPECT_EQ(g.evaluate(0.25f), Color(0.75f, 0, 0.25f, 0.5f));
    EXPECT_EQ(g.evaluate(1), Color(0, 0, 1, 0));
    // A colour key's own alpha plays no part.
    g.colorKeys[0].color = Color::red().withAlpha(0.1f);
    EXPECT_EQ(g.evaluate(0).a, 1.0f);
}

TEST(Gradient, HoldsEndsAndDefaultsToOpaqueWhite) {
    Gradient g;
    EXPECT_EQ(g.evaluate(0.3f), Color::white());
    g.alphaKeys = {{0.5f, 0.5f}};
    // Each list falls back by itself: with no colour keys the colour stays white, while alpha
    // comes from its single key.
    EXPECT_EQ(g.evaluate(0), Color::white().withAlpha(0.5f));
    g.colorKeys = {{Color::green(), 0.2f}, {Color::black(), 0.8f}};
    EXPECT_EQ(g.evaluate(-1), Color::green().withAlpha(0.5f));
    EXPECT_EQ(g.evaluate(0.1f), Color::green().withAlpha(0.5f));
    EXPECT_EQ(g.evaluate(0.9f), Color::black().withAlpha(0.5f));
    EXPECT_EQ(g.evaluate(0.5f), Color(0, 0.5f, 0, 0.5f));
}

TEST(Gradient, UnsortedKeysAndHardEdges) {
    Gradient g;
    g.colorKeys = {{Color::blue(), 1}, {Color::red(), 0}, {Color::green(), 0.5f}};
    // Once ordered by time, red at 0 and green at 0.5 are the neighbours of 0.25.
    EXPECT_EQ(g.evaluate(0.25f), Color(0.5f, 0.5f, 0));
    EXPECT_EQ(g.evaluate(0.75f), Color(0, 0.5f, 0.5f));
    // Two keys at the same time make a hard edge, and at exactly that time the later one in the
    // list wins.
    g.colorKeys = {{Color::red(), 0}, {Color::red(), 0.5f}, {Color::blue(), 0.5f}, {Color::blue(), 1}};
    EXPECT_EQ(g.evaluate(0.49f), Color::red());
    EXPECT_EQ(g.evaluate(0.5f), Color::blue());
}

}  // namespace zel
