/*
 * Breaks UTF-8 text into lines, picks a pixel size and turns the glyphs into textured quads for
 * the canvas. Drawing calls buildGeometry() and texture(), which both go through layout(); that
 * keeps its last result in layout_ and works it out again when the key, text, face or atlas height
 * differs. Measuring and breaking are done in screen pixels, and the quads are divided back into
 * canvas units. Colours stay out of the stored layout and are written into the vertices at each
 * build.
 */
#include "engine/canvas/text.hpp"

#include "engine/canvas/canvas.hpp"

#include <algorithm>
#include <cmath>

namespace zel {
namespace {

// These code points stay in a line's characters, so lines() gives them back, but they add no width
// and get no quad.
bool zeroWidth(char32_t c) { return c == 0xFE0F || c == 0x200D || c == 0xFE0E; }

}  // namespace

std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        auto b = std::uint8_t(s[i]);
        // n is the number of continuation bytes the lead byte announces, or -1 if it cannot start
        // a character. C3 A9 gives n = 1 and c = 3, then (3 << 6) | 0x29 = 0xE9.
        int n = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        char32_t c = n == 0 ? b : n == 1 ? b & 0x1F : n == 2 ? b & 0x0F : b & 0x07;
        bool ok = n >= 0 && i + size_t(n) < s.size() + (n == 0);
        for (int k = 1; ok && k <= n; ++k) {
            auto f = std::uint8_t(s[i + size_t(k)]);
            ok = (f >> 6) == 2;
            c = (c << 6) | (f & 0x3F);
        }
        if (!ok) {
            // Steps one byte, not the announced length, so a good character right after a broken
            // one is still read. E2 82 at the end of the text gives two U+FFFD.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(c);
        i += size_t(n) + 1;
    }
    return out;
}

std::string encodeUtf8(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // U+20AC comes out as E2 82 AC: the top four bits, then six, then six.
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

void Text::describe(TypeBuilder<Text>& type) {
    type.property("text", &Text::text, &Text::setText)
        .field("font", &Text::font)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("wrap", &Text::wrap)
        .field("lineSpacing", &Text::lineSpacing)
        .field("bestFit", &Text::bestFit)
        .field("minSize", &Text::minSize)
        .field("maxSize", &Text::maxSize)
        .field("outlineColor", &Text::outlineColor)
        .field("outlineWidth", &Text::outlineWidth)
        .field("bold", &Text::bold)
        .field("shadowColor", &Text::shadowColor)
        .field("shadowOffset", &Text::shadowOffset)
        .operation("setText", &Text::setText);
}

// A font of its own wins over `bold`. layout() compares the result with the stored face, so
// changing either lays the text out again when the face differs.
std::string Text::faceFile() const {
    if (font) return font->file;
    return bold ? GlyphCache::shared().boldFace() : std::string();
}

float Text::pixelsPerUnit() const {
    Canvas* c = canvas();
    return c ? c->pixelsPerUnit() : 1;
}

// Greedy: each word joins the last line if it fits, else starts a new one. The result always has
// at least one line, even for empty text, and callers rely on that when they compute size() - 1. A
// line feed at the end adds an empty line, so "a\n" gives two.
std::vector<Text::Line> Text::breakLines(int pixels, float maxWidth) const {
    GlyphCache& cache = GlyphCache::shared();
    std::string face = faceFile();
    std::vector<Line> out(1);
    auto width = [&](const std::u32string& s) {
        float w = 0;
        for (char32_t c : s)
            if (!zeroWidth(c)) w += cache.advance(face, pixels, c);
        return w;
    };
    std::u32string all = decodeUtf8(text_);
    size_t i = 0;
    while (i <= all.size()) {
        // One word and the spaces before it at a time.
        size_t j = i;
        while (j < all.size() && all[j] == U' ') ++j;
        while (j < all.size() && all[j] != U' ' && all[j] != U'\n') ++j;
        std::u32string word = all.substr(i, j - i);
        Line& line = out.back();
        float w = width(word);
        if (maxWidth >= 0 && line.width + w > maxWidth && !line.chars.empty()) {
            // The spaces before a word that moves down are dropped, so the new line starts at its
            // first letter; the width must then be measured again.
            size_t start = word.find_first_not_of(U' ');
            word = start == std::u32string::npos ? std::u32string() : word.substr(start);
            w = width(word);
            out.push_back({});
        }
        // Fetched anew, as the push_back above may have moved the lines and left `line` dangling.
        Line* cur = &out.back();
        if (maxWidth >= 0 && w > maxWidth) {
            // A word longer than the line breaks between letters.
            for (char32_t c : word) {
                float a = zeroWidth(c) ? 0 : cache.advance(face, pixels, c);
                // An empty line takes its first letter even if that is too wide, so no blank line
                // comes before it.
                if (cur->width + a > maxWidth && !cur->chars.empty()) cur = &out.emplace_back();
                cur->chars.push_back(c);
                cur->width += a;
            }
        } else {
            cur->chars += word;
            cur->width += w;
        }
        if (j < all.size() && all[j] == U'\n') out.push_back({});
        if (j >= all.size()) break;
        i = all[j] == U'\n' ? j + 1 : j;
    }
    return out;
}

bool Text::fits(int pixels, Vec2 area) const {
    FontMetrics m = GlyphCache::shared().metrics(faceFile(), pixels);
    auto lines = breakLines(pixels, wrap ? area.x : -1);
    // The line skip counts between baselines, so one line is ascent + descent high and three add
    // two skips. Half a pixel of overflow is forgiven here and in the widths.
    float height = m.lineSkip * lineSpacing * float(lines.size() - 1) + m.ascent + m.descent;
    if (height > area.y + 0.5f) return false;
    for (auto& l : lines)
        if (l.width > area.x + 0.5f) return false;
    return true;
}

const Text::Layout& Text::layout() const {
    float ppu = pixelsPerUnit();
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    // The values follow the order in which LayoutKey declares its members. Colours enter just as
    // alpha above 0, which decides whether the copies exist at all; a new tint reuses the layout.
    LayoutKey key{fontSize,
                  ppu,
                  r.width,
                  r.height,
                  alignment,
                  wrap,
                  lineSpacing,
                  bestFit,
                  minSize,
                  maxSize,
                  outlineColor.a > 0,
                  outlineWidth,
                  shadowColor.a > 0,
                  shadowOffset.x,
                  shadowOffset.y};
    std::string face = faceFile();
    int pixels = std::max(1, int(std::lround(float(fontSize) * ppu)));
    Vec2 area = r.size() * ppu;
    // Texture coordinates were divided by the atlas height, so a layout made before the atlas grew
    // cannot be reused, even for the same text.
    if (layout_.made && key == layout_.key && text_ == layout_.text && face == layout_.face &&
        GlyphCache::shared().atlas(layout_.pixels).height() == layout_.atlasHeight)
        return layout_;
    if (bestFit) {
        int lo = std::max(1, int(std::lround(float(minSize) * ppu)));
        int hi = std::max(lo, int(std::lround(float(maxSize) * ppu)));
        // Binary search for the largest size that fits, taking it that smaller sizes fit too. From
        // 10 to 40 it tries 25, then 33 if that fits or 17 if not. The smallest size stands when
        // none fits.
        pixels = lo;
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            if (fits(mid, area)) {
                pixels = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    Texture& atlas = GlyphCache::shared().atlas(pixels);
    Layout& L = layout_;
    L.made = true;
    L.key = key;
    L.text = text_;
    L.face = face;
    L.pixels = pixels;
    L.lines = breakLines(pixels, wrap ? area.x : -1);
    L.geometry.clear();
    L.kinds.clear();
    GlyphCache& cache = GlyphCache::shared();
    FontMetrics m = cache.metrics(face, pixels);
    float skip = m.lineSkip * lineSpacing;
    float blockHeight = skip * float(L.lines.size() - 1) + m.ascent + m.descent;
    // The factor shares out the spare height: an area of 100 with a block of 40 and a factor of
    // 0.5 leaves 30 above the text.
    float top = r.yMax() * ppu - (area.y - blockHeight) * alignFromTop(alignment);
    // Draw every glyph first, so the atlas has its final height before texture coordinates are taken.
    for (auto& line : L.lines)
        for (char32_t ch : line.chars)
            if (!zeroWidth(ch)) cache.glyph(face, pixels, ch);
    float w = float(atlas.width()), h = float(atlas.height());
    L.atlasHeight = atlas.height();
    auto emit = [&](Vec2 offset, Paint paint) {
        float baseline = top - m.ascent;
        for (auto& line : L.lines) {
            float x = r.xMin() * ppu + (area.x - line.width) * alignX(alignment);
            for (char32_t ch : line.chars) {
                if (zeroWidth(ch)) continue;
                const Glyph& g = cache.glyph(face, pixels, ch);
                if (g.cell.width > 0 && ch != U' ') {
                    Vec2 a = (Vec2(x + g.box.x, baseline + g.box.y) + offset) / ppu;
                    Vec2 b = a + g.box.size() / ppu;
                    // The lower corner takes the cell's yMax, because v grows downwards while
                    // canvas y grows upwards.
                    L.geometry.addQuad(a, b, {g.cell.x / w, g.cell.yMax() / h}, {g.cell.xMax() / w, g.cell.y / h},
                                       Color::white());
                    // Emoji are marked in the letter pass alone; their shadow and outline copies
                    // take those paints.
                    L.kinds.push_back(paint != Paint::Letter ? paint : g.color ? Paint::Emoji : Paint::Letter);
                }
                x += g.advance;
            }
            baseline -= skip;
        }
    };
    // The outline is the letters copied round a circle of its width: eight copies keep its edge even.
    std::vector<Vec2> ring;
    if (outlineColor.a > 0 && outlineWidth > 0) {
        // 0.7071 is 1 / sqrt(2), which puts the diagonal copies at distance d too.
        float d = outlineWidth * ppu, e = d * 0.7071f;
        ring = {Vec2(d, 0), Vec2(e, e), Vec2(0, d), Vec2(-e, e), Vec2(-d, 0), Vec2(-e, -e), Vec2(0, -d), Vec2(e, -e)};
    }
    // Quads are added from back to front: shadow, outline, letters. With both effects on, a
    // visible glyph costs 9 + 8 + 1 = 18 quads.
    if (shadowColor.a > 0) {
        Vec2 s = shadowOffset * ppu;
        emit(s, Paint::Shadow);
        for (Vec2 o : ring) emit(s + o, Paint::Shadow);
    }
    for (Vec2 o : ring) emit(o, Paint::Outline);
    emit({}, Paint::Letter);
    return L;
}

void Text::buildGeometry(UiGeometry& out) const {
    const Layout& L = layout();
    auto base = std::uint32_t(out.vertices.size());
    out.vertices.insert(out.vertices.end(), L.geometry.vertices.begin(), L.geometry.vertices.end());
    // Colour is applied here, so a fade does not lay the text out again. Emoji keep their own colours.
    Color c = drawnColor();
    // Indexed by Paint, so the order must match that enum. Alphas multiply: an outline at 0.8 on a
    // text drawn at 0.5 gets 0.4.
    Color paints[4] = {c, outlineColor.withAlpha(outlineColor.a * c.a), Color(1, 1, 1, c.a),
                       shadowColor.withAlpha(shadowColor.a * c.a)};
    for (size_t q = 0; q < L.kinds.size(); ++q)
        for (size_t k = 0; k < 4; ++k) out.vertices[base + q * 4 + k].color = paints[int(L.kinds[q])];
    // The stored indices count from 0; `base` moves them past the vertices already in `out`.
    for (std::uint32_t i : L.geometry.indices) out.indices.push_back(base + i);
}

// Asks layout() for the size, so the atlas is the one the quads were measured against.
const Texture* Text::texture() const { return &GlyphCache::shared().atlas(layout().pixels); }

float Text::bestFitSize() { return float(layout().pixels); }

std::vector<std::string> Text::lines() {
    std::vector<std::string> out;
    for (auto& l : layout().lines) out.push_back(encodeUtf8(l.chars));
    return out;
}

bool Text::fitsRect() {
    RectTransform* rt = rectTransform();
    if (!rt) return true;
    Vec2 area = rt->rect().size() * pixelsPerUnit();
    int pixels = layout().pixels;
    if (!fits(pixels, area)) return false;
    if (!wrap) return true;
    // A word wider than the line is broken between letters: it stays inside, but it does not fit.
    GlyphCache& cache = GlyphCache::shared();
    std::string face = faceFile();
    // Width of the current run of letters; a space or line feed starts it again.
    float word = 0;
    for (char32_t c : decodeUtf8(text_)) {
        if (c == U' ' || c == U'\n') {
            word = 0;
        } else if (!zeroWidth(c)) {
            word += cache.advance(face, pixels, c);
            if (word > area.x + 0.5f) return false;
        }
    }
    return true;
}

// Measures at fontSize without wrapping, so neither best fit nor the rectangle's width has a say.
float Text::preferredWidth() {
    float ppu = pixelsPerUnit();
    int pixels = std::max(1, int(std::lround(float(fontSize) * ppu)));
    float widest = 0;
    for (auto& l : breakLines(pixels, -1)) widest = std::max(widest, l.width);
    return widest / ppu;
}

float Text::preferredHeight() {
    float ppu = pixelsPerUnit();
    int pixels = std::max(1, int(std::lround(float(fontSize) * ppu)));
    FontMetrics m = GlyphCache::shared().metrics(faceFile(), pixels);
    auto n = float(breakLines(pixels, -1).size());
    return (m.lineSkip * lineSpacing * (n - 1) + m.ascent + m.descent) / ppu;
}

}  // namespace zel
