/*
 * Encodes small pixel buffers as PNG and JPEG and checks the result by decoding it again. The
 * encoded bytes pass through a temporary file into the engine's own image loader, so the tests
 * cover what a reader gets back: size, row order, channel order and alpha. PNG must return each
 * byte exactly, while JPEG is held only to loose colour bounds.
 */
#include "engine/render/image_encode.hpp"

#include "engine/render/image_file.hpp"
#include "engine/render/texture.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace zel {
namespace {

/// Writes encoded bytes to a file and reads them back as a texture.
std::unique_ptr<Texture> decode(const std::vector<std::uint8_t>& bytes, const std::string& name) {
    zel::testing::TempFolder folder;
    auto file = folder.path() / name;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before loadImage() opens it.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    auto t = std::make_unique<Texture>();
    std::string error;
    // An ASSERT would not compile here, since it returns without a value; on failure the caller
    // still gets a texture to look at.
    EXPECT_TRUE(loadImage(file, 1, *t, error)) << error;
    return t;
}

TEST(ImageEncode, RepackingDropsOrMovesAlphaToTheFront) {
    std::vector<std::uint8_t> rgba = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(repack(rgba, PixelLayout::RGB), (std::vector<std::uint8_t>{1, 2, 3, 5, 6, 7}));
    EXPECT_EQ(repack(rgba, PixelLayout::ARGB), (std::vector<std::uint8_t>{4, 1, 2, 3, 8, 5, 6, 7}));
}

TEST(ImageEncode, PngKeepsEveryPixelOfAnOddWidthPictureTopRowFirst) {
    // 3 x 2: red, green, blue over white, black, half-transparent grey.
    std::vector<std::uint8_t> argb = {255, 255, 0,   0,   255, 0, 255, 0, 255, 0,   0,   255,
                                      255, 255, 255, 255, 255, 0, 0,   0, 128, 100, 100, 100};
    std::vector<std::uint8_t> png;
    std::string error;
    // Three pixels a row is an odd width, so any padding or slip between rows would shift the
    // second row's colours.
    ASSERT_TRUE(encodePng(argb, {3, 2}, PixelLayout::ARGB, png, error)) << error;
    ASSERT_GT(png.size(), 8u);
    // The signature's first byte is not a letter, so the name starts at index 1.
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
    auto t = decode(png, "p.png");
    ASSERT_EQ(t->width(), 3);
    ASSERT_EQ(t->height(), 2);
    const auto& px = t->pixels();  // RGBA, top row first
    std::vector<std::uint8_t> expected = {255, 0,   0,   255, 0, 255, 0, 255, 0,   0,   255, 255,
                                          255, 255, 255, 255, 0, 0,   0, 255, 100, 100, 100, 128};
    EXPECT_EQ(std::vector<std::uint8_t>(px.begin(), px.end()), expected);

    std::vector<std::uint8_t> rgb = repack(expected, PixelLayout::RGB);
    ASSERT_TRUE(encodePng(rgb, {3, 2}, PixelLayout::RGB, png, error)) << error;
    auto opaque = decode(png, "o.png");
    // Byte 20 starts the sixth pixel (5 * 4), the grey one; byte 23 is its alpha, once 128.
    EXPECT_EQ(opaque->pixels()[20], 100);
    EXPECT_EQ(opaque->pixels()[23], 255);  // no alpha: opaque
}

TEST(ImageEncode, JpegDecodesAtItsSizeWithColoursClose) {
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 17; ++x) {
            bool top = y < 4;
            rgb.insert(rgb.end(),
                       {std::uint8_t(top ? 250 : 10), std::uint8_t(top ? 40 : 10), std::uint8_t(top ? 40 : 200)});
        }
    std::vector<std::uint8_t> jpg;
    std::string error;
    // JPEG works in blocks of 8, and 17 is no multiple of that, so the decoded width must not be
    // rounded up to 24.
    ASSERT_TRUE(encodeJpeg(rgb, {17, 8}, PixelLayout::RGB, kDefaultJpegQuality, jpg, error)) << error;
    ASSERT_GT(jpg.size(), 4u);
    EXPECT_EQ(jpg[0], 0xFF);
    EXPECT_EQ(jpg[1], 0xD8);
    auto t = decode(jpg, "j.jpg");
    ASSERT_EQ(t->width(), 17);
    ASSERT_EQ(t->height(), 8);
    // Rows 0 and 7 lie farthest from the edge between the two bands, where lossy coding smears the
    // colours.
    Color top = t->pixel(8, 0), bottom = t->pixel(8, 7);
    EXPECT_GT(top.r, 0.8f);
    EXPECT_LT(top.b, 0.3f);
    EXPECT_GT(bottom.b, 0.6f);
    EXPECT_LT(bottom.r, 0.2f);
}

TEST(ImageEncode, PixelsThatDoNotFillTheSizeAreRefused) {
    std::vector<std::uint8_t> out;
    std::string error;
    // Two RGB pixels need 6 bytes and get 5.
    EXPECT_FALSE(encodePng(std::vector<std::uint8_t>(5), {1, 2}, PixelLayout::RGB, out, error));
    EXPECT_NE(error.find("1x2"), std::string::npos) << error;
    // No bytes do match a size of 0x0, so an empty picture has to be refused on its own account.
    EXPECT_FALSE(encodeJpeg({}, {0, 0}, PixelLayout::RGB, 90, out, error));
}

}  // namespace
}  // namespace zel
