#pragma once
// Fonts and the glyph atlases that texts draw from. Glyphs are rendered at the
// pixel size they appear on screen, once, into one atlas texture per size, so
// that text stays crisp at any window size. Code points that the font lacks
// come from the colour emoji font, scaled to the size.

#include "engine/assets/data_asset.hpp"
#include "engine/math/rect.hpp"
#include "engine/render/texture.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace zel {

/// A font file from the content folder (.ttf, .otf). Texts without one use the rounded default.
class Font : public DataAsset {
public:
    static void describe(TypeBuilder<Font>&) {}
    std::string file;
    static void addLoader();
};

struct Glyph {
    float advance = 0;  ///< Pixels the pen moves on.
    /// The glyph's picture relative to the pen on the baseline, in pixels, y up.
    Rect box;
    /// Where the picture sits in the atlas, in atlas pixels from the top-left corner.
    Rect cell;
    bool color = false;  ///< Colour emoji: drawn untinted.
};

struct FontMetrics {
    float ascent = 0;   ///< Pixels above the baseline.
    float descent = 0;  ///< Pixels below it, positive.
    float lineSkip = 0;
};

/// Every face in use and their atlases. Shared by all worlds: it holds no game state.
class GlyphCache {
public:
    static GlyphCache& shared();
    ~GlyphCache();

    /// The default face's file; empty, with `error()` set, when it was not found.
    const std::string& defaultFace() const { return defaultFace_; }
    /// The bold weight of the default face; the default face itself where that weight is not installed.
    const std::string& boldFace() const { return boldFace_.empty() ? defaultFace_ : boldFace_; }
    const std::string& error() const { return error_; }

    FontMetrics metrics(const std::string& face, int pixels);
    /// Measures a code point without drawing it.
    float advance(const std::string& face, int pixels, char32_t c);
    /// A code point drawn into the atlas of its size (once).
    const Glyph& glyph(const std::string& face, int pixels, char32_t c);
    Texture& atlas(int pixels);

private:
    struct Face;
    GlyphCache();
    Face* face(const std::string& file, int pixels);
    Face* emoji(int pixels);
    /// The face that draws `c` at this size (the colour emoji face for what the font lacks), and its scale.
    Face* faceFor(const std::string& file, int pixels, char32_t c, float& scale, bool& color);
    struct Atlas {
        Texture texture;
        int x = 0, y = 0, rowHeight = 0;
    };
    bool pack(Atlas& a, int w, int h, int& outX, int& outY);

    std::string defaultFace_, boldFace_, emojiFace_, error_;
    std::map<std::string, std::unique_ptr<Face>> faces_;
    std::map<int, std::unique_ptr<Atlas>> atlases_;
    std::map<std::tuple<std::string, int, char32_t>, Glyph> glyphs_;
    std::map<std::tuple<std::string, int, char32_t>, float> advances_;
};

}  // namespace zel
