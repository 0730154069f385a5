// A stage as the game draws it, on the software renderer: a floor, the sun
// with its soft shadow, and ten skinned toys of 2,000 triangles each, bending
// every frame, under the canvas of a level's screen, in a 540x960 headless
// window.

#include "engine/assets/resources.hpp"
#include "engine/canvas/canvas.hpp"
#include "engine/canvas/canvas_tweens.hpp"
#include "engine/canvas/image.hpp"
#include "engine/canvas/rect_transform.hpp"
#include "engine/canvas/text.hpp"
#include "engine/engine_types.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/capture.hpp"
#include "engine/render/light.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/tween.hpp"
#include "engine/window/window.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zel::bench {
namespace {

// The type registry creates the material and the world's resources take ownership, so the returned
// pointer is borrowed and must not be deleted by the caller.
Material* makeMaterial(World& world, Color color) {
    auto* m = static_cast<Material*>(world.resources().keep(std::unique_ptr<Entity>(Types::get<Material>().create())));
    m->shader = "Toon";
    m->color = color;
    return m;
}

/// A capsule of about 2,000 triangles skinned to two bones that meet at its middle.
Mesh* skinnedCapsule(World& world) {
    // Each vertex gets one entry in boneIndices and one in boneWeights, so both arrays stay
    // parallel to positions. The weight shifts from bone 0 to bone 1 across the middle unit of
    // height: y = -0.5 gives {1, 0}, y = 0 gives {0.5, 0.5} and y = 0.5 gives {0, 1}. The two
    // always add up to 1.
    auto mesh = Primitives::capsule(42, 12);
    for (const Vec3& p : mesh->positions) {
        float upper = std::clamp(p.y + 0.5f, 0.0f, 1.0f);
        mesh->boneIndices.push_back({0, 1, 0, 0});
        mesh->boneWeights.push_back({1 - upper, upper, 0, 0});
    }
    // These undo the rest pose of the joints built in BM_ShadowedSkinnedStage: the lower joint
    // rests at y = -1 of the toy, hence a shift of +1, and the upper one at -1 + 1 = 0, hence the
    // identity. Moving those joints without changing these would deform the capsule at rest.
    mesh->bindPoses = {Mat4::translation({0, 1, 0}), Mat4::identity()};
    mesh->markChanged();
    return static_cast<Mesh*>(world.resources().keep(std::move(mesh)));
}

/// A round white picture with a soft edge, 64 pixels across, sliced at its middle.
void makeRound(Sprite& round) {
    // Every byte starts at 255, so the colour is already white and the loop writes the alpha byte
    // alone.
    std::vector<std::uint8_t> pixels(64 * 64 * 4, 255);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // 31.5 is the centre of a 64-pixel row counted from 0. Alpha falls from full to
            // nothing between 31 and 32 pixels from it: pixel (0, 31) is about 31.504 away and
            // gets 0.496 * 255, stored as 126, while a corner at about 44.5 gets 0.
            float d = std::hypot(float(x) - 31.5f, float(y) - 31.5f);
            pixels[size_t(y * 64 + x) * 4 + 3] = std::uint8_t(std::clamp(32 - d, 0.0f, 1.0f) * 255);
        }
    auto texture = std::make_unique<Texture>();
    texture->setPixels(64, 64, std::move(pixels));
    round.adopt(std::move(texture));
    // Leaves 64 - 31 - 31 = 2 pixels in the middle to stretch, so the round ends keep their shape
    // when the sprite is sliced.
    round.border = {31, 31, 31, 31};
}

/// One rectangle of the canvas, placed by its anchor point and size in canvas units.
Object& panel(World& world, Transform& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
    // Both anchors are the same point, so the rectangle does not stretch with its parent and
    // sizeDelta is its whole size. The RectTransform becomes the object's transform, which
    // BM_CoinShower relies on when it casts o.transform().
    Object& o = world.createObject(name, &parent);
    auto& rt = o.addComponent<RectTransform>();
    rt.setAnchorMin(anchor);
    rt.setAnchorMax(anchor);
    rt.setAnchoredPosition(position);
    rt.setSizeDelta(size);
    return o;
}

/// What a level shows over its stage: the restart and settings buttons, the level pill, its title, the progress
/// bar (filling every frame), the finger's circle and the banner. Returns the bar's fill.
Image& levelScreen(World& world, Sprite& round) {
    Object& root = world.createObject("UI");
    root.addComponent<RectTransform>();
    root.addComponent<Canvas>();
    // Taken after the RectTransform is added, so that the panels hang from the transform the
    // object ends up with.
    Transform& ui = root.transform();
    // Sliced is the default because the pill, the bar and the banner are much wider than high, and
    // scaling the whole sprite would flatten their round ends. The square buttons and the finger's
    // circle ask for Simple, as even scaling keeps them round.
    auto image = [&](Object& o, Color color, ImageType type = ImageType::Sliced) -> Image& {
        auto& img = o.addComponent<Image>();
        img.sprite = &round;
        img.type = type;
        img.color = color;
        return img;
    };
    auto text = [&](Object& o, const char* words, int size) {
        auto& t = o.addComponent<Text>();
        t.setText(words);
        t.fontSize = size;
        t.alignment = TextAnchor::MiddleCenter;
        t.outlineColor = {0.45f, 0.3f, 0.55f, 1};
        t.outlineWidth = 3;
    };
    image(panel(world, ui, "Restart", {0, 1}, {120, -120}, {150, 150}), Color::white(), ImageType::Simple);
    image(panel(world, ui, "Settings", {1, 1}, {-120, -120}, {150, 150}), Color::white(), ImageType::Simple);
    Object& pill = panel(world, ui, "Level", {0.5f, 1}, {0, -120}, {300, 110});
    image(pill, {1, 0.6f, 0.4f, 1});
    text(panel(world, pill.transform(), "Label", {0.5f, 0.5f}, {0, 0}, {280, 100}), "Level 9", 56);
    text(panel(world, ui, "Title", {0.5f, 1}, {0, -250}, {1000, 120}), "Tidy the rag doll", 84);
    Object& bar = panel(world, ui, "Bar", {0.5f, 1}, {0, -380}, {640, 50});
    image(bar, {1, 1, 1, 0.8f});
    // The one image of type Filled, since the benchmark drives its fill amount every frame.
    Image& fill = image(panel(world, bar.transform(), "Fill", {0.5f, 0.5f}, {0, 0}, {630, 40}), {0.45f, 0.8f, 0.5f, 1},
                        ImageType::Filled);
    image(panel(world, ui, "Finger", {0.5f, 0.5f}, {-120, -200}, {160, 160}), {1, 1, 1, 0.7f}, ImageType::Simple);
    Object& banner = panel(world, ui, "Banner", {0.5f, 0}, {0, 80}, {1080, 160});
    image(banner, {1, 0.97f, 0.92f, 1});
    text(panel(world, banner.transform(), "Label", {0.5f, 0.5f}, {0, 0}, {800, 120}), "Banner ad", 64);
    return fill;
}

// Builds the whole stage once, lets it run for three frames, then times one animated and drawn
// frame per iteration. A window that cannot be opened skips the benchmark with the reason, which
// the summary in bench/main.cpp then shows as failed to run.
void BM_ShadowedSkinnedStage(benchmark::State& state) {
    std::string error;
    auto window = Window::open({.title = "bench", .width = 540, .height = 960, .headless = true, .samples = 0}, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    registerCanvasTypes();
    World world;
    // The render system is built on the window, so the window is declared before the world: locals
    // are destroyed in reverse order, and the world with its systems goes first.
    auto& renderer = world.addSystem(std::make_unique<RenderSystem>(*window));
    Object& eye = world.createObject("Camera");
    eye.setTag("MainCamera");
    eye.addComponent<Camera>();
    eye.transform().setPosition({0, 4, -9});
    eye.transform().lookAt({0, 1, 0});
    Object& sun = world.createObject("Sun");
    sun.addComponent<Light>();
    sun.transform().setEulerAngles({50, -30, 0});
    Object& floor = world.createObject("Floor");
    auto& floorRenderer = floor.addComponent<MeshRenderer>();
    floorRenderer.mesh = Primitives::shared(PrimitiveType::Plane);
    floorRenderer.setSharedMaterial(0, makeMaterial(world, {0.95f, 0.9f, 0.8f, 1}));

    Mesh* capsule = skinnedCapsule(world);
    std::vector<Transform*> joints;
    int triangles = 0;
    for (int i = 0; i < 10; ++i) {
        Object& toy = world.createObject("Toy");
        // Two rows of five: i % 5 spreads x from -3.2 to 3.2 and the integer division i / 5 gives
        // z = 0 or 2. Toy 7 stands at x = 2 * 1.6 - 3.2 = 0, z = 2.
        toy.transform().setPosition({float(i % 5) * 1.6f - 3.2f, 1, float(i / 5) * 2.0f});
        Object& lower = world.createObject("Lower", &toy.transform());
        Object& upper = world.createObject("Upper", &lower.transform());
        lower.transform().setLocalPosition({0, -1, 0});
        upper.transform().setLocalPosition({0, 1, 0});
        auto& skin = toy.addComponent<SkinnedMeshRenderer>();
        skin.mesh = capsule;
        // The order matters: boneIndices in skinnedCapsule refer to the lower joint as 0 and the
        // upper one as 1.
        skin.bones = {&lower.transform(), &upper.transform()};
        // Each toy has a material of its own, with hues a tenth apart, while all ten share one
        // mesh.
        skin.setSharedMaterial(0, makeMaterial(world, Color::hsv(float(i) / 10, 0.45f, 1)));
        joints.push_back(&upper.transform());
        triangles += int(capsule->submeshes[0].size() / 3);
    }

    Sprite round;
    makeRound(round);
    Image& progress = levelScreen(world, round);

    float t = 0;
    for (int i = 0; i < 3; ++i) world.step();
    for (auto _ : state) {
        t += 1.0f / 60;
        // Each joint swings up to 30 degrees either way, one radian of phase apart, so the toys
        // never all hold the same pose. In the first frame joint 0 is at 30 * sin(0.05), about 1.5
        // degrees, and joint 1 at 30 * sin(1.05), about 26.
        for (size_t j = 0; j < joints.size(); ++j)
            joints[j]->setLocalEulerAngles({0, 0, 30 * std::sin(t * 3 + float(j))});
        progress.setFillAmount(0.5f + 0.5f * std::sin(t));
        world.step();
        // Headless, the frame is drawn only on request: draw it off screen as a window would.
        IntVec2 size;
        renderer.drawOffscreen(size, error);
        // Finishing inside the loop charges the drawing to the frame that asked for it, instead of
        // letting it spill into a later iteration.
        renderer.finish();
    }
    // A rate counter is divided by the measured seconds, here wall time: 60 iterations in 2
    // seconds show as 30.
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["skinnedTriangles"] = triangles;
    state.counters["drawCalls"] = renderer.stats().drawCalls;
    // Done after the loop, so the capture adds nothing to the measured time. A picture that cannot
    // be written only prints the reason.
    if (std::getenv("ZEL_BENCH_PICTURE")) {
        std::string why;
        if (!captureScreen(world, std::getenv("ZEL_BENCH_PICTURE"), why)) std::fprintf(stderr, "%s\n", why.c_str());
    }
}
// The name must match the entry in kFigures of bench/main.cpp, because a figure whose benchmark is
// not found is left out of the summary without a word. That entry also compares wall time, in step
// with UseRealTime.
BENCHMARK(BM_ShadowedSkinnedStage)
    ->Name("Render/ShadowedSkinnedStage540x960")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

/// A shower of 375 coins as the coin counter shows it: one sprite, each coin moving, turning and fading on its own
/// three tweens. The canvas draws them all in one call, and a steady frame makes no GL object.
void BM_CoinShower(benchmark::State& state) {
    std::string error;
    auto window = Window::open({.title = "bench", .width = 540, .height = 960, .headless = true, .samples = 0}, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    registerCanvasTypes();
    World world;
    auto& renderer = world.addSystem(std::make_unique<RenderSystem>(*window));
    Object& eye = world.createObject("Camera");
    eye.setTag("MainCamera");
    eye.addComponent<Camera>();
    IntVec2 size;
    // This frame is drawn before any canvas exists, to learn how many draw calls the scene makes
    // by itself. They are subtracted at the end, leaving the canvas's own.
    world.step();
    renderer.drawOffscreen(size, error);
    int sceneDrawCalls = renderer.stats().drawCalls;  // the sky behind
    Sprite coin;
    makeRound(coin);
    Object& root = world.createObject("UI");
    root.addComponent<RectTransform>();
    root.addComponent<Canvas>();
    for (int i = 0; i < 375; ++i) {
        // A grid of 25 columns and 15 rows centred on the canvas: coin 0 starts at (-480, -420)
        // and coin 374 at (480, 420).
        Vec2 from{float(i % 25) * 40 - 480, float(i / 25) * 60 - 420};
        Object& o = panel(world, root.transform(), "Coin", {0.5f, 0.5f}, from, {64, 64});
        auto& image = o.addComponent<Image>();
        image.sprite = &coin;
        image.color = {1, 0.8f, 0.3f, 1};
        auto& rect = static_cast<RectTransform&>(o.transform());
        // All three tweens loop without end, so 375 * 3 = 1,125 stay alive throughout. The
        // durations vary with i % 7 and i % 5, which keeps the coins from moving in step.
        CanvasTweens::anchorMove(rect, {from.y * 0.5f, 860}, 1.2f + float(i % 7) * 0.1f).loops(-1, LoopType::Yoyo);
        Tweens::scale(rect, 0.4f, 0.9f + float(i % 5) * 0.1f).loops(-1, LoopType::Yoyo);
        CanvasTweens::fade(image, 0.2f, 1.5f).loops(-1, LoopType::Yoyo);
    }
    // Unlike the stage's warm-up this one also draws, so that GL objects made for the first coin
    // frames exist before they are counted.
    for (int i = 0; i < 3; ++i) {
        world.step();
        renderer.drawOffscreen(size, error);
    }
    renderer.finish();
    int glObjects = renderer.liveGlObjects();
    for (auto _ : state) {
        world.step();
        renderer.drawOffscreen(size, error);
        renderer.finish();
    }
    state.counters["tweens"] = Tweens::count();
    state.counters["canvasDrawCalls"] = renderer.stats().drawCalls - sceneDrawCalls;
    // The difference from the count taken after the warm-up; 0 means the measured frames left no
    // additional GL object alive.
    state.counters["newGlObjects"] = renderer.liveGlObjects() - glObjects;
}
BENCHMARK(BM_CoinShower)->Name("Render/CoinShower375")->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zel::bench
