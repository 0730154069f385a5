/*
 * Checks what images draw and how sprite pictures are read and kept. The fixture tests put an
 * image under a canvas and either call buildGeometry for its bare vertices, or draw the whole
 * world and look at the batches, where order, texture and mask steps show. The SpriteFile tests
 * set up a World and a content folder of their own and follow a picture from its file to its
 * pixels. The last test ties the two together: drawing a canvas decides how finely a vector
 * picture is rasterised.
 */
#include "engine/canvas/image.hpp"
#include "engine/canvas/mask.hpp"

#include "canvas_fixture.hpp"
#include "engine/assets/content_folder.hpp"
#include "engine/render/image_file.hpp"

#include <chrono>
#include <cmath>
#include <fstream>
#include <set>
#include <thread>
#include "support/paths.hpp"
#include "support/temp_folder.hpp"

namespace zel::testing {
namespace {

class ImageTest : public CanvasTest {
protected:
    ImageTest() {
        // A 40 x 40 pixel picture with 10-pixel borders, two pixels per unit.
        auto t = std::make_unique<Texture>();
        // Four bytes a pixel, all 255: opaque white.
        t->setPixels(40, 40, std::vector<std::uint8_t>(40 * 40 * 4, 255));
        panel.adopt(std::move(t));
        panel.border = {10, 10, 10, 10};
        // At this scale the 40 pixels measure 20 units and each 10-pixel border 5 units.
        panel.pixelsPerUnit = 2;
    }
    // The zero pivot puts the rectangle's lower-left corner at the local origin, so vertex
    // positions run from 0 to `size` and can be compared directly. Each call spawns a further
    // canvas and leaves the earlier ones in the world. The doubled braces are fmt's escape for the
    // single ones YAML needs.
    Image& image(std::string_view fields, Vec2 size = {100, 60}) {
        Object& o = spawn(fmt::format(R"(
name: UI
components: [RectTransform, Canvas]
children:
  - name: Picture
    components: [{{RectTransform: {{pivot: [0, 0], sizeDelta: [{}, {}]}}}}, {{Image: {}}}]
)",
                                      size.x, size.y, fields));
        auto& img = *o.child(0).getComponent<Image>();
        // The sprite exists only in memory, so it is set here rather than named in the template.
        img.sprite = &panel;
        return img;
    }
    // Half the absolute cross product of two edges, summed over the triangles. The absolute value
    // makes winding irrelevant, but overlapping triangles would count twice, so a matching area
    // also speaks against overlap.
    static float area(const UiGeometry& g) {
        float sum = 0;
        for (size_t i = 0; i < g.indices.size(); i += 3) {
            Vec2 a = g.vertices[g.indices[i]].position, b = g.vertices[g.indices[i + 1]].position,
                 c = g.vertices[g.indices[i + 2]].position;
            sum += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        }
        return sum;
    }
    Sprite panel;
};

TEST_F(ImageTest, NineSliceKeepsBordersAndShrinksThemWhenTooWide) {
    UiGeometry g;
    image("{type: Sliced}").buildGeometry(g);
    // Neighbouring pieces share no vertices: nine quads of four corners each.
    ASSERT_EQ(g.vertices.size(), 9u * 4);
    // Borders of 10 pixels at 2 pixels per unit are 5 units; uv steps at a quarter of the picture.
    std::set<float> xs, us;
    for (auto& v : g.vertices) {
        xs.insert(v.position.x);
        us.insert(v.uv.x);
    }
    // The sets drop repeats and leave the column edges: 10 / 2 = 5 on the left and 100 - 5 = 95 on
    // the right. In uv the same borders are 10 / 40 = 0.25 and 0.75.
    EXPECT_EQ(xs, (std::set<float>{0, 5, 95, 100}));
    EXPECT_EQ(us, (std::set<float>{0, 0.25f, 0.75f, 1}));
    g.clear();
    // Two 5-unit borders need 10 units but only 6 are there, so each shrinks to 3 and the middle
    // column has no width. What remains is two columns of three rows, six quads.
    image("{type: Sliced, fillCenter: false}", {6, 60}).buildGeometry(g);
    xs.clear();
    for (auto& v : g.vertices) xs.insert(v.position.x);
    EXPECT_EQ(xs, (std::set<float>{0, 3, 6})) << "corners meet in the middle";
    EXPECT_EQ(g.vertices.size(), 6u * 4) << "no centre, and the empty middle column is skipped";
}

TEST_F(ImageTest, FillsCoverTheirShareOfTheRectangle) {
    struct Case {
        const char* fields;
        float share;
    };
    // Shares are of the default 100 x 60 rectangle, so 0.3 should cover 1800 square units. The
    // radial cases end on eighths, where the swept triangles match the share exactly: 0.125 is the
    // triangle from the centre to half the bottom edge, 50 * 30 / 2 = 750.
    const Case cases[] = {
        {"{type: Filled, fillAmount: 0.3}", 0.3f},
        {"{type: Filled, fillAmount: 0.3, fillOrigin: 1}", 0.3f},
        {"{type: Filled, fillMethod: Radial360, fillAmount: 0.125}", 0.125f},
        // Angles, not areas, are shared out: stopping on an eighth keeps the two equal.
        {"{type: Filled, fillMethod: Radial360, fillAmount: 0.625, fillOrigin: 2, fillClockwise: false}", 0.625f},
        {"{type: Filled, fillMethod: Radial360, fillAmount: 1}", 1},
        {"{type: Filled, fillMethod: Radial360, fillAmount: 0}", 0},
    };
    for (const Case& c : cases) {
        UiGeometry g;
        image(c.fields).buildGeometry(g);
        EXPECT_NEAR(area(g), 6000 * c.share, 1) << c.fields;
    }
    // An eighth clockwise from the bottom ends at the bottom-left corner.
    UiGeometry g;
    image("{type: Filled, fillMethod: Radial360, fillAmount: 0.125}").buildGeometry(g);
    // The sweep starts at the middle of the bottom edge, (50, 0). It reaches the corner after an
    // eighth although the rectangle is not square, so the angle is stretched with the rectangle; a
    // true 45 degrees would end at (20, 0).
    EXPECT_EQ(g.vertices.back().position, Vec2(0, 0));
    EXPECT_EQ(g.vertices[1].position, Vec2(50, 0));
}

TEST_F(ImageTest, ManyMovingImagesOfOneSpriteAreOneBatch) {
    Object& root = spawn("name: UI\ncomponents: [RectTransform, Canvas]");
    for (int i = 0; i < 375; ++i) {
        Object& o = world.createObject("Dot", &root.transform());
        auto& rt = o.addComponent<RectTransform>();
        o.addComponent<Image>().sprite = &panel;
        rt.setAnchoredPosition({float(i), float(-i)});
    }
    // A frame runs before one image is moved, so the draw below has to pick up a change made to
    // images already in use.
    step();
    rectOf(root.child(7)).setAnchoredPosition({300, 300});
    auto& batches = draw();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].vertices.size(), 375u * 4);
    EXPECT_EQ(batches[0].texture, panel.texture());
    // Vertices follow child order, four to an image, so 28 is the first corner of child 7. Its x
    // is the screen's middle 540, plus the 300 it was moved, less half its default width of 100:
    // 790.
    EXPECT_NEAR(batches[0].vertices[7 * 4].position.x, 540 + 300 - 50, 1e-3);
    // A plain image between them breaks the run in two more batches.
    root.child(100).getComponent<Image>()->sprite = {};
    // Children 0 to 99, the plain one, and 101 to 374: order is kept, so the two panel runs cannot
    // be joined across it.
    EXPECT_EQ(draw().size(), 3u);
}

TEST_F(ImageTest, MasksPushTheirShapeUnseenAndPopAfterTheirChildren) {
    Object& root = spawn(R"(
name: UI
components: [RectTransform, Canvas]
children:
  - name: Hole
    components: [{RectTransform: {sizeDelta: [0, 0]}}, Image, Mask]
    children:
      - name: Cover
        components: [{RectTransform: {sizeDelta: [1080, 1920]}}, {Image: {outsideMask: true}}]
  - name: After
    components: [RectTransform, Image]
)");
    using S = UiBatch::Step;
    auto& b = draw();
    // Push, cover, pop, then After. The mask's own image is pushed as a shape but not drawn, so it
    // adds no fourth Draw step.
    ASSERT_EQ(b.size(), 4u);
    EXPECT_EQ(b[0].step, S::PushMask);
    EXPECT_EQ(b[1].step, S::Draw);
    EXPECT_TRUE(b[1].invertedMask);
    EXPECT_EQ(b[1].vertices[2].position, Vec2(1080, 1920)) << "the whole cover, drawn outside a zero-size hole";
    EXPECT_EQ(b[2].step, S::PopMask);
    // The inversion belongs to Cover alone and must not carry over to what follows the pop.
    EXPECT_FALSE(b[3].invertedMask);
    root.child(0).getComponent<Mask>()->showMaskGraphic = true;
    // The extra batch is the mask's own image, now drawn as well.
    EXPECT_EQ(draw().size(), 5u);
}

TEST(SpriteFile, SvgPicturesRasteriseAtTwiceTheirSizeWithTheirBorders) {
    // There is no fixture here, so the types must be registered before the world loads anything.
    registerCanvasTypes();
    World world;
    auto content = std::filesystem::path(zel::testing::sourceDir()) / "content";
    world.resources().setContentFolder(std::make_shared<ContentFolder>(content));
    Ref<Sprite> panel = world.resources().load<Sprite>("ui/panel");
    // Faults are reported before the assertion below ends the test, so a failed load also says
    // why.
    for (auto& f : world.resources().faults()) ADD_FAILURE() << f.line;
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->texture()->width(), 192);
    // 192 pixels at two per unit are 96 units. The border is counted in pixels, so 64 is a third
    // of the picture, or 32 units.
    EXPECT_EQ(panel->size(), Vec2(96, 96));
    EXPECT_EQ(panel->border.x, 64);
    // No window draws this world: nothing will upload the picture soon, so it holds no pixels until asked.
    EXPECT_FALSE(panel->texture()->holdsPixels());
    // Taken before the first pixel call, because that call brings the pixels back from the file.
    std::uint32_t version = panel->texture()->version();
    EXPECT_GT(panel->texture()->pixel(96, 96).a, 0.99f) << "opaque inside";
    EXPECT_LT(panel->texture()->pixel(1, 1).a, 0.01f) << "the rounded corner is clear";
    EXPECT_TRUE(panel->texture()->holdsPixels()) << "read from the file again, and kept while used";
    EXPECT_EQ(panel->texture()->version(), version) << "reading again is no change to upload";
    EXPECT_EQ(world.resources().faults().size(), 0u);
}

TEST(SpriteFile, AnAsynchronousLoadReadsItsPicturesAheadAndIsDoneOnceTheyAreRead) {
    registerCanvasTypes();
    TempFolder folder;
    std::filesystem::create_directories(folder.path() / "pics");
    auto file = folder.path() / "pics" / "dot.png";
    // Writes one pixel over the same file. A failed ASSERT in a lambda leaves only the lambda, not
    // the test.
    auto write = [&](std::uint8_t green) {
        Texture t;
        t.setPixels(1, 1, {0, green, 0, 255});
        std::string error;
        ASSERT_TRUE(saveImage(file, t, error)) << error;
    };
    write(200);
    // The unnamed stream is destroyed at the end of this statement, so the template is flushed and
    // closed before the load starts.
    std::ofstream(folder.path() / "badge.yaml")
        << "name: Badge\ncomponents: [RectTransform, {Image: {sprite: pics/dot}}]\n";
    World world;
    world.resources().setContentFolder(std::make_shared<ContentFolder>(folder.path()));
    auto request = world.resources().loadAsync<Object>("badge");
    // The wait is bounded: after 5000 steps with a millisecond's sleep each, the assertion below
    // fails instead of the test hanging.
    for (int i = 0; i < 5000 && !request->done(); ++i) {
        world.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(request->done());
    Ref<Object> badge = request->resultAs<Object>();
    ASSERT_TRUE(badge);
    Image* image = badge->getComponent<Image>();
    ASSERT_TRUE(image && image->sprite);
    EXPECT_NEAR(image->sprite->texture()->pixel(0, 0).g, 200 / 255.0f, 1e-3f);
    EXPECT_TRUE(world.resources().faults().empty());

    // The request let go of what it read ahead: a later read sees the file as it is now.
    write(50);
    Texture again;
    std::string error;
    ASSERT_TRUE(loadImage(file, 1, again, error)) << error;
    // Byte 1 is green. Pixels still held from the request would give 200.
    EXPECT_EQ(again.pixels()[1], 50);
}

// A vector picture shown larger than it was rasterised is drawn again at the size it covers on the screen.
TEST_F(CanvasTest, AVectorPictureShownLargeIsRasterisedAgainAtThatSize) {
    auto content = std::filesystem::path(zel::testing::sourceDir()) / "content";
    world.resources().setContentFolder(std::make_shared<ContentFolder>(content));
    Object& ui = spawn(R"(
name: UI
components: [RectTransform, Canvas]
children:
  - name: Small
    components: [{RectTransform: {sizeDelta: [100, 100]}}, {Image: {sprite: ui/coin}}]
  - name: Big
    active: false
    components: [{RectTransform: {sizeDelta: [600, 600]}}, {Image: {sprite: ui/coin}}]
)");
    // Both images name this sprite, so its texture shows the result of whichever needs the most
    // pixels.
    Ref<Sprite> coin = world.resources().load<Sprite>("ui/coin");
    ASSERT_TRUE(coin);
    draw();
    EXPECT_EQ(coin->texture()->width(), 256) << "twice its own 128 units is enough for 100 units";
    // Big stays inactive until here so that the first draw measures Small alone.
    ui.child(1).setActive(true);
    draw();
    EXPECT_EQ(coin->texture()->width(), 640) << "600 units over 128 is 4.69, rounded up to 5";
    // The density grows with the picture, 640 / 5 = 128, so layouts relying on the sprite's size
    // do not move.
    EXPECT_EQ(coin->pixelsPerUnit, 5);
    EXPECT_EQ(coin->size(), Vec2(128, 128)) << "its size in units stays";
    EXPECT_FALSE(coin->texture()->holdsPixels()) << "headless, the larger picture waits in its file too";
    EXPECT_GT(coin->texture()->pixel(320, 320).a, 0.99f);
    ui.child(1).setActive(false);
    draw();
    EXPECT_EQ(coin->texture()->width(), 640) << "it does not shrink back and forth";

    // A picture scaled up by its transform counts the same.
    rectOf(ui.child(0)).setLocalScale({24, 24, 1});
    draw();
    EXPECT_EQ(coin->texture()->width(), 2048) << "capped at the largest side";
}

}  // namespace
}  // namespace zel::testing
