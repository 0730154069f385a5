#pragma once
// A text: UTF-8 with colour emoji and line feeds, wrapped at words to its
// rectangle's width (or not), placed one of nine ways. Best fit picks the
// largest size from `minSize` to `maxSize` at which it fits. Glyphs are drawn
// at the canvas's pixel scale; an unchanged text is not laid out again.

#include "engine/canvas/alignment.hpp"
#include "engine/canvas/font.hpp"
#include "engine/canvas/graphic.hpp"

#include <string>

namespace zel {

class Text : public Graphic {
public:
    static void describe(TypeBuilder<Text>& type);

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    /// Nothing: the rounded default font.
    Ref<Font> font;
    /// Canvas units.
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Breaks lines at words to fit the width; off, only line feeds break them.
    bool wrap = true;
    /// A multiple of the font's own line spacing.
    float lineSpacing = 1;
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    /// The bold weight of the default font; a text with a font of its own ignores it.
    bool bold = false;
    /// Drawn round the letters when its alpha is above 0.
    Color outlineColor = Color::clear();
    /// Canvas units.
    float outlineWidth = 2;
    /// A copy of the letters and their outline, drawn under them at `shadowOffset`, when its alpha is above 0.
    Color shadowColor = Color::clear();
    /// Canvas units, y up.
    Vec2 shadowOffset = {0, -6};

    /// The size best fit chose, in pixels (divide by `pixelsPerUnit` for units); the font size without best fit.
    float bestFitSize();
    /// Screen pixels per canvas unit of the canvas it is on (1 off a canvas).
    float pixelsPerUnit() const;
    /// Width and height of the whole text on one line per line feed, at `fontSize`, in canvas units.
    float preferredWidth();
    float preferredHeight();
    /// The lines after wrapping, as laid out for drawing.
    std::vector<std::string> lines();
    /// Whether the text, at the size it is drawn at, lies wholly inside its rectangle with no word broken.
    bool fitsRect();

    void buildGeometry(UiGeometry& out) const override;
    const Texture* texture() const override;

private:
    struct Line {
        std::u32string chars;
        float width = 0;  ///< Pixels.
    };
    enum class Paint : std::uint8_t { Letter, Outline, Emoji, Shadow };
    /// What a layout depends on besides the text and its face.
    struct LayoutKey {
        int fontSize = 0;
        float pixelsPerUnit = 0, width = 0, height = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = false;
        float lineSpacing = 0;
        bool bestFit = false;
        int minSize = 0, maxSize = 0;
        bool outline = false;
        float outlineWidth = 0;
        bool shadow = false;
        float shadowX = 0, shadowY = 0;
        bool operator==(const LayoutKey&) const = default;
    };
    struct Layout {
        bool made = false;
        LayoutKey key;
        std::string text, face;
        int pixels = 0;
        int atlasHeight = 0;
        std::vector<Line> lines;
        UiGeometry geometry;
        std::vector<Paint> kinds;  ///< One per quad.
    };
    std::string faceFile() const;
    /// Lines at a pixel size; `maxWidth` in pixels, negative for no wrapping.
    std::vector<Line> breakLines(int pixels, float maxWidth) const;
    bool fits(int pixels, Vec2 area) const;
    const Layout& layout() const;

    std::string text_;
    mutable Layout layout_;
};

/// UTF-8 to code points; bad bytes become U+FFFD.
std::u32string decodeUtf8(const std::string& s);
std::string encodeUtf8(const std::u32string& s);

}  // namespace zel
