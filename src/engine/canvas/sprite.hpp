#pragma once
// A picture for the canvas: a texture, the part of it used, and the borders
// that a nine-slice image keeps unstretched. Pictures load from SVG and PNG;
// an SVG names its borders on its root element (data-border="left bottom
// right top", in the SVG's own units) and is rasterised at `kSvgRasterScale`
// times its own size at first, and again larger whenever it is shown larger,
// so that it stays sharp on a large phone.

#include "engine/assets/data_asset.hpp"
#include "engine/math/rect.hpp"
#include "engine/render/texture.hpp"

#include <filesystem>
#include <memory>

namespace zel {

class Resources;

class Sprite : public DataAsset {
public:
    static void describe(TypeBuilder<Sprite>& type);
    static constexpr float kSvgRasterScale = 2;

    /// The texture drawn; owned by the sprite when it was loaded from a picture.
    Texture* texture() const { return owned_ ? owned_.get() : shared_; }
    void setTexture(Texture* t) { shared_ = t; }
    /// Takes a texture of its own and uses all of it.
    void adopt(std::unique_ptr<Texture> t);

    /// The part used, in texture pixels from the top-left corner.
    Rect rect;
    /// Left, bottom, right, top, in texture pixels.
    Vec4 border;
    /// Texture pixels per canvas unit.
    float pixelsPerUnit = 1;

    /// rect's size in canvas units.
    Vec2 size() const { return rect.size() / pixelsPerUnit; }
    /// A point of the rect (0..1 each, y up) as a texture coordinate (v = 0 on the top row).
    Vec2 uv(Vec2 f) const;

    /// Whether the picture comes from a vector file and can be rasterised again at another size.
    bool redrawable() const { return owned_ && !vectorFile_.empty(); }
    /// Rasterises a vector picture again when it is shown at more than `pixelsPerUnit` texture pixels per unit,
    /// so that it stays crisp however large it is drawn. Sizes go up in half steps, up to kMaxRasterSide pixels.
    void rasteriseAtLeast(float wantedPixelsPerUnit);
    static constexpr int kMaxRasterSide = 2048;

    /// Registers the loader for .svg and .png files.
    static void addLoader();

private:
    std::unique_ptr<Texture> owned_;
    Texture* shared_ = nullptr;
    std::filesystem::path vectorFile_;
    float largestScale_ = 0;  // the largest raster scale this picture's size allows, once known
};

}  // namespace zel
