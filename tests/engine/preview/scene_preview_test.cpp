// A small scene filmed by its own camera and shown on a screen.

#include "engine/preview/scene_preview.hpp"

#include "engine/assets/content_folder.hpp"
#include "engine/canvas/canvas_system.hpp"
#include "engine/canvas/image.hpp"
#include "engine/engine_types.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/world.hpp"
#include "support/temp_folder.hpp"

#include "../canvas/canvas_picture_fixture.hpp"

namespace zel::testing {
namespace {

/// A main camera over a red wall, and a green cube to preview.
class ScenePreviewTest : public CanvasPictureTest {
protected:
    // The types are registered and the content folder is set before a test spawns its screen,
    // whose YAML names both ScenePreview and parts/cube. The cube's material is unlit, so its
    // pixels are plain green whatever the lighting.
    ScenePreviewTest() {
        registerPreviewTypes();
        content.write("materials/green.yaml", "asset: Material\nshader: Unlit\ncolor: [0, 1, 0, 1]\n");
        content.write("parts/cube.yaml",
                      "name: Cube\ncomponents: [{MeshRenderer: {materials: [materials/green]}}, "
                      "{PrimitiveMesh: {shape: Cube}}]\n");
        world.resources().setContentFolder(std::make_shared<ContentFolder>(content.path()));
        // Scaled to 40 units, the quad fills the view behind the canvas, so red marks a pixel the
        // screen leaves uncovered.
        shape(PrimitiveType::Quad, {0, 0, 0}, Color::red()).transform().setLocalScale({40, 40, 1});
    }
    /// A screen with a blue panel and, over its middle, a 540-unit preview of the cube (pixels 13.5..40.5 across).
    Object& screen(const std::string& previewFields = "") {
        // `previewFields` is spliced inside ScenePreview's braces, after lookAt, so it has to
        // begin with a comma, as in ", layer: 40".
        return spawn(R"(
name: UI
components: [RectTransform, Canvas]
children:
  - name: Panel
    components: [{RectTransform: {sizeDelta: [1080, 1080]}}, {Image: {color: [0, 0, 1, 1]}}]
  - name: Preview
    components:
      - {RectTransform: {sizeDelta: [540, 540]}}
      - ScenePreview: {previewTemplate: parts/cube, pictureSize: [64, 64], cameraOffset: [0, 0, -4], lookAt: [0, 0, 0])" +
                     previewFields + R"(}
)");
    }
    TempFolder content;
};

TEST_F(ScenePreviewTest, TheSceneShowsOverTheScreenOnAClearBackground) {
    Object& ui = screen();
    step(2);
    Picture p = shoot();
    p.save("scene_preview");
    // At 20 canvas units a pixel, the panel covers rows 21 to 75 and the preview 34.5 to 61.5
    // around the centre (27, 48). So (15, 60) is in the preview's corner, clear of the cube, and
    // (27, 85) is beyond the panel.
    EXPECT_TRUE(near(p.at(27, 48), Color::green())) << "the cube in the middle of the preview";
    EXPECT_TRUE(near(p.at(15, 60), Color::blue())) << "the panel beneath, through the clear background";
    EXPECT_TRUE(near(p.at(27, 85), Color::red())) << "the level beneath the screen";
    auto* preview = ui.find("Preview")->getComponent<ScenePreview>();
    ASSERT_TRUE(preview->camera() && preview->stage());
    EXPECT_EQ(preview->renderTexture()->drawWidth(), 64) << "its own pixels, whatever the canvas's scale";
    // The camera sees layer 31 alone, which keeps the red wall out of the preview. The cube has to
    // be on that layer too, or the camera would miss it.
    EXPECT_EQ(preview->camera()->cullingMask.bits, 1u << 31);
    EXPECT_EQ(preview->stage()->child(0).layer(), 31);
}

TEST_F(ScenePreviewTest, ItsAlphaFadesItAndItsStageGoesWithIt) {
    Object& ui = screen();
    Object& holder = *ui.find("Preview");
    auto* image = holder.getComponent<RawImage>();
    ASSERT_TRUE(image);
    image->setAlpha(0.5f);
    step(2);
    Picture half = shoot();
    // Half of green (0, 1, 0) plus half of the blue beneath (0, 0, 1) gives (0, 0.5, 0.5).
    EXPECT_TRUE(near(half.at(27, 48), {0, 0.5f, 0.5f, 1}, 0.05f)) << "half green over the blue panel";
    image->setAlpha(0);
    step();
    EXPECT_TRUE(near(shoot().at(27, 48), Color::blue()));

    // Held as a Ref because the last check asks it whether the stage still exists after the screen
    // is destroyed.
    Ref<Object> stage = holder.getComponent<ScenePreview>()->stage();
    holder.setActive(false);
    step();
    EXPECT_FALSE(stage->activeSelf()) << "a hidden preview films nothing";
    holder.setActive(true);
    step();
    EXPECT_TRUE(stage->activeSelf());
    destroy(ui);
    step(2);
    EXPECT_FALSE(stage) << "the stage leaves with its screen";
}

TEST_F(ScenePreviewTest, ALayerOutsideTheRangeIsAnErrorAndNoStage) {
    // A culling mask has 32 bits, so layers run from 0 to 31 and 40 has no bit.
    Object& ui = screen(", layer: 40");
    step();
    auto* preview = ui.find("Preview")->getComponent<ScenePreview>();
    EXPECT_FALSE(preview->stage());
    // With no stage the preview draws nothing, and the panel shows where the cube would be.
    EXPECT_TRUE(near(shoot().at(27, 48), Color::blue()));
}

}  // namespace
}  // namespace zel::testing
