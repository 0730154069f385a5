/*
 * Turns a font path, pixel size and code point into a picture in a per-size atlas, plus the
 * numbers needed to place it. A lookup goes through faceFor, which chooses between the requested
 * face and the colour emoji face; glyph then rasterises with SDL_ttf, packs the result and
 * remembers it, while advance only measures. Each path has a single open face that is resized on
 * demand, so a Face pointer is set to whatever size was asked of it last.
 */
#include "engine/canvas/font.hpp"

#include "engine/assets/resources.hpp"
#include "engine/core/log.hpp"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace zel {
namespace {

constexpr int kEmojiStrike = 109;  // the colour emoji font's only bitmap size
constexpr int kAtlasWidth = 1024;
/// An atlas starts this tall and doubles as rows are added: most sizes hold a few words.
constexpr int kAtlasStartHeight = 32;

// Returns the first file with exactly this name, or an empty string when there is none. The
// error_code overloads make an unreadable directory end the walk of that root instead of throwing.
std::string findFont(const char* fileName) {
    std::error_code ec;
    for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
        if (!std::filesystem::exists(root, ec)) continue;
        for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->path().filename() == fileName) return it->path().string();
    }
    return {};
}

}  // namespace

// Loading records only the path and the name. The font itself is opened by GlyphCache::face, when
// that path is first asked for.
void Font::addLoader() {
    Resources::addLoader(Types::get<Font>(), {".ttf", ".otf"},
                         [](Resources& res, const std::filesystem::path& file, const std::string& name,
                            std::vector<ContentFault>&) -> Entity* {
                             std::unique_ptr<Font> font(static_cast<Font*>(Types::get<Font>().create()));
                             font->file = file.string();
                             font->setName(name);
                             return res.keep(std::move(font));
                         });
}

// Owns its TTF_Font and closes it. The size held here is the one the font is set to now.
struct GlyphCache::Face {
    TTF_Font* font = nullptr;
    int size = 0;
    ~Face() {
        if (font) TTF_CloseFont(font);
    }
    // The new size is noted only when SDL_ttf accepts it, so a refused size is tried again on the
    // next request.
    void resize(int pixels) {
        if (size != pixels && TTF_SetFontSize(font, pixels) == 0) size = pixels;
    }
};

GlyphCache& GlyphCache::shared() {
    static GlyphCache cache;
    return cache;
}

GlyphCache::GlyphCache() {
    if (!TTF_WasInit() && TTF_Init() != 0) error_ = std::string("text is unavailable: ") + TTF_GetError();
    defaultFace_ = findFont("Comfortaa-Regular.ttf");
    boldFace_ = findFont("Comfortaa-Bold.ttf");
    emojiFace_ = findFont("NotoColorEmoji.ttf");
    // Only the default face is required: boldFace falls back to it, and without the emoji font
    // faceFor stays with the main face.
    if (defaultFace_.empty()) error_ = "the rounded font (Comfortaa-Regular.ttf) is not installed";
}

GlyphCache::~GlyphCache() { faces_.clear(); }

// An empty file name stands for the default face. Returns nullptr when the font could not be
// opened.
GlyphCache::Face* GlyphCache::face(const std::string& file, int pixels) {
    const std::string& path = file.empty() ? defaultFace_ : file;
    auto& slot = faces_[path];
    // The slot is kept even when opening fails, so a bad path is tried and logged once and later
    // calls stop at the null check below.
    if (!slot) {
        slot = std::make_unique<Face>();
        slot->font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixels);
        if (!slot->font) logError("cannot open font {}: {}", path, TTF_GetError());
        slot->size = pixels;
    }
    if (!slot->font) return nullptr;
    // The face may still be at another text's size: asking for 24 and then 40 pixels goes to the
    // same TTF_Font.
    slot->resize(pixels);
    return slot.get();
}

// The size argument is ignored, because this face is opened at its one bitmap size and faceFor
// works out the scale instead.
GlyphCache::Face* GlyphCache::emoji(int) { return emojiFace_.empty() ? nullptr : face(emojiFace_, kEmojiStrike); }

FontMetrics GlyphCache::metrics(const std::string& file, int pixels) {
    Face* f = face(file, pixels);
    // Without a face, layout still gets usable numbers: 20 pixels gives ascent 16, descent 4 and a
    // line skip of 20.
    if (!f) return {float(pixels) * 0.8f, float(pixels) * 0.2f, float(pixels)};
    return {float(TTF_FontAscent(f->font)), float(-TTF_FontDescent(f->font)), float(TTF_FontLineSkip(f->font))};
}

GlyphCache::Face* GlyphCache::faceFor(const std::string& file, int pixels, char32_t c, float& scale, bool& color) {
    scale = 1;
    color = false;
    Face* main = face(file, pixels);
    // The main face is also returned when neither font has the code point, so nullptr means only
    // that the main face did not open.
    if (!main || TTF_GlyphIsProvided32(main->font, c)) return main;
    FontMetrics m = metrics(file, pixels);
    Face* e = emoji(pixels);
    if (!e || !TTF_GlyphIsProvided32(e->font, c)) return main;
    // SDL_ttf reports the descent as negative, so subtracting it gives the full height. An emoji
    // face 128 pixels tall beside text with ascent plus descent of 32 gets scale 0.25.
    float h = float(TTF_FontAscent(e->font) - TTF_FontDescent(e->font));
    scale = (m.ascent + m.descent) / std::max(h, 1.0f);
    color = true;
    return e;
}

float GlyphCache::advance(const std::string& file, int pixels, char32_t c) {
    auto key = std::make_tuple(file, pixels, c);
    if (auto it = advances_.find(key); it != advances_.end()) return it->second;
    float result = 0;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) {
        result = it->second.advance;
    } else {
        // Measured as `glyph` would measure it, without drawing: a best fit tries many sizes it never shows.
        float scale = 1;
        bool color = false;
        if (Face* f = faceFor(file, pixels, c, scale, color)) {
            int minx, maxx, miny, maxy, adv = 0;
            TTF_GlyphMetrics32(f->font, c, &minx, &maxx, &miny, &maxy, &adv);
            result = float(adv) * scale;
        }
    }
    // A zero from a face that did not open is remembered too.
    advances_[key] = result;
    return result;
}

// Fills rows from left to right, with a one-pixel border round each glyph so that neighbours do
// not touch. A glyph 20 wide placed at x 0 gets outX 1 and moves the row on to 22. Returns false
// only for a glyph too wide for the atlas.
bool GlyphCache::pack(Atlas& a, int w, int h, int& outX, int& outY) {
    if (w + 2 > kAtlasWidth) return false;
    if (a.x + w + 2 > kAtlasWidth) {
        a.x = 0;
        a.y += a.rowHeight + 2;
        a.rowHeight = 0;
    }
    // One doubling may not be enough: a first glyph 100 tall needs 102 rows, so the height goes
    // from 32 to 64 to 128.
    while (a.y + h + 2 > a.texture.height()) {
        // Twice as tall, old rows kept; texts notice the new height and lay out again.
        int old = a.texture.height();
        std::vector<std::uint8_t> pixels = a.texture.pixels();
        int height = std::max(old * 2, kAtlasStartHeight);
        // The width never changes, so the old rows keep their byte offsets and cells measured in
        // pixels stay valid; the added rows are transparent.
        pixels.resize(size_t(kAtlasWidth) * size_t(height) * 4, 0);
        a.texture.setPixels(kAtlasWidth, height, std::move(pixels));
    }
    outX = a.x + 1;
    outY = a.y + 1;
    a.x += w + 2;
    a.rowHeight = std::max(a.rowHeight, h);
    return true;
}

Texture& GlyphCache::atlas(int pixels) {
    auto& a = atlases_[pixels];
    if (!a) {
        a = std::make_unique<Atlas>();
        a->texture.setPixels(kAtlasWidth, kAtlasStartHeight,
                             std::vector<std::uint8_t>(size_t(kAtlasWidth) * kAtlasStartHeight * 4, 0));
        a->texture.mipmaps = false;
    }
    return a->texture;
}

const Glyph& GlyphCache::glyph(const std::string& file, int pixels, char32_t c) {
    auto key = std::make_tuple(file, pixels, c);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    // The entry exists before anything is drawn, so a failure below leaves a glyph without a
    // picture that later calls return without trying again. References into a std::map survive
    // later insertions, so the result can be held.
    Glyph& g = glyphs_[key];
    float scale = 1;
    Face* f = faceFor(file, pixels, c, scale, g.color);
    if (!f) return g;
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = TTF_RenderGlyph32_Blended(f->font, c, white);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    TTF_GlyphMetrics32(f->font, c, &minx, &maxx, &miny, &maxy, &adv);
    float ascent = float(TTF_FontAscent(f->font));
    // Set before the surface is checked, so that a glyph without a picture still moves the pen.
    g.advance = float(adv) * scale;
    if (!s) return g;
    // RGBA32 means the bytes lie in the order R, G, B, A on any machine, which the indexing below
    // relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return g;
    int w = std::max(1, int(std::lround(float(rgba->w) * scale)));
    int h = std::max(1, int(std::lround(float(rgba->h) * scale)));
    // Called to create the atlas if needed, since the next line dereferences its slot.
    atlas(pixels);
    Atlas& a = *atlases_[pixels];
    int x = 0, y = 0;
    if (pack(a, w, h, x, y)) {
        std::uint8_t* pixelsOut = a.texture.editPixels();
        SDL_LockSurface(rgba);
        auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
        // Box-filtered when scaled down (emoji come from one large bitmap size).
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                // Source columns covered by output column i: at scale 0.25, column 2 averages
                // columns 8 to 11; at scale 1 it takes exactly one.
                int sx0 = int(float(i) / scale), sx1 = std::max(sx0 + 1, int(float(i + 1) / scale));
                int sy0 = int(float(j) / scale), sy1 = std::max(sy0 + 1, int(float(j + 1) / scale));
                float sum[4] = {};
                int n = 0;
                for (int sy = sy0; sy < std::min(sy1, rgba->h); ++sy)
                    for (int sx = sx0; sx < std::min(sx1, rgba->w); ++sx, ++n) {
                        const std::uint8_t* p = src + sy * rgba->pitch + sx * 4;
                        float alpha = float(p[3]) / 255;
                        // Colour is weighted by alpha, so clear pixels do not darken the edges.
                        // One opaque red pixel among three clear ones gives full red with alpha
                        // 63.
                        for (int k = 0; k < 3; ++k) sum[k] += float(p[k]) * alpha;
                        sum[3] += float(p[3]);
                    }
                std::uint8_t* d = &pixelsOut[(size_t(y + j) * kAtlasWidth + size_t(x + i)) * 4];
                if (n == 0 || sum[3] <= 0) continue;
                for (int k = 0; k < 3; ++k) d[k] = std::uint8_t(std::clamp(sum[k] * 255 / sum[3], 0.0f, 255.0f));
                d[3] = std::uint8_t(std::clamp(sum[3] / float(n), 0.0f, 255.0f));
            }
        SDL_UnlockSurface(rgba);
        g.cell = {float(x), float(y), float(w), float(h)};
        // The surface's left edge is at the pen (or the glyph's overhang), its top at the face's ascent.
        g.box = {float(std::min(0, minx)) * scale, (ascent - float(rgba->h)) * scale, float(w), float(h)};
    }
    SDL_FreeSurface(rgba);
    return g;
}

}  // namespace zel
