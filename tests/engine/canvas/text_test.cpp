/*
 * Checks how text is wrapped, sized and turned into quads cut from a shared glyph atlas. A label
 * is spawned in a box of known size, then its lines, preferred size or geometry are read. Fields
 * such as wrap and fontSize are assigned directly, so the text has to notice the change at the
 * next read. Exact glyph sizes depend on the font found, hence the bounds and comparisons in place
 * of fixed numbers.
 */
#include "engine/canvas/text.hpp"

#include "canvas_fixture.hpp"
#include "engine/render/image_file.hpp"

#include <cmath>
#include <functional>

namespace zel::testing {
namespace {

class TextTest : public CanvasTest {
protected:
    Text& label(std::string_view fields, Vec2 size = {400, 200}) {
        Object& o = spawn(fmt::format(R"(
name: UI
components: [RectTransform, Canvas]
children:
  - name: Label
    components: [{{RectTransform: {{sizeDelta: [{}, {}]}}}}, {{Text: {}}}]
)",
                                      size.x, size.y, fields));
        canvas().layout();
        return *o.child(0).getComponent<Text>();
    }
    void SetUp() override {
        // Without a font nothing can be measured, and a skip in SetUp keeps the test body from
        // running.
        if (GlyphCache::shared().defaultFace().empty()) GTEST_SKIP() << GlyphCache::shared().error();
    }
};

TEST_F(TextTest, WrapsAtWordsAndBreaksOnLineFeeds) {
    Text& t = label(R"({text: "one two three four\nfive", fontSize: 40})", {260, 400});
    auto lines = t.lines();
    // How the words share out depends on the font; only the break before "five" is certain.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.back(), "five");
    std::string joined;
    for (auto& l : lines) joined += l + "|";
    EXPECT_EQ(joined.find("  "), std::string::npos) << "no line starts with the space it broke at: " << joined;
    t.wrap = false;
    // Turning wrapping off leaves the break at the line feed in place.
    EXPECT_EQ(t.lines(), (std::vector<std::string>{"one two three four", "five"}));
    // The longer line is wider than the box, and preferred width says so right after the text is set.
    t.setText("one two three four");
    EXPECT_GT(t.preferredWidth(), 260);
    t.setText("one");
    EXPECT_LT(t.preferredWidth(), 100);
}

TEST_F(TextTest, AnUnchangedTextKeepsItsLayoutAndAnyChangeLaysItOutAgain) {
    Text& t = label(R"({text: "one two three", fontSize: 40})", {260, 400});
    // How many corners, and where the first and the last lie.
    struct Drawn {
        // A small summary is enough to tell two layouts apart: added letters change the count, and
        // moved or resized ones shift the outer corners.
        size_t vertices = 0;
        Vec2 first, last;
        bool operator==(const Drawn& o) const {
            return vertices == o.vertices && first.x == o.first.x && first.y == o.first.y && last.x == o.last.x &&
                   last.y == o.last.y;
        }
    };
    auto drawn = [&] {
        UiGeometry g;
        t.buildGeometry(g);
        // Without vertices there is no first or last to read.
        return g.vertices.empty() ? Drawn{}
                                  : Drawn{g.vertices.size(), g.vertices[0].position, g.vertices.back().position};
    };
    Drawn first = drawn();
    ASSERT_GT(first.vertices, 0u);
    // Building twice with no change in between must give the same result.
    EXPECT_EQ(drawn(), first);
    // The changes pile up in this order, and each is compared with the state just before it. By
    // the time the rectangle grows the text is aligned to the lower right, so a wider box moves
    // its letters.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"its text", [&] { t.setText("one two three four"); }},
        {"its size", [&] { t.fontSize = 60; }},
        {"its line spacing", [&] { t.lineSpacing = 2; }},
        {"its alignment", [&] { t.alignment = TextAnchor::LowerRight; }},
        {"its outline", [&] { t.outlineColor = Color::black(); }},
        {"its shadow", [&] { t.shadowColor = Color::black(); }},
        {"its wrapping", [&] { t.wrap = false; }},
        {"its rectangle",
         [&] {
             t.rectTransform()->setSizeDelta({900, 400});
         }},
    };
    for (const auto& [what, change] : changes) {
        Drawn before = drawn();
        std::vector<std::string> lines = t.lines();
        change();
        // Either difference will do, since a change may show in the corners, in the line breaks or
        // in both.
        EXPECT_TRUE(drawn() != before || t.lines() != lines) << "a change to " << what << " is drawn";
    }
}

TEST_F(TextTest, BestFitChoosesTheLargestSizeThatFits) {
    Text& t = label(R"({text: "Continue", bestFit: true, minSize: 10, maxSize: 200, wrap: false})", {300, 200});
    float size = t.bestFitSize();
    EXPECT_GT(size, 10);
    EXPECT_LT(size, 200);
    // The fitted size is in pixels and fontSize in canvas units, hence the division. The preferred
    // size follows fontSize even while bestFit is on, which lets the test try sizes around the
    // chosen one.
    t.fontSize = int(size / t.pixelsPerUnit());
    EXPECT_LE(t.preferredWidth(), 300.5f);
    t.fontSize = int(size / t.pixelsPerUnit()) + 2;
    EXPECT_GT(t.preferredWidth(), 300) << "two sizes larger would not fit";
    // One letter is held back by the height instead.
    t.setText("C");
    size = t.bestFitSize();
    t.fontSize = int(size);
    EXPECT_LE(t.preferredHeight(), 200);
    t.fontSize = int(size) + 1;
    EXPECT_GT(t.preferredHeight(), 200);
}

TEST_F(TextTest, FitsItsBoxOnlyWhenEveryLineDoes) {
    struct Case {
        const char* fields;
        bool fits;
    };
    // The box is 160 x 100. The third and fourth cases share their words: at 40 they need too many
    // lines, but best fit may go down to 10. The last may only go down to 36, where its long word
    // is still too wide.
    const Case cases[] = {
        {R"({text: "Go", fontSize: 40})", true},
        {R"({text: "Unbelievably", fontSize: 40})", false},  // one word wider than the box: wrapping cannot help
        {R"({text: "one two three four five six seven", fontSize: 40})", false},  // too many lines for the height
        {R"({text: "one two three four five six seven", bestFit: true, minSize: 10, maxSize: 40})", true},
        {R"({text: "Unbelievably long", bestFit: true, minSize: 36, maxSize: 40})", false},  // even the least
    };
    for (const Case& c : cases) EXPECT_EQ(label(c.fields, {160, 100}).fitsRect(), c.fits) << c.fields;
}

TEST_F(TextTest, GlyphsAndColourEmojiComeFromTheAtlasAtThePixelSize) {
    Text& t = label(R"({text: "Hi 😀", fontSize: 64, color: [0.2, 0.4, 1, 1]})");
    UiGeometry g;
    t.buildGeometry(g);
    ASSERT_EQ(g.vertices.size(), 3u * 4) << "H, i and the emoji; the space draws nothing";
    // Four vertices a glyph in reading order: H from 0, i from 4, the emoji from 8.
    EXPECT_EQ(g.vertices[0].color, Color(0.2f, 0.4f, 1, 1));
    // The vertex colour tints the atlas pixels, so the text's blue would discolour the emoji if it
    // were used here.
    EXPECT_EQ(g.vertices[8].color, Color::white()) << "emoji keep their own colours";
    const Texture& atlas = *t.texture();
    // The emoji's cell holds strongly coloured pixels; the letters' cells only white.
    auto saturated = [&](const UiVertex& a, const UiVertex& b) {
        int found = 0;
        int x0 = int(a.uv.x * float(atlas.width())), x1 = int(b.uv.x * float(atlas.width()));
        // Vertices 0 and 2 are opposite corners, and v falls from the first to the second, so the
        // second gives the upper bound of the loop's start and the first its end.
        int y0 = int(b.uv.y * float(atlas.height())), y1 = int(a.uv.y * float(atlas.height()));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                Color c = atlas.pixel(x, y);
                // White or grey has equal red and blue; a gap of 0.3 in a mostly opaque pixel
                // means real colour. The letters show none, as their tint is in the vertices and
                // not in the atlas.
                found += c.a > 0.5f && std::fabs(c.r - c.b) > 0.3f;
            }
        return found;
    };
    EXPECT_GT(saturated(g.vertices[8], g.vertices[10]), 20);
    EXPECT_EQ(saturated(g.vertices[0], g.vertices[2]), 0);
    // Rendered at the canvas's pixel scale: half the screen, half the pixels.
    std::uint32_t version = atlas.version();
    UiGeometry again;
    t.buildGeometry(again);
    EXPECT_EQ(atlas.version(), version) << "an unchanged text draws no glyph again";
    std::string error;
    EXPECT_TRUE(saveImage(::testing::TempDir() + "zelvoria_text_atlas.png", atlas, error)) << error;
}

TEST_F(TextTest, AnOutlineRingsTheLettersAndAShadowLiesUnderBoth) {
    Text& t = label(R"({text: "Hi", fontSize: 64, color: [1, 1, 1, 1]})");
    UiGeometry plain;
    t.buildGeometry(plain);
    ASSERT_EQ(plain.vertices.size(), 2u * 4);
    // Taken before any effect is set, as the point from which the copies' offsets are measured.
    Vec2 h = plain.vertices[0].position;  // the H's first corner

    t.outlineColor = Color(0.3f, 0.2f, 0.4f, 1);
    t.outlineWidth = 3;
    t.shadowColor = Color(0, 0, 0, 0.5f);
    t.shadowOffset = {2, -5};
    t.color = Color(1, 1, 1, 0.5f);
    UiGeometry g;
    t.buildGeometry(g);
    // Each letter: one shadow under the letter and eight under its outline, eight outline copies, the letter on top.
    ASSERT_EQ(g.vertices.size(), 2u * 4 * (9 + 8 + 1));
    // Copies are stored as passes over the whole text, not letter by letter: pass k starts at
    // vertex k * 8 with its H. Passes 0 to 8 are shadow, 9 to 16 outline and 17 the letters, so no
    // letter's shadow covers its neighbour.
    auto quadOfH = [&](size_t copy) { return g.vertices[copy * 2 * 4].position - h; };
    auto colour = [&](size_t copy) { return g.vertices[copy * 2 * 4].color; };
    // The shadow's alpha 0.5 times the text's 0.5.
    EXPECT_EQ(colour(0), Color(0, 0, 0, 0.25f)) << "faded with the text";
    EXPECT_NEAR(quadOfH(0).x, 2, 1e-3);
    EXPECT_NEAR(quadOfH(0).y, -5, 1e-3);
    // The outline copies lie on a circle of its width, round every side: none is missing up, down, left or right.
    float up = 0, down = 0, left = 0, right = 0;
    for (size_t k = 9; k < 17; ++k) {
        Vec2 o = quadOfH(k);
        // Distance alone would also pass with all eight copies bunched on one side, so the
        // extremes are collected to show that they go all the way round.
        EXPECT_NEAR(std::hypot(o.x, o.y), 3, 1e-3) << k;
        EXPECT_EQ(colour(k), Color(0.3f, 0.2f, 0.4f, 0.5f));
        up = std::max(up, o.y), down = std::min(down, o.y), left = std::min(left, o.x), right = std::max(right, o.x);
    }
    EXPECT_NEAR(up, 3, 1e-3);
    EXPECT_NEAR(down, -3, 1e-3);
    EXPECT_NEAR(left, -3, 1e-3);
    EXPECT_NEAR(right, 3, 1e-3);
    EXPECT_EQ(quadOfH(17), Vec2(0, 0)) << "the letters come last, on top";
    EXPECT_EQ(colour(17), Color(1, 1, 1, 0.5f));
}

TEST_F(TextTest, BoldDrawsTheHeavierWeightOfTheDefaultFont) {
    // With no bold face of its own the cache gives the default one, and both measurements would be
    // equal.
    if (GlyphCache::shared().boldFace() == GlyphCache::shared().defaultFace()) GTEST_SKIP() << "no bold weight";
    // The ink of the letter's cell in the atlas: a heavier weight covers more of it.
    auto ink = [](Text& t) {
        // Building comes first because it puts the glyph into the atlas that is read next.
        UiGeometry g;
        t.buildGeometry(g);
        const Texture& atlas = *t.texture();
        const UiVertex &a = g.vertices[0], &b = g.vertices[2];
        int x0 = int(a.uv.x * float(atlas.width())), x1 = int(b.uv.x * float(atlas.width()));
        int y0 = int(b.uv.y * float(atlas.height())), y1 = int(a.uv.y * float(atlas.height()));
        float sum = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) sum += atlas.pixel(x, y).a;
        // The sum of alpha counts half-covered edge pixels in part, so it measures area and not a
        // number of pixels.
        return sum;
    };
    Text& t = label(R"({text: "H", fontSize: 64})");
    float regular = ink(t);
    // Rules out an empty cell, against which any ink at all would pass as bolder.
    ASSERT_GT(regular, 50);
    t.bold = true;
    EXPECT_GT(ink(t), regular * 1.2f);
    t.bold = false;
    EXPECT_FLOAT_EQ(ink(t), regular) << "the switch back is laid out again";
    // The same flag, this time set by the template's field and not in code.
    Text& own = label(R"({text: "H", fontSize: 64, bold: true})");
    EXPECT_GT(ink(own), regular * 1.2f) << "read from a template";
}

}  // namespace
}  // namespace zel::testing
