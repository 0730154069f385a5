#pragma once
// Level images: each opaque pixel is one unit of level content and its colour says what it is; transparent
// pixels are empty. Column 0, from the bottom up to the first transparent pixel, is the colour legend. The
// scanner walks the rest column by column, bottom to top, and groups pixels into shapes; x grows along the
// track, y upwards, and (0, 0) is the bottom-left pixel.

#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/image_reading.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zel::game {

/// What the pixel coordinates of a level image can do beyond adding and comparing.
struct IntVec2s {
    static constexpr IntVec2 zero{0, 0};
    static constexpr IntVec2 left{-1, 0};
    static constexpr IntVec2 right{1, 0};
    static constexpr IntVec2 up{0, 1};
    static constexpr IntVec2 down{0, -1};

    static constexpr IntVec2 create(int x, int y) { return {x, y}; }
    /// (v.x, v.z), each truncated toward zero.
    static IntVec2 create(Vec3 v) { return {int(v.x), int(v.z)}; }
    /// Turned a quarter to the left: (-y, x).
    static constexpr IntVec2 getLeft(IntVec2 v) { return {-v.y, v.x}; }
    static constexpr IntVec2 negate(IntVec2 v) { return {-v.x, -v.y}; }
    static constexpr Vec2 toV2(IntVec2 v) { return {float(v.x), float(v.y)}; }
    static constexpr Vec3 toV3xy(IntVec2 v) { return {float(v.x), float(v.y), 0}; }
    static constexpr Vec3 toV3zy(IntVec2 v) { return {0, float(v.y), float(v.x)}; }
    static constexpr Vec3 toV3xz(IntVec2 v) { return {float(v.x), 0, float(v.y)}; }
    /// Degrees about the vertical for a unit step: -90 left, 90 right, 180 down, 0 up or anything else.
    static float getRotation(IntVec2 v);
    /// Wraps around in 32 bits, as saved sets of coordinates expect.
    static std::int32_t hash(IntVec2 v);
    /// "[3,-1]".
    static std::string toText(IntVec2 v);

    struct Hash {
        size_t operator()(IntVec2 v) const { return size_t(std::uint32_t(IntVec2s::hash(v))); }
    };
};

/// Something a pixel can be tagged with: the shape that claimed it.
struct ScannerTag {
    virtual ~ScannerTag() = default;
};

class TextureColorScanner {
public:
    explicit TextureColorScanner(ReadableImage image);
    static TextureColorScanner create(ReadableImage image) { return TextureColorScanner(std::move(image)); }

    ReadableImage texture;
    int xOffset = 1;
    int yOffset = 0;
    std::vector<Color> indexedColor;  ///< The legend: a colour's position is its index.
    Color currentColor = Color::clear();
    std::vector<std::uint8_t> marked;  ///< Per pixel: taken by a shape.
    std::vector<std::shared_ptr<ScannerTag>> tags;

    /// Moves to the next opaque pixel not yet marked, above the last one or in a later column.
    bool next();
    /// Four-way flood fill of the current colour from the cursor, in depth-first order (left, right, down, up).
    void fill(std::vector<IntVec2>& outList);
    /// The straight run of the current colour through the cursor: horizontal when the pixel has a neighbour of
    /// its colour at its left or right, otherwise vertical.
    void fillLine(std::vector<IntVec2>& outList);

    void mark(int x, int y);
    void tag(int x, int y, std::shared_ptr<ScannerTag> object);
    /// None outside the image.
    std::shared_ptr<ScannerTag> getTag(int x, int y) const;
    bool withinBounds(int x, int y) const { return x >= 0 && y >= 0 && x < texture.width && y < texture.height; }

    int x() const { return xOffset; }
    int y() const { return yOffset; }
    IntVec2 coord() const { return {xOffset, yOffset}; }
    Color color() const { return currentColor; }
    bool transparent() const { return currentColor.a == 0; }
    /// Throws when the current colour is not in the legend.
    int index() const { return getColorIndex(currentColor); }

    const std::vector<Color>& getIndexedColors() const { return indexedColor; }
    /// Legend index of the first colour with the same red, green and blue; throws "Index not defined for color".
    int getColorIndex(Color colour) const;
    /// The pixel's colour; nullptr when it is transparent or outside the image.
    const Color* recognizeColor(int x, int y) const;
    bool isColor(Color colour) const { return compareColor(currentColor, colour); }
    /// Red, green and blue exactly equal; alpha is ignored.
    static bool compareColor(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
    static bool compareColor(Color pixel, float r, float g, float b) { return compareColor(pixel, {r, g, b, 1}); }
    /// The pixel is opaque and has the red, green and blue of `colour`.
    bool isColorSameAsCurrentColor(int x, int y, Color colour) const;

private:
    size_t at(int x, int y) const { return size_t(y) * size_t(texture.width) + size_t(x); }
    bool isMarked(int x, int y) const { return marked[at(x, y)] != 0; }
    bool started_ = false;
};

}  // namespace zel::game
