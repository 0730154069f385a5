/*
 * Checks the random layout of a platform track, the image painted from it and the graph of
 * reachable platforms found in such an image. PlatformLayout spawns a generator with a colour
 * legend, and ground() runs it to fill one list with platforms and markers and another with
 * guides. The tests work the expected geometry out again from those boxes instead of comparing
 * stored layouts, because the numbers come from a shared random generator that some tests seed.
 * The eight ground platforms lead the list and the floating ones follow, and the checks by index
 * rely on that order.
 */
#include "game/variants/generation/platform_random_generator.hpp"
#include "engine/assets/content_folder.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/texture.hpp"
#include "game/common/util/utils.hpp"
#include "game/scripting/render/render_setters.hpp"
#include "game/variants/generation/texture_color_scanner.hpp"
#include "level_image.hpp"
#include "support/temp_folder.hpp"
#include "support/world_test.hpp"

#include <cmath>

namespace zel::game {
namespace {

using Platform = PlatformRandomGenerator::GeneratedPlatform;
using testing::drawImage;
using testing::fillTexture;

// As the legend below writes them.
const Color kGround{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1};
const Color kGround2{64 / 255.0f, 64 / 255.0f, 64 / 255.0f, 1};
const Color kCar = Color::yellow();
const Color kFinish{0, 0, 128 / 255.0f, 1};
const Color kGuide{1, 128 / 255.0f, 0, 1};
const Color kCollectible{0, 1, 1, 1};
const Color kRed = Color::red();

// The depth of 3 is that of the generated ground platforms; the rules tested with these boxes vary
// x and y alone.
Bounds box(float x0, float y0, float x1, float y1) { return Bounds::fromMinMax({x0, y0, -1.5f}, {x1, y1, 1.5f}); }

// There is no tolerance: the constants written in 255ths are what the legend's hex colours are
// read as, and a colour one shade off counts as different.
bool same(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

class PlatformLayout : public zel::testing::WorldTest {
protected:
    /// A generator with the track's settings.
    PlatformRandomGenerator& make() {
        // The legend names two ground colours and five others; the remaining colours keep the
        // component's defaults. No cube template is set, so a test that calls generate() to
        // completion has to supply one first. The legend is child 0, ahead of whatever is
        // generated.
        Object& o = spawn(R"(
name: Layout
components:
  - PlatformRandomGenerator:
      colorConfig: /Legend:LevelGeneratorColorConfig
      widthRange: [5, 12]
      heightRange: [3, 6]
      yDeltaBetweenPlatformsRange: [6, 9]
      xDeltaBetweenPlatformsRange: [3, 9]
      minDeltaBetweenPlatforms: [2, 2]
      accessibleUnitsCount: 20
      maxAccessibleDeltaY: 12
      xDeltaBetweenGroundPlatformsRange: [12, 24]
      elevationChangeRange: [-2, 4]
      distanceBetweenCollectiblesRange: [2, 5]
children:
  - name: Legend
    components:
      - LevelGeneratorColorConfig:
          groundPlatforms: ["#808080", "#404040"]
          carColor: [1, 0.92156863, 0.015686275, 1]
          finishRampColor: "#000080"
          aiControlGuideColor: "#FF8000"
          collectibleStackColor: "#00FFFF"
          redObstacleColor: "#FF0000"
)");
        return *o.getComponent<PlatformRandomGenerator>();
    }

    // Guides go to the caller's own list. A test that wants them painted appends them to the
    // result, which puts them last, as they are in layout().
    std::vector<Platform> ground(PlatformRandomGenerator& g, std::vector<Platform>& guides) {
        std::vector<Platform> platforms;
        g.generateGroundPlatforms(platforms, guides);
        return platforms;
    }
};

TEST(PlatformLayoutRules, IntervalTests) {
    using G = PlatformRandomGenerator;
    // "Close" counts A as left of B whenever A ends no later than B, so an overlap of that kind is close too.
    struct Case {
        float minA, maxA, minB, maxB;
        // "Inside" asks whether A lies in B, not the reverse. When A holds B, as [0, 10] does [2,
        // 6], both intersecting and inside are false, so a test for any overlap must also ask with
        // the spans swapped.
        bool intersecting, inside, closeBy2;
    } cases[] = {
        {0, 4, 2, 6, true, false, true},    // overlapping on the right
        {3, 8, 0, 4, true, false, false},   // overlapping on the left
        {0, 10, 2, 6, false, true, false},  // A holds B
        {2, 6, 0, 10, true, true, true},    // B holds A: both ends inside B
        {0, 4, 0, 4, false, true, true},    // the same span
        {6, 9, 0, 4, false, false, true},   // A two to the right of B
        {7, 9, 0, 4, false, false, false},  // three to the right
        {0, 2, 4, 8, false, false, true},   // A two to the left of B
        {0, 1, 4, 8, false, false, false},  // three to the left
        {4, 6, 0, 4, false, false, true},   // touching
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "[" << c.minA << ", " << c.maxA << "] and [" << c.minB << ", " << c.maxB << "]");
        EXPECT_EQ(G::isOneLineIntersectingAnother(c.minA, c.maxA, c.minB, c.maxB), c.intersecting);
        EXPECT_EQ(G::isOneLineInsideOfAnother(c.minA, c.maxA, c.minB, c.maxB), c.inside);
        // The side decides how an overlap counts. [0, 4] ends before [2, 6] does, so the gap is 2
        // - 4 = -2, which is within 2. [3, 8] ends after [0, 4], and its start lies before that
        // span's end, so it is not close.
        EXPECT_EQ(G::isOneLineCloseToAnotherByDistance(c.minA, c.maxA, c.minB, c.maxB, 2), c.closeBy2);
    }
}

TEST(PlatformLayoutRules, MakeOddRoundsEvenNumbersUpAndKeepsTheSign) {
    // An even number goes up by one, which moves a negative one towards zero: 2 gives 3, but -4
    // gives -3. Odd numbers stay as they are.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {2, 3}, {7, 7}, {-1, -1}, {-2, -1}, {-3, -3}, {-4, -3}};
    for (auto [in, out] : cases) EXPECT_EQ(PlatformRandomGenerator::makeOdd(in), out) << in;
}

TEST(PlatformLayoutRules, ReachingAPlatform) {
    const Bounds from = box(0, 0, 10, 5);  // top 5, left 0, right 10
    struct Case {
        const char* what;
        Bounds to;
        bool reachable;
    } cases[] = {
        {"lower, left edge 6", box(6, 0, 20, 3), true},
        {"lower, left edge within 5", box(5, 0, 20, 3), false},
        {"higher, left edge within 5", box(4, 0, 20, 6), false},
        {"a rise over the limit", box(30, 10, 40, 12), false},
        {"a gap and a rise of 10 units", box(18, 5, 30, 7), false},
        {"a gap and a rise within reach", box(14, 5, 30, 7), true},
        {"a rise of 2 without the run-up it needs", box(11, 5, 30, 7), false},
        {"the run-up counts whole units of the rise", box(11.5f, 5, 30, 7.5f), true},
    };
    // The reach is 10 and the highest rise 4. Gap and rise count together and must stay below the
    // reach: 18 - 10 = 8 and 7 - 5 = 2 make 10 and fail, while 14 - 10 = 4 and 2 make 6 and pass.
    // A gap of 1 is too short a run-up for a rise of 2; a gap of 1.5 is enough for a rise of 2.5,
    // which counts as 2.
    for (const Case& c : cases)
        EXPECT_EQ(PlatformRandomGenerator::isAccessible(from, c.to, 10, 4), c.reachable) << c.what;
}

TEST_F(PlatformLayout, GroundPlatformsStepUpAndDownEndToEnd) {
    auto& g = make();
    // A range leaves out its upper end, so {7, 8} draws a width of 7 and {5, 6} a height of 5.
    // That fixes the first platform and all x positions of the track, while the heights after it
    // still vary.
    g.xDeltaBetweenGroundPlatformsRange = {7, 8};
    g.heightRange = {5, 6};
    g.elevationChangeRange = {-2, 3};
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        RandomUtils::generator().seed(seed);
        std::vector<Platform> guides;
        std::vector<Platform> all = ground(g, guides);
        // Eight ground platforms, a car and a finish make ten; floating platforms, where they fit,
        // and obstacles come on top. The first eight are copied so that the checks below see the
        // track alone.
        ASSERT_GE(all.size(), 10u);
        std::vector<Platform> track(all.begin(), all.begin() + 8);

        // The first keeps its drawn height and stands centred on the origin.
        EXPECT_EQ(track[0].bounds.center, Vec3::zero());
        EXPECT_EQ(track[0].bounds.size(), Vec3(7, 5, 3));
        int rises = 0;
        for (size_t i = 1; i < track.size(); ++i) {
            const Platform& prev = track[i - 1];
            const Platform& p = track[i];
            SCOPED_TRACE(::testing::Message() << "seed " << seed << ", platform " << i);
            // Neighbours touch, so they need different colours: two of the same colour would run
            // together into one area when the painted layout is scanned.
            EXPECT_TRUE(same(p.color, i % 2 ? kGround2 : kGround));
            EXPECT_FLOAT_EQ(p.left(), prev.right());
            EXPECT_FLOAT_EQ(p.bounds.min().y, 0);
            int h = int(p.bounds.size().y);
            EXPECT_EQ(h % 2, 1);
            // A platform that stands on y = 0 has its height as its top, so the elevation range is
            // added to the previous top. After the first platform, whose top of 2.5 is cut to 2,
            // lo is max(1, 0) = 1 and hi is 5: draws of 1 to 4 give heights of 1, 3 or 5.
            int lo = std::max(1, -2 + int(prev.top())), hi = 3 + int(prev.top());
            EXPECT_GE(h, lo);
            EXPECT_LE(h, hi);  // drawn below hi, then made odd
            // Compared uncut, so going from the first platform's top of 2.5 to a height of 3 is a
            // rise too and needs its obstacle.
            if (p.top() > prev.top()) ++rises;
        }
        // A red obstacle at the foot of every step up, the car and the finish on the first and last.
        auto count = [&](Color c) {
            return std::count_if(all.begin(), all.end(), [&](const Platform& p) { return same(p.color, c); });
        };
        EXPECT_EQ(count(kRed), rises);
        for (size_t i = 1; i < track.size(); ++i)
            if (track[i].top() > track[i - 1].top()) {
                // Before platform 1 this is (3, 3, 0), from a right edge of 3.5 and a top of 2.5.
                // The unit box then spans 2.5 to 3.5 both ways: it stands on the lower platform
                // and touches the step.
                Vec3 at(float(int(track[i - 1].right())), float(int(track[i - 1].top()) + 1), 0);
                EXPECT_TRUE(std::any_of(all.begin(), all.end(),
                                        [&](const Platform& p) {
                                            return same(p.color, kRed) && p.bounds.center == at &&
                                                   p.bounds.size() == Vec3::one();
                                        }))
                    << "no obstacle below platform " << i;
            }
        const Platform& car =
            *std::find_if(all.begin(), all.end(), [&](const Platform& p) { return same(p.color, kCar); });
        EXPECT_EQ(car.bounds.center, Vec3(0, 3, 0));  // left edge -3.5 truncates to -3, top 2.5 to 2
        const Platform& finish =
            *std::find_if(all.begin(), all.end(), [&](const Platform& p) { return same(p.color, kFinish); });
        // The mirror of the car, three units in from the far end. Eight platforms 7 wide, starting
        // at -3.5, end at 52.5, so the finish is at x = 49.
        EXPECT_EQ(finish.bounds.center, Vec3(float(int(track[7].right()) - 3), float(int(track[7].top()) + 1), 0));
        // Every guide is a rise, of the width and height the rise asks for.
        EXPECT_GE(int(guides.size()), rises);
        // Floating platforms add guides of their own to the list, so the rise is worked back from
        // the width, rise * 1.5 + 5, not looked up in the track. A width of 8 means a rise of 2
        // and asks for a height of 4; from a rise of 10 on, the height stays at 20.
        for (const Platform& guide : guides) {
            EXPECT_TRUE(same(guide.color, kGuide));
            float rise = (guide.bounds.size().x - 5) / 1.5f;
            EXPECT_GT(rise, 0);
            EXPECT_FLOAT_EQ(guide.bounds.size().y, std::min(20.0f, rise * 2));
        }
    }
}

TEST_F(PlatformLayout, AHeightRangeBelowTheFloorDrawsTheFloor) {
    auto& g = make();
    // The first top is at most 2.5, so the upper end for the next height is -10 + 2 = -8, below
    // the floor of 1. Such a reversed range has to give the floor itself, not a height of zero or
    // less.
    g.elevationChangeRange = {-20, -10};
    std::vector<Platform> guides;
    std::vector<Platform> all = ground(g, guides);
    for (size_t i = 1; i < 8; ++i) EXPECT_FLOAT_EQ(all[i].bounds.size().y, 1) << i;
}

TEST_F(PlatformLayout, FloatingPlatformsAreEachReachableAndKeepTheirDistance) {
    auto& g = make();
    int placedInAll = 0;
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        RandomUtils::generator().seed(seed);
        std::vector<Platform> guides;
        std::vector<Platform> all = ground(g, guides);
        std::vector<Bounds> track;
        for (size_t i = 0; i < 8; ++i) track.push_back(all[i].bounds);
        float right = track[0].max().x;
        for (const Bounds& b : track) right = std::max(right, b.max().x);
        // The furthest right edge of the ground, cut to a whole number, is a limit that floating
        // platforms must stay short of.
        float maxX = float(int(right));
        int placed = 0;
        // Floating platforms follow the eight ground ones and all have the first ground colour, so
        // the first entry of another colour ends the run. The index i also serves accessibleFrom,
        // which counts from the start of the whole list, ground included.
        for (size_t i = 8; i < all.size() && same(all[i].color, kGround); ++i, ++placed) {
            SCOPED_TRACE(::testing::Message() << "seed " << seed << ", platform " << i);
            const Platform& p = all[i];
            ASSERT_GE(p.accessibleFrom, 0);
            ASSERT_LT(size_t(p.accessibleFrom), i);
            // 20 and 12 repeat accessibleUnitsCount and maxAccessibleDeltaY from make(); change
            // them together.
            EXPECT_TRUE(PlatformRandomGenerator::isAccessible(all[size_t(p.accessibleFrom)].bounds, p.bounds, 20, 12));
            // Comparing with earlier entries alone is enough, since each pair comes up once, when
            // its later platform is checked.
            for (size_t j = 0; j < i; ++j) EXPECT_FALSE(g.tooClose(p.bounds, all[j].bounds)) << "too close to " << j;
            EXPECT_LT(p.right(), maxX);
            // A platform above the one it is reached from gets a guide up to it.
            const Platform& a = all[size_t(p.accessibleFrom)];
            if (p.top() > a.top()) {
                float w = (p.top() - a.top()) * 1.5f + 5;
                // The guide normally ends at the platform's left edge, but its centre goes no
                // further than a quarter of its width past the lower platform. With a.right() = 10
                // and a rise of 2, w is 8: a left edge of 14 gives min(10, 12) = 10, one of 20
                // gives min(16, 12) = 12.
                Vec3 at(std::min(p.left() - w / 2, a.right() + w / 4), p.top(), 0);
                EXPECT_TRUE(std::any_of(guides.begin(), guides.end(),
                                        [&](const Platform& q) { return q.bounds.center == at; }));
            }
        }
        // The count is a ceiling, not a promise: a seed may place fewer. That is why the lower
        // bound below is on the sum over the five seeds.
        EXPECT_LE(placed, PlatformRandomGenerator::floatingPlatformCount);
        placedInAll += placed;
    }
    EXPECT_GE(placedInAll, 10);
}

TEST_F(PlatformLayout, AChainOfFiveStartsAgainFromTheGround) {
    // One long ground platform of top 0.5 and ranges of one value each: every platform is 5 by 1, placed 13
    // units on and 3 up from the one it chains from, or 3 above the ground when it chains from nothing.
    auto& g = make();
    g.numberOfGroundLevelChanges = 1;
    g.xDeltaBetweenGroundPlatformsRange = {301, 302};
    g.heightRange = {1, 2};
    g.widthRange = {5, 6};
    g.xDeltaBetweenPlatformsRange = {13, 14};
    g.yDeltaBetweenPlatformsRange = {3, 4};
    g.minDeltaBetweenPlatforms = {0, 2};
    g.accessibleUnitsCount = 100;
    // Tops go up by 4 a step, a gap of 3 and a height of 1, so this limit just allows one step and
    // rules out skipping one.
    g.maxAccessibleDeltaY = 4;
    // Four further steps follow the first platform of a chain, which makes five levels, 4 to 20,
    // before the sixth platform is back at 4.
    g.maxStepStreakCount = 4;
    // The ground platform is built directly and the floating step called on its own, so the list
    // holds no markers: index 0 is the ground and floating platforms start at 1.
    std::vector<Platform> platforms{g.generatedPlatform(g.xDeltaBetweenGroundPlatformsRange, kGround)};
    g.generateFloatingPlatforms(platforms);
    ASSERT_GE(platforms.size(), 8u);
    const float heights[] = {4, 8, 12, 16, 20, 4, 8};
    for (size_t i = 1; i <= 7; ++i) {
        const Platform& p = platforms[i];
        const Platform& prev = platforms[i - 1];
        SCOPED_TRACE(::testing::Message() << "platform " << i);
        EXPECT_EQ(p.bounds.center.y, heights[i - 1]);
        if (i == 1 || i == 6) {
            // From nothing: 13 on from where the last one ended, over the ground and reached from it.
            EXPECT_EQ(p.bounds.center.x, float(13 + (i == 1 ? 0 : int(prev.right()))));
            EXPECT_EQ(p.accessibleFrom, 0);
        } else {
            EXPECT_EQ(p.left(), prev.right() + 13);
            // Whichever floating platform it is reached from will do, not just the previous one.
            // The ground is ruled out: the second level's top is already 8 above it, over the
            // limit of 4.
            ASSERT_GE(p.accessibleFrom, 1);
            EXPECT_TRUE(
                PlatformRandomGenerator::isAccessible(platforms[size_t(p.accessibleFrom)].bounds, p.bounds, 100, 4));
        }
    }
}

TEST_F(PlatformLayout, CollectiblesKeepClearOfEdgesAndEveryRangeEnds) {
    // A spacing that draws 0 or less still moves on by a unit at a time.
    for (IntVec2 range : {IntVec2{2, 5}, IntVec2{0, 0}, IntVec2{-3, -1}}) {
        SCOPED_TRACE(::testing::Message() << range.x << ".." << range.y);
        auto& g = make();
        g.distanceBetweenCollectiblesRange = range;
        std::vector<Platform> guides;
        std::vector<Platform> all = ground(g, guides);
        std::vector<Platform> collectibles;
        // Runs on the finished list, so the car, the finish and the obstacles also count among the
        // boxes whose edges a collectible avoids.
        g.generateCollectibles(all, collectibles);
        ASSERT_FALSE(collectibles.empty());
        for (const Platform& c : collectibles) {
            EXPECT_TRUE(same(c.color, kCollectible));
            EXPECT_EQ(c.bounds.size(), Vec3::one() * 0.5f);
            Vec3 at = c.bounds.center;
            for (const Platform& p : all) {
                // The distance is along x alone: the edge of a platform far above or below keeps a
                // collectible away just as well.
                EXPECT_GE(std::abs(at.x - p.left()), 3);
                EXPECT_GE(std::abs(at.x - p.right()), 3);
            }
            // Just above a platform of a ground colour, over its span.
            EXPECT_TRUE(std::any_of(all.begin(), all.end(),
                                    [&](const Platform& p) {
                                        // The height follows the same rule as the car's: a top of
                                        // 2.5 is cut to 2 and gives y = 3.
                                        return (same(p.color, kGround) || same(p.color, kGround2)) &&
                                               at.y == float(int(p.top()) + 1) && at.x > p.left() && at.x < p.right();
                                    }))
                << at.x << ", " << at.y;
        }
    }
}

TEST_F(PlatformLayout, GenerateShowsPlatformsAndCollectiblesButNoGuides) {
    auto& g = make();
    Object& cube = makeTemplate("name: Cube\ncomponents: [MeshRenderer, SetRendererMaterialColor]");
    std::unique_ptr<Material> white(static_cast<Material*>(Types::get<Material>().create()));
    cube.getComponent<MeshRenderer>()->setSharedMaterial(0, white.get());
    g.cubeTemplate = &cube;
    g.generate();
    EXPECT_EQ(errors(), 0);
    const auto& layout = g.layout();
    size_t guides =
        size_t(std::count_if(layout.begin(), layout.end(), [](const Platform& p) { return same(p.color, kGuide); }));
    EXPECT_GT(guides, 0u);
    // The later steps depend on the guides being last: leaving them out keeps the indices of the
    // others, so layout[0] is still the first cube.
    EXPECT_TRUE(same(layout.back().color, kGuide));  // appended last, for an export

    Transform& t = g.transform();
    size_t cubes = 0, collectibles = 0;
    for (size_t i = 0; i < t.childCount(); ++i) {
        Object& cube = t.child(i).object();
        auto* setter = cube.getComponent<SetRendererMaterialColor>();
        if (!setter) continue;  // the legend
        ++cubes;
        EXPECT_FALSE(same(setter->color, kGuide));
        if (same(setter->color, kCollectible)) {
            ++collectibles;
            EXPECT_EQ(cube.name().rfind("Collectible ", 0), 0u) << cube.name();
        }
    }
    EXPECT_GT(collectibles, 0u);
    // Collectibles have cubes but no entry in layout(), and guides have entries but no cube, hence
    // one is added and the other taken away.
    EXPECT_EQ(cubes, layout.size() - guides + collectibles);
    // The first cube is the first ground platform, sized and placed as its box.
    Object& first = t.child(1).object();
    EXPECT_EQ(first.name(), "Platform 1");
    EXPECT_EQ(first.transform().localPosition(), layout[0].bounds.center);
    EXPECT_EQ(first.transform().localScale(), layout[0].bounds.size());
}

TEST_F(PlatformLayout, GenerateWithoutLegendOrCubeFails) {
    auto& g = make();
    EXPECT_THROW(g.generate(), std::runtime_error);  // no cube template
    g.colorConfig = nullptr;
    EXPECT_THROW(g.generate(), std::runtime_error);
}

TEST(PlatformLayoutImages, CropTrimsWhiteColumnsAndLeavesAnAllWhiteImage) {
    const std::map<char, Color> colours{{'w', Color::white()}, {'r', Color::red()}};
    ReadableImage image = drawImage({"wwrwrww", "wwwwwww"}, colours);
    ReadableImage cropped = PlatformRandomGenerator::cropTexture(image);
    // Columns 2 to 4 remain. The white column between the two red ones stays, as does the white
    // bottom row: only columns at the sides are trimmed. Row 1 is the top one, since images count
    // rows from the bottom.
    ASSERT_EQ(cropped.width, 3);
    ASSERT_EQ(cropped.height, 2);
    EXPECT_TRUE(same(cropped.pixel(0, 1), Color::red()));
    EXPECT_TRUE(same(cropped.pixel(1, 1), Color::white()));
    EXPECT_TRUE(same(cropped.pixel(2, 1), Color::red()));

    ReadableImage blank = drawImage({"www", "www"}, colours);
    // This image hides the colour comparison of the same name for the rest of the test. With no
    // coloured column there is nothing to crop to, so all 3 by 2 pixels come back.
    ReadableImage same = PlatformRandomGenerator::cropTexture(blank);
    EXPECT_EQ(same.width, 3);
    EXPECT_EQ(same.pixels.size(), 6u);
}

TEST_F(PlatformLayout, TheLayoutImagePaintsEveryBoxWithTheLegendInColumnZero) {
    auto& g = make();
    std::vector<Platform> guides;
    std::vector<Platform> all = ground(g, guides);
    all.insert(all.end(), guides.begin(), guides.end());
    ReadableImage image = g.layoutImage(all);
    EXPECT_TRUE(same(image.pixel(0, 0), kGround));
    EXPECT_TRUE(same(image.pixel(0, 1), kGround2));
    // A clear column parts the legend from the layout; without it a platform could touch a legend
    // pixel of its own colour.
    EXPECT_TRUE(same(image.pixel(1, 0), Color::clear()));

    // Unit i of the layout is the pixel whose centre it is; the leftmost unit is two columns in.
    int x0 = INT32_MAX, y0 = INT32_MAX;
    for (const Platform& p : all) {
        // Rounding up finds the first whole unit in a box. A first platform from -3.5 to 3.5 takes
        // units -3 to 3, and its neighbour starts at 4, so touching boxes share no pixel.
        x0 = std::min(x0, int(std::ceil(p.bounds.min().x)));
        y0 = std::min(y0, int(std::ceil(p.bounds.min().y)));
    }
    auto pixelOf = [&](int x, int y) { return image.pixel(2 + x - x0, y - y0); };
    for (const Platform& p : all) {
        if (same(p.color, kGuide)) continue;  // drawn first, under the rest
        // The upper ends are left out for the same reason: a box from y = 0 to 5 fills rows 0 to
        // 4, five rows for a height of 5.
        for (int y = int(std::ceil(p.bounds.min().y)); y < int(std::ceil(p.top())); ++y)
            for (int x = int(std::ceil(p.left())); x < int(std::ceil(p.right())); ++x)
                ASSERT_TRUE(same(pixelOf(x, y), p.color)) << x << ", " << y;
    }
    const Platform& car = *std::find_if(all.begin(), all.end(), [&](const Platform& p) { return same(p.color, kCar); });
    Vec3 c = car.bounds.center;
    EXPECT_TRUE(same(pixelOf(int(c.x), int(c.y)), kCar));
    // A clear pixel next to it shows that the car is a single pixel wide.
    EXPECT_TRUE(same(pixelOf(int(c.x) + 1, int(c.y)), Color::clear()));
}

TEST_F(PlatformLayout, ScanningTheLayoutImageFindsEachPlatformAsAShapeOfItsOwn) {
    auto& g = make();
    std::vector<Platform> guides;
    std::vector<Platform> all = ground(g, guides);
    all.insert(all.end(), guides.begin(), guides.end());
    TextureColorScanner scanner = TextureColorScanner::create(g.layoutImage(all));
    // These colours come from column 0. The legend's pixels are not visited as layout, or the
    // counts of cars and platforms below would be too high.
    EXPECT_EQ(scanner.getIndexedColors().size(), 15u);  // two ground colours and the thirteen others
    std::vector<std::shared_ptr<LevelGenerator::ScannedShape>> platforms;
    int cars = 0;
    while (scanner.next()) {
        if (same(scanner.color(), kCar)) ++cars;
        if (!same(scanner.color(), kGround) && !same(scanner.color(), kGround2)) continue;
        std::vector<IntVec2> points;
        // Takes in the whole area around the current pixel, so that next() does not stop at it
        // again and a platform gives one shape, not one per pixel.
        scanner.fill(points);
        platforms.push_back(LevelGenerator::ScannedShape::create(std::move(points), scanner.color()));
    }
    EXPECT_EQ(cars, 1);
    std::vector<Platform> expected;
    for (const Platform& p : all)
        if (same(p.color, kGround) || same(p.color, kGround2)) expected.push_back(p);
    ASSERT_EQ(platforms.size(), expected.size());
    // Shapes keep their platforms' sizes and the distances between them, to within the half unit that the first
    // platform, centred on the origin, sits off the rows of the others, which stand on y = 0.
    Vec3 shift = platforms[0]->bounds.min() - expected[0].bounds.min();
    for (const Platform& p : expected) {
        Vec3 size = p.bounds.size();
        Vec3 from = p.bounds.min() + shift;
        EXPECT_TRUE(std::any_of(platforms.begin(), platforms.end(),
                                [&](const auto& shape) {
                                    Vec3 d = shape->bounds.min() - from;
                                    return shape->bounds.size().x == size.x &&
                                           shape->bounds.size().y == std::ceil(size.y) && std::abs(d.x) < 1e-4f &&
                                           std::abs(d.y) <= 0.5f;
                                }))
            << "no shape for the platform at " << p.bounds.center.x << ", " << p.bounds.center.y;
    }
}

TEST_F(PlatformLayout, SavingStaysInsideTheContentFolder) {
    zel::testing::TempFolder content;
    content.write("levels/keep.yaml", "name: Keep\n");
    world.resources().setContentFolder(std::make_shared<ContentFolder>(content.path()));
    auto& g = make();
    // generate() fails without a cube, and it has to run first because layout() is what gets
    // saved.
    g.cubeTemplate = &makeTemplate("name: Cube\n");
    g.generate();
    // One path climbs out at once, one is absolute, and one starts in a real folder before
    // climbing past the root, so looking at how a path begins is not enough.
    for (const char* bad : {"../outside.png", "/tmp/outside.png", "levels/../../outside.png"}) {
        EXPECT_THROW(g.savePlatformsToTexture(g.layout(), bad), std::runtime_error) << bad;
        EXPECT_FALSE(std::filesystem::exists(content.path().parent_path() / "outside.png")) << bad;
    }
    // Here the path has no ".." in it; the link alone leads outside, so it shows up only once
    // links are resolved.
    std::filesystem::create_directory_symlink(content.path().parent_path(), content.path() / "up");
    EXPECT_THROW(g.savePlatformsToTexture(g.layout(), "up/outside.png"), std::runtime_error);
    EXPECT_FALSE(std::filesystem::exists(content.path().parent_path() / "outside.png"));

    // The folder levels/Generated does not exist yet and the name has no extension: saving creates
    // the one and adds ".png" for the other.
    g.saveLayoutToTexture("levels/Generated/Layout");  // the designer's own spelling
    std::filesystem::path file = content.path() / "levels/Generated/Layout.png";
    ASSERT_TRUE(std::filesystem::exists(file));
    std::string error;
    auto texture = Texture::loadFile(file, error);
    ASSERT_TRUE(texture) << error;
    ReadableImage read = ReadableImage::of(*texture), made = g.layoutImage(g.layout());
    ASSERT_EQ(read.width, made.width);
    ASSERT_EQ(read.height, made.height);
    // Compared exactly, because ground colours are told apart by equality when a level is read: a
    // shade lost in the file would make a platform unknown.
    for (size_t i = 0; i < made.pixels.size(); ++i) ASSERT_TRUE(same(read.pixels[i], made.pixels[i])) << i;
}

TEST_F(PlatformLayout, TheGraphLinksEachPlatformToThoseReachableFromIt) {
    // A low start, a step up within reach and a far high ledge; the car pixel is no platform.
    const std::map<char, Color> colours{{'g', kGround}, {'h', kGround2}, {'c', kCar}};
    ReadableImage image = drawImage(
        {
            "..............................hhhh",
            "..................................",
            "..................................",
            "..................................",
            "..................................",
            "................gggggg............",
            "................gggggg............",
            ".c.........................hhhhhhh",
            ".ggggggggggg......................",
        },
        colours);
    Texture texture;
    fillTexture(image, texture);
    Object& o = spawn(R"(
name: Graph
components:
  - CollectibleRandomGenerator: {platformColors: ["#808080", "#404040"], accessibleUnitsCount: 12, maxAccessibleDeltaY: 4}
)");
    // The reach of 12 and the rise of 4 given above are repeated in the isAccessible call below
    // and must agree with it.
    auto& graph = *o.getComponent<CollectibleRandomGenerator>();
    graph.texture = &texture;
    graph.generate();
    const auto& nodes = graph.nodes();
    ASSERT_EQ(nodes.size(), 4u);
    for (size_t a = 0; a < nodes.size(); ++a) {
        std::vector<size_t> expected;
        // Links run one way, so both orders of a pair are tried: a drop can be within reach when
        // the climb back is not. The links must also be listed in the order of the nodes.
        for (size_t b = 0; b < nodes.size(); ++b)
            if (a != b && PlatformRandomGenerator::isAccessible(nodes[a].it->bounds, nodes[b].it->bounds, 12, 4))
                expected.push_back(b);
        EXPECT_EQ(nodes[a].to, expected) << a;
        EXPECT_TRUE(nodes[a].collectiblePositions.empty());
    }
    // The start reaches the step up only: the low ledge is too far and the high one too high.
    const auto& start =
        *std::find_if(nodes.begin(), nodes.end(), [](const auto& n) { return n.it->bounds.min().y == -0.5f; });
    EXPECT_EQ(start.it->points.size(), 11u);
    // The step is 4 across and 3 up, 7 in all and under 12. The low ledge is 15 across and 1 up,
    // which makes 16, and the high one is 8 up, over the limit of 4.
    ASSERT_EQ(start.to.size(), 1u);
    EXPECT_EQ(nodes[start.to[0]].it->bounds.max().y, 3.5f);
    graph.generate();  // a second run starts afresh
    EXPECT_EQ(graph.nodes().size(), 4u);

    graph.texture = nullptr;
    EXPECT_THROW(graph.generate(), std::runtime_error);
}

}  // namespace
}  // namespace zel::game
