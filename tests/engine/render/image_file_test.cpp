/*
 * Writes small pictures into a temporary folder, loads them back and checks their sizes, wrap
 * modes and pixels. The vector tests build their SVG text in code, so each expected colour follows
 * from the gradient or edge just written. The read-ahead test rewrites one file between loads, and
 * the red value that comes back tells which version was served. Its order of writing, waiting,
 * loading and letting go is what it tests.
 */
#include "engine/render/image_file.hpp"

#include "engine/assets/resources.hpp"
#include "engine/render/texture.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

namespace zel {
namespace {

using testing::TempFolder;

// The stream is a temporary, so the file is flushed and closed before loadImage opens it. Each
// call overwrites picture.svg. A failed load is recorded but the texture still comes back, so the
// caller's checks run on whatever it holds.
std::unique_ptr<Texture> read(const TempFolder& folder, const std::string& svg, float scale = 1) {
    std::ofstream(folder.path() / "picture.svg") << svg;
    auto t = std::make_unique<Texture>();
    std::string error;
    EXPECT_TRUE(loadImage(folder.path() / "picture.svg", scale, *t, error)) << error;
    return t;
}

// The coordinates go into the gradient tag as raw attributes. An empty string leaves SVG's own
// defaults, which also run from the left edge to the right one.
std::string linear(const std::string& coordinates) {
    return R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="16" viewBox="0 0 64 16"><defs>)svg"
           R"svg(<linearGradient id="g" )svg" +
           coordinates +
           R"svg(><stop offset="0" stop-color="#ff0000"/><stop offset="1" stop-color="#0000ff"/></linearGradient>)svg"
           R"svg(</defs><rect width="64" height="16" fill="url(#g)"/></svg>)svg";
}

// Red on the left running evenly into blue on the right, however the gradient's ends are written.
TEST(SvgPictures, LinearGradientsRunAcrossTheShapeWhateverTheirUnits) {
    TempFolder folder;
    for (const char* coordinates :
         {R"svg(x1="0" y1="0" x2="1" y2="0")svg", R"svg(x2="1.0")svg", R"svg(x1="0%" x2="100%")svg", "",
          R"svg(gradientUnits="userSpaceOnUse" x1="0" x2="64")svg", R"svg(x1='0' x2='1')svg"}) {
        SCOPED_TRACE(coordinates);
        // Scale 2 makes the 64 by 16 picture 128 by 32, so y 16 is mid-height and x 64 the middle
        // of the gradient.
        auto tOwned = read(folder, linear(coordinates), 2);
        Texture& t = *tOwned;
        ASSERT_EQ(t.width(), 128);
        // Above any red a pixel can have, so the first comparison holds.
        float previous = 2;
        for (int x : {4, 32, 64, 96, 124}) {
            Color c = t.pixel(x, 16);
            EXPECT_LT(c.r, previous) << "red falls along the gradient at x " << x;
            // Mixing pure red and pure blue keeps their sum at 1: a quarter of the way along it is
            // 0.75 + 0.25.
            EXPECT_NEAR(c.r + c.b, 1, 0.03) << x;
            previous = c.r;
        }
        EXPECT_GT(t.pixel(4, 16).r, 0.9);
        EXPECT_GT(t.pixel(124, 16).b, 0.9);
        EXPECT_NEAR(t.pixel(64, 16).r, 0.5, 0.06);
    }
}

TEST(SvgPictures, RadialGradientsGrowFromTheirCentre) {
    TempFolder folder;
    for (const char* coordinates : {R"svg(cx="0.5" cy="0.5" r="0.5")svg", R"svg(cx="0.25" cy="0.5" r="0.25")svg"}) {
        SCOPED_TRACE(coordinates);
        std::string svg =
            R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><radialGradient id="g" )svg" +
            std::string(coordinates) +
            R"svg(><stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#000000"/></radialGradient>)svg"
            R"svg(<rect width="64" height="64" fill="url(#g)"/></svg>)svg";
        auto tOwned = read(folder, svg);
        Texture& t = *tOwned;
        bool quarter = std::string(coordinates).find("0.25") != std::string::npos;
        // The units are fractions of the 64 pixel box: 0.25 gives centre 16 and radius 16, 0.5
        // gives 32 and 32. Half a radius out is then mid grey, and one pixel short of the full
        // radius is nearly black.
        int centre = quarter ? 16 : 32, reach = quarter ? 16 : 32;
        EXPECT_GT(t.pixel(centre, 32).r, 0.9f);
        EXPECT_NEAR(t.pixel(centre + reach / 2, 32).r, 0.5f, 0.08f);
        EXPECT_LT(t.pixel(centre + reach - 1, 32).r, 0.1f);
    }
}

TEST(SvgPictures, AreRasterisedAtTheScaleAskedFor) {
    TempFolder folder;
    auto tOwned = read(folder, linear(R"svg(x2="1")svg"), 3.5f);
    Texture& t = *tOwned;
    EXPECT_EQ(t.width(), 224);
    EXPECT_EQ(t.height(), 56);
    // A hard edge stays hard at any scale: no blur from a small raster blown up.
    std::string edge =
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="5" height="10" fill="#fff"/></svg>)svg";
    auto bigOwned = read(folder, edge, 8);
    Texture& big = *bigOwned;
    // The edge at 5 of 10 units lands on column 40 at scale 8, so 38 must be fully covered and 41
    // empty.
    EXPECT_GT(big.pixel(38, 40).a, 0.99f);
    EXPECT_LT(big.pixel(41, 40).a, 0.01f);
}

TEST(SvgPictures, APictureNamedAsATileRepeatsAndOthersAreClamped) {
    TempFolder folder;
    const char* svg =
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4"/></svg>)svg";
    // The word has to end the name: "tile" at the front does not make a picture repeat.
    for (auto [name, wrap] : {std::pair{"stripes_tile.svg", TextureWrap::Repeat},
                              {"stripes.svg", TextureWrap::Clamp},
                              {"tile_stripes.svg", TextureWrap::Clamp}}) {
        std::ofstream(folder.path() / name) << svg;
        std::string error;
        auto t = Texture::loadFile(folder.path() / name, error);
        ASSERT_TRUE(t) << error;
        EXPECT_EQ(t->wrap, wrap) << name;
    }
}

bool readyWithin(const Prefetch& ahead) {
    // Waits up to 5000 sleeps of at least a millisecond each. The last ready() call decides, so
    // work that finishes during the final sleep still counts.
    for (int i = 0; i < 5000 && !ahead.ready(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return ahead.ready();
}

TEST(PicturesReadAhead, AreTakenOnceByALoadWhileHeldAndForgottenOnceLetGo) {
    TempFolder folder;
    auto file = folder.path() / "dot.png";
    // An ASSERT leaves only this lambda, not the test around it.
    auto write = [&](std::uint8_t red) {
        Texture t;
        t.setPixels(1, 1, {red, 0, 0, 255});
        std::string error;
        ASSERT_TRUE(saveImage(file, t, error)) << error;
    };
    auto redOf = [&](const std::filesystem::path& from, float scale = 1) {
        Texture t;
        std::string error;
        EXPECT_TRUE(loadImage(from, scale, t, error)) << error;
        // No byte can equal -1, so a load that gave no pixels cannot pass for a red value.
        return t.pixels().empty() ? -1 : int(t.pixels()[0]);
    };
    write(10);
    auto ahead = prefetchImage(file, 1);
    // Without this wait the background read might see the 20 written next instead of the 10.
    ASSERT_TRUE(readyWithin(*ahead));
    write(20);
    EXPECT_EQ(redOf(file), 10) << "the load takes what was read ahead";
    EXPECT_EQ(redOf(file), 20) << "only once: the next load reads the file";

    auto unused = prefetchImage(file, 1);
    ASSERT_TRUE(readyWithin(*unused));
    // Letting go comes before the rewrite and the load, so a 10 or 20 turning up below would be a
    // leftover.
    unused.reset();
    write(30);
    EXPECT_EQ(redOf(file), 30) << "what nothing holds is gone, not handed out stale";

    // A vector picture read ahead at one scale is no stand-in for another.
    std::ofstream(folder.path() / "bar.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="2"><rect width="4" height="2"/></svg>)";
    auto twice = prefetchImage(folder.path() / "bar.svg", 2);
    ASSERT_TRUE(readyWithin(*twice));
    Texture natural, doubled;
    std::string error;
    ASSERT_TRUE(loadImage(folder.path() / "bar.svg", 1, natural, error)) << error;
    ASSERT_TRUE(loadImage(folder.path() / "bar.svg", 2, doubled, error)) << error;
    EXPECT_EQ(natural.width(), 4);
    EXPECT_EQ(doubled.width(), 8);

    // A file that is no picture fails its load as it would have without reading ahead.
    std::ofstream(folder.path() / "bad.png") << "not a picture";
    auto bad = prefetchImage(folder.path() / "bad.png", 1);
    // A read that fails must become ready too, or this wait would run out.
    ASSERT_TRUE(readyWithin(*bad));
    Texture none;
    EXPECT_FALSE(loadImage(folder.path() / "bad.png", 1, none, error));
    EXPECT_NE(error.find("cannot read picture"), std::string::npos) << error;
}

}  // namespace
}  // namespace zel
