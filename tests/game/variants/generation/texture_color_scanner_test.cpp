/*
 * Draws tiny images from text, runs TextureColorScanner over them and checks the exact coordinates
 * in their exact order; the IntVec2s helpers get a test of their own. In the text the last string
 * is row 0 and a dot is an empty pixel. Column 0 holds the legend that gives colours their index,
 * and the scan starts in column 1. next() moves to a pixel, then fill() or fillLine() takes and
 * marks its shape, so later next() calls pass it over.
 */
#include "game/variants/generation/texture_color_scanner.hpp"
#include "level_image.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

namespace zel::game {
namespace {

using testing::drawImage;

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};
const std::map<char, Color> kColours{{'r', kRed}, {'g', kGreen}, {'b', kBlue}};

// Drains the scanner from its present position, so a second call on the same scanner finds nothing
// more.
std::vector<IntVec2> everyNext(TextureColorScanner& s) {
    std::vector<IntVec2> found;
    while (s.next()) found.push_back(s.coord());
    return found;
}

TEST(IntVec2s, CompareHashAndPrintAsValues) {
    IntVec2 a{2, 3};
    EXPECT_EQ(a, IntVec2s::create(2, 3));
    EXPECT_EQ(IntVec2s::hash(a), IntVec2s::hash({2, 3}));
    EXPECT_EQ(IntVec2s::toText(a), "[2,3]");
    EXPECT_EQ(IntVec2s::toText({3, -1}), "[3,-1]");
    EXPECT_EQ(IntVec2s::getLeft(IntVec2s::right), IntVec2s::up);
    EXPECT_EQ(IntVec2s::negate(a), IntVec2(-2, -3));
    // The 9 is the dropped y; rounding down would have given -2 for -1.7.
    EXPECT_EQ(IntVec2s::create(Vec3{-1.7f, 9, 2.9f}), IntVec2(-1, 2));  // x and z, toward zero
    EXPECT_EQ(IntVec2s::toV3zy(a), Vec3(0, 3, 2));
    EXPECT_EQ(IntVec2s::toV3xz(a), Vec3(2, 0, 3));
    // The hash wraps in 32 bits: 100000 * -1521134295 overflows.
    EXPECT_EQ(IntVec2s::hash({100000, 7}), std::int32_t(std::uint32_t(100000) * 2773833001u + 7u + 1809320515u));
    std::unordered_set<IntVec2, IntVec2s::Hash> set{a, {2, 3}, {3, 2}};
    EXPECT_EQ(set.size(), 2u);
    // Degrees are counted from up, with right at 90. The last three rows pin the odd inputs: no
    // step gives 0, the diagonal {1, 1} turns like right, and {0, 5} turns like a single step up.
    for (auto [step, degrees] : std::vector<std::pair<IntVec2, float>>{{IntVec2s::left, -90},
                                                                       {IntVec2s::right, 90},
                                                                       {IntVec2s::up, 0},
                                                                       {IntVec2s::down, 180},
                                                                       {{0, 0}, 0},
                                                                       {{1, 1}, 90},
                                                                       {{0, 5}, 0}})
        EXPECT_EQ(IntVec2s::getRotation(step), degrees) << IntVec2s::toText(step);
}

TEST(TextureColorScanner, ReadsTheLegendFromColumnZeroUpToTheFirstGap) {
    auto s = TextureColorScanner::create(drawImage({"r..", "b..", ".g.", "g.."}, kColours));
    ASSERT_EQ(s.getIndexedColors().size(), 1u);  // green at row 0; row 1 is a gap
    EXPECT_EQ(s.getColorIndex(kGreen), 0);
    // EXPECT_THROW checks just the type, so the inner catch compares the message and rethrows to
    // satisfy the outer check.
    EXPECT_THROW(
        {
            try {
                s.getColorIndex(kBlue);
            } catch (const std::logic_error& e) {
                EXPECT_STREQ(e.what(), "Index not defined for color");
                throw;
            }
        },
        std::logic_error);

    auto empty = TextureColorScanner::create(drawImage({".r", ".r"}, kColours));
    EXPECT_TRUE(empty.getIndexedColors().empty());
    EXPECT_EQ(everyNext(empty), (std::vector<IntVec2>{{1, 0}, {1, 1}}));  // scanning is unaffected
}

TEST(TextureColorScanner, NextWalksColumnsBottomUpFromColumnOneAndSkipsMarkedPixels) {
    auto s = TextureColorScanner::create(drawImage({"r.rg", "r.g.", "rr.b"}, kColours));
    ASSERT_TRUE(s.next());
    EXPECT_EQ(s.coord(), IntVec2(1, 0));  // the first call does not skip row 0
    EXPECT_TRUE(s.isColor(kRed));
    EXPECT_EQ(s.index(), 0);
    s.mark(2, 1);
    // Green at (2, 1) is missing because of the mark. Column 2 then gives only row 2, and column 3
    // gives rows 0 and 2.
    EXPECT_EQ(everyNext(s), (std::vector<IntVec2>{{2, 2}, {3, 0}, {3, 2}}));
    EXPECT_FALSE(s.next());
}

TEST(TextureColorScanner, FillTakesOneColoursTouchingAreaInDepthFirstOrder) {
    // Red and green touch but stay apart; the red L is one shape.
    auto s = TextureColorScanner::create(drawImage({".rg.", ".rgg", ".rrr"}, kColours));
    ASSERT_TRUE(s.next());
    std::vector<IntVec2> red;
    s.fill(red);
    // From (1, 0) the fill runs right to (3, 0) before it climbs column 1, so right is tried ahead
    // of up.
    EXPECT_EQ(red, (std::vector<IntVec2>{{1, 0}, {2, 0}, {3, 0}, {1, 1}, {1, 2}}));
    ASSERT_TRUE(s.next());
    EXPECT_EQ(s.coord(), IntVec2(2, 1));
    std::vector<IntVec2> green;
    s.fill(green);
    EXPECT_EQ(green, (std::vector<IntVec2>{{2, 1}, {3, 1}, {2, 2}}));
    EXPECT_FALSE(s.next());  // every pixel is marked
}

TEST(TextureColorScanner, FillMayTakeInALegendPixel) {
    auto s = TextureColorScanner::create(drawImage({"rr"}, kColours));
    ASSERT_TRUE(s.next());
    std::vector<IntVec2> shape;
    s.fill(shape);
    // The scan never starts in column 0, yet the fill spreads left into it.
    EXPECT_EQ(shape, (std::vector<IntVec2>{{1, 0}, {0, 0}}));
}

TEST(TextureColorScanner, FillOfALargeAreaDoesNotRunOutOfStack) {
    // A fill that called itself for each pixel could go 1.44 million calls deep here. The expected
    // total includes column 0, which the fill reaches from (1, 0).
    ReadableImage big{1200, 1200, std::vector<Color>(1200 * 1200, kBlue)};
    auto s = TextureColorScanner::create(std::move(big));
    ASSERT_TRUE(s.next());
    std::vector<IntVec2> all;
    s.fill(all);
    EXPECT_EQ(all.size(), 1200u * 1200u);
}

TEST(TextureColorScanner, FillLineFollowsTheRunTheSecondPixelChooses) {
    struct Case {
        const char* name;
        std::vector<std::string> image;
        IntVec2 start;
        std::vector<IntVec2> run;
    };
    for (const Case& c : std::vector<Case>{
             // An L: from its corner, the right neighbour makes the run horizontal.
             {"corner of an L", {".r..", ".r..", ".rrr"}, {1, 0}, {{1, 0}, {2, 0}, {3, 0}}},
             // From the middle of the row: left first, then right.
             {"middle of a row", {".....", ".rrrr"}, {3, 0}, {{3, 0}, {2, 0}, {1, 0}, {4, 0}}},
             // No neighbour at either side: down, then up.
             {"middle of a column", {".r.", ".r.", ".r.", "..."}, {1, 2}, {{1, 2}, {1, 1}, {1, 3}}},
             {"single pixel", {"...", ".r.", "..."}, {1, 1}, {{1, 1}}},
         }) {
        SCOPED_TRACE(c.name);
        auto s = TextureColorScanner::create(drawImage(c.image, kColours));
        // Moves on without marking, so pixels passed on the way can still join the run. If the
        // start is never reached, the scan ends and the assertion below fails.
        while (s.next() && s.coord() != c.start) {}
        ASSERT_EQ(s.coord(), c.start);
        std::vector<IntVec2> run;
        s.fillLine(run);
        EXPECT_EQ(run, c.run);
    }
}

// A transparent pixel with the run's red, green and blue is empty, not part of the run.
TEST(TextureColorScanner, FillLineStopsAtTransparentPixelsOfTheSameColour) {
    ReadableImage image = drawImage({".rrr"}, kColours);
    // With a single row the array index equals x, so this empties (2, 0) and splits the run.
    image.pixels[2] = {1, 0, 0, 0};
    auto s = TextureColorScanner::create(std::move(image));
    ASSERT_TRUE(s.next());
    std::vector<IntVec2> run;
    s.fillLine(run);
    EXPECT_EQ(run, (std::vector<IntVec2>{{1, 0}}));
    EXPECT_TRUE(s.next());
    EXPECT_EQ(s.coord(), IntVec2(3, 0));
}

TEST(TextureColorScanner, MarksAndTagsIgnoreCoordinatesOutsideTheImage) {
    auto s = TextureColorScanner::create(drawImage({".r"}, kColours));
    auto shape = std::make_shared<ScannerTag>();
    s.tag(1, 0, shape);
    // The image is two pixels wide, so x = 5 here and x = -1 below fall outside it; reading a tag
    // there gives null.
    s.tag(5, 0, shape);
    s.mark(-1, 0);
    EXPECT_EQ(s.getTag(1, 0), shape);
    EXPECT_EQ(s.getTag(5, 0), nullptr);
    EXPECT_EQ(s.getTag(0, 0), nullptr);
    EXPECT_EQ(s.recognizeColor(0, 0), nullptr);
    ASSERT_NE(s.recognizeColor(1, 0), nullptr);
    // An empty pixel does not match even when the colour asked for is clear itself.
    EXPECT_FALSE(s.isColorSameAsCurrentColor(0, 0, Color::clear()));
    EXPECT_TRUE(TextureColorScanner::compareColor({1, 0, 0, 0.2f}, 1, 0, 0));  // alpha ignored
}

}  // namespace
}  // namespace zel::game
