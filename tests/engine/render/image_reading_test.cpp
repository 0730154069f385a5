#include "engine/render/image_reading.hpp"
#include "engine/render/image_file.hpp"
#include "engine/render/texture.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

namespace zel {
namespace {

// A level image round trip: what is written as bytes is read back as byte / 255 exactly, bottom row first,
// a faint pixel keeping its colour (no premultiplying by its alpha).
TEST(ReadableImages, ReadBackTheBytesWrittenBottomRowFirst) {
    testing::TempFolder folder;
    ReadableImage image{2, 3, {}};
    for (int i = 0; i < 6; ++i) image.pixels.push_back({float(10 * i) / 255, 1, 0, 1});
    image.pixels[1] = {200.0f / 255, 100.0f / 255, 50.0f / 255, 10.0f / 255};
    image.pixels[4] = Color::clear();
    std::string error;
    ASSERT_TRUE(writePng(folder.path() / "level.png", image, error)) << error;

    Texture texture;
    ASSERT_TRUE(loadImage(folder.path() / "level.png", 1, texture, error)) << error;
    EXPECT_EQ(texture.width(), 2);
    EXPECT_EQ(texture.height(), 3);
    Color topRight = texture.pixel(1, 0);  // the texture itself keeps its top row first
    EXPECT_EQ(topRight.r, 50.0f / 255);

    ReadableImage back = ReadableImage::of(texture);
    ASSERT_EQ(back.pixels.size(), image.pixels.size());
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(back.pixels[i].r, image.pixels[i].r);
        EXPECT_EQ(back.pixels[i].g, image.pixels[i].g);
        EXPECT_EQ(back.pixels[i].b, image.pixels[i].b);
        EXPECT_EQ(back.pixels[i].a, image.pixels[i].a);
    }
    EXPECT_EQ(back.pixel(1, 0).a, 10.0f / 255);
    EXPECT_EQ(back.pixel(1, 0).r, 200.0f / 255);
    EXPECT_EQ(back.pixel(2, 0).a, 0);  // outside: clear
    EXPECT_EQ(back.pixel(0, -1).a, 0);
}

TEST(ReadableImages, WritingNoPixelsFailsWithAReason) {
    testing::TempFolder folder;
    std::string error;
    EXPECT_FALSE(writePng(folder.path() / "empty.png", ReadableImage{2, 2, {}}, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace zel
