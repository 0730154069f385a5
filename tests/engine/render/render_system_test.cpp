/*
 * Builds small scenes with the fixture's helpers, captures frames and compares pixels at known or
 * projected spots. Other checks read the renderer's counts of draw calls, triangles and GL
 * objects, to show that work is shared and freed. Many tests take several pictures of one scene
 * and change a single setting in between, so each picture depends on the changes before it. The
 * default camera stands at z -5 looking along +z: a larger z is farther away, and the origin lands
 * at pixel (32, 32) of the 64 by 64 view.
 */
#include "engine/render/camera.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/image_file.hpp"
#include "engine/render/texture.hpp"
#include "render_fixture.hpp"
#include "support/temp_folder.hpp"

namespace zel::testing {
namespace {

class Drawing : public RenderTest {};

TEST_F(Drawing, APlainQuadFillsTheCentreAndNotTheCorners) {
    camera();
    shape(PrimitiveType::Quad, {0, 0, 0}, {0.2f, 0.8f, 0.4f, 1});
    Picture p = shoot();
    p.save("render_quad");
    EXPECT_TRUE(near(p.at(32, 32), {0.2f, 0.8f, 0.4f, 1}));
    EXPECT_TRUE(near(p.at(1, 1), Color::black()));
}

TEST_F(Drawing, HalfTransparentRedOverBlueMixesEvenly) {
    camera();
    shape(PrimitiveType::Quad, {0, 0, 1}, Color::blue());
    Material& red = *shape(PrimitiveType::Quad, {0, 0, 0}, {1, 0, 0, 0.5f}).sharedMaterial(0);
    red.srcBlend = BlendFactor::SrcAlpha;
    red.dstBlend = BlendFactor::OneMinusSrcAlpha;
    red.depthWrite = false;
    // Half of red plus half of the blue behind it.
    EXPECT_TRUE(near(shoot().at(32, 32), {0.5f, 0, 0.5f, 1}));
    // The blend-mode switch writes the factors as named floats; they win over the fields.
    red.setFloat("_SrcBlend", float(BlendFactor::One));
    // With both factors One the colours simply add up, so red's alpha of 0.5 no longer weakens it:
    // (1, 0, 0) + (0, 0, 1).
    red.setFloat("_DstBlend", float(BlendFactor::One));
    EXPECT_TRUE(near(shoot().at(32, 32), {1, 0, 1, 1}));
}

TEST_F(Drawing, TransparentThingsDrawInQueueOrderThenBackToFront) {
    struct Case {
        int farQueue, nearQueue;
        Color expected;  // half red (far) and half green (near) over black: the one drawn last counts double
    } cases[] = {{3000, 3000, {0.25f, 0.5f, 0, 1}}, {3001, 3000, {0.5f, 0.25f, 0, 1}}, {-1, 3100, {0.25f, 0.5f, 0, 1}}};
    // Far first: red over black gives 0.5, then green halves that to 0.25 and adds its own 0.5.
    // With the far quad in queue 3001 the order turns round and so do the two numbers. A queue of
    // -1 has to draw before 3100.
    camera();
    MeshRenderer& far = shape(PrimitiveType::Quad, {0, 0, 1}, {1, 0, 0, 0.5f});
    MeshRenderer& close = shape(PrimitiveType::Quad, {0, 0, 0}, {0, 1, 0, 0.5f});
    for (MeshRenderer* r : {&far, &close}) {
        r->sharedMaterial(0)->srcBlend = BlendFactor::SrcAlpha;
        r->sharedMaterial(0)->dstBlend = BlendFactor::OneMinusSrcAlpha;
        // Without depth writes the near quad cannot hide the far one when it is drawn first, as in
        // the second case.
        r->sharedMaterial(0)->depthWrite = false;
    }
    for (const Case& c : cases) {
        far.sharedMaterial(0)->renderQueue = c.farQueue;
        close.sharedMaterial(0)->renderQueue = c.nearQueue;
        EXPECT_TRUE(near(shoot().at(32, 32), c.expected)) << c.farQueue << " behind " << c.nearQueue;
    }
}

TEST_F(Drawing, TextureOffsetAndScaleMoveThePicture) {
    Texture& texture =
        *static_cast<Texture*>(world.resources().keep(std::unique_ptr<Entity>(Types::get<Texture>().create())));
    texture.setPixels(2, 1, {255, 0, 0, 255, 0, 0, 255, 255});
    // Nearest filtering without mipmaps keeps every sample pure red or pure blue. Repeat is needed
    // because the offset case samples past 1.
    texture.filter = TextureFilter::Nearest;
    texture.wrap = TextureWrap::Repeat;
    texture.mipmaps = false;
    Camera& cam = camera();
    MeshRenderer& quad = shape(PrimitiveType::Quad, {0, 0, 0}, Color::white());
    // At 4 wide, x -1 samples u 0.25 and x 1 samples 0.75. An offset of 0.5 turns them into 0.75
    // and 1.25, which wraps to 0.25 and swaps the colours. A scale of 0.5 gives 0.125 and 0.375,
    // both in the red half.
    quad.transform().setLocalScale({4, 4, 1});
    Material& m = *quad.sharedMaterial(0);
    m.mainTexture = &texture;
    Vec3 left = cam.worldToScreenPoint({-1, 0, 0}), right = cam.worldToScreenPoint({1, 0, 0});
    struct Case {
        Vec2 offset, scale;
        Color left, right;
    } cases[] = {{{0, 0}, {1, 1}, Color::red(), Color::blue()},
                 {{0.5f, 0}, {1, 1}, Color::blue(), Color::red()},
                 {{0, 0}, {0.5f, 1}, Color::red(), Color::red()}};
    for (const Case& c : cases) {
        m.mainTextureOffset = c.offset;
        m.mainTextureScale = c.scale;
        Picture p = shoot();
        EXPECT_TRUE(near(p.atScreen(left), c.left)) << c.offset.x << " " << c.scale.x;
        EXPECT_TRUE(near(p.atScreen(right), c.right)) << c.offset.x << " " << c.scale.x;
    }
}

TEST_F(Drawing, EmissionAboveOneSaturatesAndNamedColoursReachTheShader) {
    camera();
    Light& sun = world.createObject("Sun").addComponent<Light>();
    sun.transform().setEulerAngles({0, 180, 0});  // shining along -z, onto the quad's back: the front is unlit
    MeshRenderer& quad = shape(PrimitiveType::Quad, {0, 0, 0}, Color::black(), "Standard");
    quad.sharedMaterial(0)->emission = {2, 0.25f, 0, 1};
    // With no ambient light, a black surface and the sun behind it, emission is all that is left
    // to see. Its red of 2 is cut to 1 while 0.25 passes unchanged.
    RenderSettings::current().ambientIntensity = 0;
    EXPECT_TRUE(near(shoot().at(32, 32), {1, 0.25f, 0, 1}));
    quad.sharedMaterial(0)->shader = "Toon";
    quad.sharedMaterial(0)->emission = Color::black();
    quad.sharedMaterial(0)->color = Color::white();
    // A clear rim colour keeps rim light from brightening the dark reading.
    quad.sharedMaterial(0)->setColor("_RimColor", {0, 0, 0, 0});
    Color dark = shoot().at(32, 32);
    sun.transform().setEulerAngles({0, 0, 0});  // now onto the quad's front
    Color lit = shoot().at(32, 32);
    EXPECT_LT(dark.r, 0.3f);
    EXPECT_GT(lit.r, 0.8f);
}

TEST_F(Drawing, TheSunCastsASoftShadowOnTheFloor) {
    Camera& cam = camera({0, 6, -6});
    cam.transform().lookAt({0, 0, 0});
    Light& sun = world.createObject("Sun").addComponent<Light>();
    sun.transform().setEulerAngles({90, 0, 0});  // straight down
    sun.shadowStrength = 1;
    MeshRenderer& floor = shape(PrimitiveType::Plane, {0, 0, 0}, Color::white(), "Standard");
    // Keeps a highlight from upsetting the comparison of the two floor spots.
    floor.sharedMaterial(0)->setFloat("_Glossiness", 0);
    // The sphere has radius 1 and hangs from y 0.5 to 2.5, so straight light gives a shadow of
    // radius 1 around the origin.
    shape(PrimitiveType::Sphere, {0, 1.5f, 0}, Color::white(), "Standard").transform().setLocalScale({2, 2, 2});
    Picture p = shoot();
    p.save("render_shadow");
    // Inside the shadow, and still visible: the line from the camera to this spot passes about
    // 1.25 from the sphere's centre, outside its radius of 1.
    Color under = p.atScreen(cam.worldToScreenPoint({0, 0, -0.3f}));
    Color open = p.atScreen(cam.worldToScreenPoint({3.5f, 0, -1}));
    EXPECT_LT(under.r, open.r - 0.3f);
    floor.receiveShadows = false;
    // The same spot must now match the open floor of the first picture, which shows that the
    // darkness came from the shadow alone.
    EXPECT_TRUE(near(shoot().atScreen(cam.worldToScreenPoint({0, 0, -0.3f})), open, 0.05f));
}

TEST_F(Drawing, CullingMaskLeavesOutLayers) {
    Camera& cam = camera();
    MeshRenderer& quad = shape(PrimitiveType::Quad, {0, 0, 0}, Color::white());
    quad.object().setLayer(3);
    EXPECT_TRUE(quad.isVisible());
    cam.cullingMask = LayerMask::everything().without(3);
    EXPECT_FALSE(quad.isVisible());
    EXPECT_TRUE(near(shoot().at(32, 32), Color::black()));
    // The mask is put back first, so that only the position can hide the quad in the checks below.
    cam.cullingMask = LayerMask::everything();
    quad.transform().setPosition({0, 0, -10});  // behind the camera
    EXPECT_FALSE(quad.isVisible());
    EXPECT_TRUE(near(shoot().at(32, 32), Color::black()));
    EXPECT_EQ(renderer->stats().culled, 1);
}

TEST_F(Drawing, CopiesOfOneMeshAndMaterialShareADrawEachInItsOwnPlace) {
    Camera& cam = camera();
    Material& green = material({0, 1, 0, 1});
    std::vector<Vec3> places{{-1.5f, -1, 0}, {0, -1, 0}, {1.5f, -1, 0}};
    for (Vec3 at : places) {
        MeshRenderer& cube = shape(PrimitiveType::Cube, at, Color::white());
        // Replaces the material that shape() made for each cube. Sharing one material is what lets
        // the three join in a draw.
        cube.setSharedMaterial(0, &green);
        cube.transform().setLocalScale({0.8f, 0.8f, 0.8f});
    }
    // A mirrored copy winds the other way round, so it cannot join the others' draw.
    MeshRenderer& mirrored = shape(PrimitiveType::Cube, {-1.5f, 1.2f, 0}, Color::white());
    mirrored.setSharedMaterial(0, &green);
    mirrored.transform().setLocalScale({-0.8f, 0.8f, 0.8f});
    shape(PrimitiveType::Cube, {1.5f, 1.2f, 0}, {1, 0, 0, 1}).transform().setLocalScale({0.8f, 0.8f, 0.8f});
    Picture p = shoot();
    p.save("render_instances");
    for (Vec3 at : places) EXPECT_TRUE(near(p.atScreen(cam.worldToScreenPoint(at)), {0, 1, 0, 1})) << at.x;
    // The gap between two copies: they span x -1.9 to -1.1 and -0.4 to 0.4, so background must
    // show at -0.75.
    EXPECT_TRUE(near(p.atScreen(cam.worldToScreenPoint({-0.75f, -1, 0})), Color::black()));
    EXPECT_TRUE(near(p.atScreen(cam.worldToScreenPoint({-1.5f, 1.2f, 0})), {0, 1, 0, 1}));
    EXPECT_TRUE(near(p.atScreen(cam.worldToScreenPoint({1.5f, 1.2f, 0})), {1, 0, 0, 1}));
    EXPECT_EQ(renderer->stats().drawCalls, 3);  // the three, the mirrored one, the red one
    // Triangles are counted per copy even when copies share a draw: five cubes of 12.
    EXPECT_EQ(renderer->stats().triangles, 5 * 12);
}

TEST_F(Drawing, ACasterFarOutOfViewAddsNoShadowDraw) {
    camera({0, 6, -6}).transform().lookAt({0, 0, 0});
    Light& sun = world.createObject("Sun").addComponent<Light>();
    sun.transform().setEulerAngles({90, 0, 0});
    shape(PrimitiveType::Plane, {0, 0, 0}, Color::white(), "Standard");
    shape(PrimitiveType::Sphere, {0, 1.5f, 0}, Color::white(), "Standard");
    shoot();
    // A copy of the counts, kept for comparing after the next picture.
    RenderStats alone = renderer->stats();
    shape(PrimitiveType::Cube, {200, 1, 0}, Color::white(), "Standard");
    shoot();
    // At x 200 the cube must add neither a draw in the view nor one in the shadow pass.
    EXPECT_EQ(renderer->stats().drawCalls, alone.drawCalls);
}

TEST_F(Drawing, RoundPropsSmallOnScreenDrawWithFewerSegments) {
    const Mesh& sphere = *Primitives::shared(PrimitiveType::Sphere);
    const Mesh& cube = *Primitives::shared(PrimitiveType::Cube);
    auto triangles = [](const Mesh& m) { return m.submeshes[0].size() / 3; };
    // Large on screen, the mesh itself comes back, not a copy.
    EXPECT_EQ(Primitives::forScreenSize(sphere, 400), &sphere);
    const Mesh* middle = Primitives::forScreenSize(sphere, 60);
    const Mesh* small = Primitives::forScreenSize(sphere, 10);
    EXPECT_LT(triangles(*middle), triangles(sphere));
    EXPECT_LT(triangles(*small), triangles(*middle));
    EXPECT_EQ(Primitives::forScreenSize(sphere, 10), small);  // made once, not per call
    EXPECT_EQ(Primitives::forScreenSize(cube, 1), &cube);
    auto own = Primitives::sphere();
    EXPECT_EQ(Primitives::forScreenSize(*own, 1), own.get());

    Camera& cam = camera();
    MeshRenderer& ball = shape(PrimitiveType::Sphere, {0, 0, 0}, {1, 1, 0, 1});
    // Six units wide and close to the camera, the ball must keep its full detail. At 0.3 below it
    // must not.
    ball.transform().setLocalScale({6, 6, 6});
    EXPECT_TRUE(near(shoot().at(32, 32), {1, 1, 0, 1}));
    EXPECT_EQ(renderer->stats().triangles, int(triangles(sphere)));
    ball.transform().setLocalScale({0.3f, 0.3f, 0.3f});
    Picture p = shoot();
    EXPECT_TRUE(near(p.atScreen(cam.worldToScreenPoint({0, 0, 0})), {1, 1, 0, 1}));
    EXPECT_LT(renderer->stats().triangles, int(triangles(sphere)));
}

TEST_F(Drawing, GpuObjectsAreMadeOncePerMeshAndTexture) {
    camera();
    for (int i = 0; i < 5; ++i) shape(PrimitiveType::Sphere, {float(i) - 2, 0, 0}, Color::white());
    // Headless, frames are drawn only when captured.
    auto drawFrames = [&](int n) {
        std::vector<std::uint8_t> rgba;
        IntVec2 size;
        std::string error;
        for (int i = 0; i < n; ++i) {
            step();
            ASSERT_TRUE(renderer->captureFrame(rgba, size, error)) << error;
        }
    };
    // The first frames do the uploading. After them five more frames must leave both object counts
    // where they are.
    drawFrames(2);
    RenderStats before = renderer->stats();
    drawFrames(5);
    EXPECT_EQ(renderer->stats().bufferObjects, before.bufferObjects);
    EXPECT_EQ(renderer->stats().textureObjects, before.textureObjects);
    // Each sphere has its own material, so the five cannot share a draw.
    EXPECT_GE(renderer->stats().drawCalls, 5);
}

TEST_F(Drawing, APictureFromAFileLetsGoOfItsPixelsOnceUploadedAndReadsThemAgainWhenAsked) {
    const Color green{40 / 255.0f, 200 / 255.0f, 90 / 255.0f, 1};
    Texture made;
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 16; ++i) rgba.insert(rgba.end(), {40, 200, 90, 255});
    made.setPixels(4, 4, rgba);
    TempFolder folder;
    std::string error;
    ASSERT_TRUE(saveImage(folder.path() / "green.png", made, error)) << error;
    auto loaded = Texture::loadFile(folder.path() / "green.png", error);
    ASSERT_TRUE(loaded) << error;
    camera();
    Material& m = *shape(PrimitiveType::Quad, {0, 0, 0}, Color::white()).sharedMaterial(0);
    m.mainTexture = loaded.get();
    // Taken before drawing, to show later that neither letting go of the pixels nor reading them
    // again counts as a change.
    std::uint32_t version = loaded->version();
    EXPECT_TRUE(near(shoot().at(32, 32), green));
    EXPECT_FALSE(loaded->holdsPixels());
    EXPECT_TRUE(near(loaded->pixel(3, 3), green)) << "read from the file again";
    EXPECT_EQ(loaded->version(), version) << "reading again is no change to upload";
    EXPECT_TRUE(near(shoot().at(32, 32), green));

    // A picture made in code has nothing to read again from: it keeps its pixels.
    m.mainTexture = &made;
    // Drawing the made picture gives the renderer its chance to let go of the pixels, which the
    // next check says it must not take.
    EXPECT_TRUE(near(shoot().at(32, 32), green));
    EXPECT_TRUE(made.holdsPixels());

    // A file gone since: one error, and the picture reads as transparent.
    loaded->releasePixels();
    std::filesystem::remove(folder.path() / "green.png");
    EXPECT_TRUE(near(loaded->pixel(0, 0), Color::clear()));
    EXPECT_EQ(errors(), 1);
    EXPECT_TRUE(log.contains("green.png", LogLevel::Error));
}

TEST_F(Drawing, WhatWasUploadedForADestroyedMeshTexturePictureOrMixIsFreed) {
    camera();
    auto drawFrame = [&] {
        std::vector<std::uint8_t> rgba;
        IntVec2 size;
        std::string error;
        step();
        ASSERT_TRUE(renderer->captureFrame(rgba, size, error)) << error;
    };
    drawFrame();
    // The baseline holds what the renderer needs for an almost empty scene.
    int before = renderer->liveGlObjects();
    EXPECT_GT(before, 0);
    // The first round also compiles the program the shape draws with, which stays for later draws.
    for (int round = 0; round < 4; ++round) {
        // The null pointer passed in is never followed: it only tells the lambda which type to
        // create.
        auto make = [](auto* type) {
            using T = std::remove_pointer_t<decltype(type)>;
            return std::unique_ptr<T>(static_cast<T*>(Types::get<T>().create()));
        };
        std::unique_ptr<Mesh> mesh = Primitives::sphere(8, 4);
        auto texture = make(static_cast<Texture*>(nullptr));
        texture->setPixels(2, 2, std::vector<std::uint8_t>(16, 255));
        auto picture = make(static_cast<RenderTexture*>(nullptr));
        picture->resize(8, 8);
        Object& shape = world.createObject("Shape");
        auto& r = shape.addComponent<MeshRenderer>();
        r.mesh = mesh.get();
        Material& m = material(Color::white());
        m.mainTexture = texture.get();
        r.setSharedMaterial(0, &m);
        Object& eye = spawn("name: Eye\ncomponents: [Camera]");
        eye.getComponent<Camera>()->targetTexture = picture.get();
        drawFrame();
        // At least nine new objects. It is a lower bound because the first round adds a program as
        // well.
        EXPECT_GE(renderer->liveGlObjects(), before + 3 + 1 + 5);
        // The shape and the camera go first, with a step to finish their removal, because they
        // refer to the mesh and the picture by plain pointer. Only then are the owners reset.
        destroy(shape);
        destroy(eye);
        step();
        mesh.reset();
        texture.reset();
        picture.reset();
        // The count is read after another frame, once the renderer has had a chance to free what
        // it uploaded.
        drawFrame();
        if (round == 0)
            before = renderer->liveGlObjects();
        else
            EXPECT_EQ(renderer->liveGlObjects(), before) << "round " << round;
    }
}

/// A 0.5 wide strip from y = -1 to 1, its lower half on bone 0 and its upper half on bone 1 (the joint at 0).
struct TwoBoneStrip {
    // Starts as a quad, whose geometry the constructor then replaces.
    std::unique_ptr<Mesh> mesh = Primitives::quad();
    TwoBoneStrip() {
        mesh->positions = {{-0.25f, -1, 0}, {0.25f, -1, 0}, {-0.25f, 0, 0},
                           {0.25f, 0, 0},   {-0.25f, 1, 0}, {0.25f, 1, 0}};
        mesh->normals.assign(6, {0, 0, -1});
        mesh->uvs.assign(6, {0, 0});
        // Two triangles for each half, joined along the middle row of vertices 2 and 3.
        mesh->submeshes = {{0, 2, 3, 0, 3, 1, 2, 4, 5, 2, 5, 3}};
        for (int i = 0; i < 6; ++i) {
            // Vertices 0 and 1 follow the lower bone. The middle row belongs to the upper bone, so
            // it turns with it and the lower half stretches to meet it.
            std::uint16_t bone = i < 2 ? 0 : 1;
            mesh->boneIndices.push_back({bone, 0, 0, 0});
            mesh->boneWeights.push_back({1, 0, 0, 0});
        }
        // Each bind pose undoes its bone's rest position: the lower bone rests at y -1, so it
        // shifts by +1, and the upper one rests at 0. A test has to place its bones there for the
        // strip to start out unbent.
        mesh->bindPoses = {Mat4::translation({0, 1, 0}), Mat4::identity()};
        mesh->recalculateBounds();
        // Comes last, after all of the arrays are filled.
        mesh->markChanged();
    }
};

TEST_F(Drawing, TurningTheSecondBoneBendsTheMesh) {
    Camera& cam = camera();
    TwoBoneStrip strip;
    Object& body = world.createObject("Body");
    Object& lower = world.createObject("Lower", &body.transform());
    Object& upper = world.createObject("Upper", &lower.transform());
    lower.transform().setLocalPosition({0, -1, 0});
    // Relative to the lower bone at y -1, which puts the upper one on the joint at y 0.
    upper.transform().setLocalPosition({0, 1, 0});
    auto& skin = body.addComponent<SkinnedMeshRenderer>();
    skin.mesh = strip.mesh.get();
    skin.bones = {&lower.transform(), &upper.transform()};
    skin.setSharedMaterial(0, &material(Color::white()));
    Vec3 top{0, 0.7f, 0};
    EXPECT_TRUE(near(shoot().atScreen(cam.worldToScreenPoint(top)), Color::white()));
    upper.transform().setLocalEulerAngles({0, 0, 90});
    // A quarter turn about z carries (0, 0.7) to (-0.7, 0), so the old spot must be empty and the
    // new one covered. The lower half keeps its place.
    Vec3 turned = upper.transform().transformPoint({0, 0.7f, 0});
    Picture p = shoot();
    p.save("render_skinned");
    EXPECT_TRUE(near(p.atScreen(cam.worldToScreenPoint(top)), Color::black()));
    EXPECT_TRUE(near(p.atScreen(cam.worldToScreenPoint(turned)), Color::white()));
    EXPECT_TRUE(near(p.atScreen(cam.worldToScreenPoint({0, -0.5f, 0})), Color::white()));
}

TEST_F(Drawing, ABlendShapeAtFullWeightMovesItsVertices) {
    Camera& cam = camera();
    auto mesh = Primitives::quad();
    // One offset for each of the quad's four corners, a whole unit to the right.
    mesh->blendShapes.push_back({"Slide", std::vector<Vec3>(4, {1, 0, 0}), {}});
    auto& face = world.createObject("Face").addComponent<SkinnedMeshRenderer>();
    face.mesh = mesh.get();
    face.setSharedMaterial(0, &material(Color::white()));
    // The quad spans x -0.5 to 0.5 at rest and 0.5 to 1.5 when moved, so each spot is covered in
    // only one of the two pictures.
    Vec3 left = cam.worldToScreenPoint({-0.3f, 0, 0}), right = cam.worldToScreenPoint({1.3f, 0, 0});
    Picture rest = shoot();
    EXPECT_TRUE(near(rest.atScreen(left), Color::white()));
    EXPECT_TRUE(near(rest.atScreen(right), Color::black()));
    face.setBlendShapeWeight(0, 100);
    Picture moved = shoot();
    EXPECT_TRUE(near(moved.atScreen(left), Color::black()));
    EXPECT_TRUE(near(moved.atScreen(right), Color::white()));
}

TEST_F(Drawing, ACameraDrawsIntoAPictureWithAClearBackground) {
    camera();
    auto* picture = static_cast<RenderTexture*>(
        world.resources().keep(std::unique_ptr<Entity>(Types::get<RenderTexture>().create())));
    picture->resize(16, 8);
    Object& eye = spawn("name: Eye\ncomponents: [{Camera: {clearFlags: Color, backgroundColor: [0, 0, 0, 0]}}]");
    eye.getComponent<Camera>()->targetTexture = picture;
    eye.transform().setPosition({0, 0, -1});
    MeshRenderer& quad = shape(PrimitiveType::Quad, {0, 0.2f, 0}, Color::green());
    quad.transform().setLocalScale({4, 0.4f, 1});  // a band across the upper half
    shoot();
    // The picture was drawn on the graphics card. Its pixels are fetched here before pixel() looks
    // at them.
    ASSERT_TRUE(renderer->readPixels(*picture));
    EXPECT_EQ(picture->width(), 16);
    EXPECT_EQ(picture->height(), 8);
    // Row 2 of 8 lies above the middle, where the band is, and row 6 lies below it, where only the
    // background's zero alpha remains.
    EXPECT_TRUE(near(picture->pixel(8, 2), Color::green()));  // top row first
    EXPECT_TRUE(near(picture->pixel(8, 6), Color::clear()));
}

UiBatch rectangle(Rect r, Color c, UiBatch::Step step = UiBatch::Step::Draw, bool inverted = false) {
    UiBatch b;
    b.step = step;
    b.invertedMask = inverted;
    b.vertices = {
        {r.min(), {0, 1}, c}, {{r.xMax(), r.y}, {1, 1}, c}, {r.max(), {1, 0}, c}, {{r.x, r.yMax()}, {0, 0}, c}};
    b.indices = {0, 1, 2, 0, 2, 3};
    return b;
}

TEST_F(Drawing, CanvasListsDrawOverTheSceneInSortOrderWithMasks) {
    camera();
    shape(PrimitiveType::Quad, {0, 0, 0}, Color::blue()).transform().setLocalScale({20, 20, 1});
    UiDrawList under, over;
    over.sortOrder = 1;
    under.batches.push_back(rectangle({0, 0, 64, 64}, Color::green()));
    over.batches.push_back(rectangle({0, 0, 32, 64}, {1, 0, 0, 0.5f}));  // straight alpha
    // Handed over in the wrong order on purpose: sortOrder has to decide, not the order of the
    // calls.
    renderer->submit(over);
    renderer->submit(under);
    Picture p = shoot();
    // Half red over full green. Right of x 32 there is only the green list.
    EXPECT_TRUE(near(p.at(16, 32), {0.5f, 0.5f, 0, 1}));
    EXPECT_TRUE(near(p.at(48, 32), Color::green()));

    for (bool inverted : {false, true}) {
        UiDrawList masked;
        // The mask covers the lower left 16 by 16 pixels. Red is drawn over the whole view but
        // shows only inside the mask, or only outside when inverted. The white square comes after
        // the pop and must show either way.
        masked.batches.push_back(rectangle({0, 0, 16, 16}, Color::white(), UiBatch::Step::PushMask, inverted));
        masked.batches.push_back(rectangle({0, 0, 64, 64}, Color::red()));
        masked.batches.push_back(rectangle({}, Color::clear(), UiBatch::Step::PopMask));
        masked.batches.push_back(rectangle({48, 48, 16, 16}, Color::white()));
        step();
        renderer->submit(masked);
        Picture m = shoot();
        m.save(inverted ? "render_mask_inverted" : "render_mask");
        // Blue is the scene itself, so the green canvas drawn earlier must no longer be there.
        EXPECT_TRUE(near(m.at(8, 8), inverted ? Color::blue() : Color::red())) << inverted;
        EXPECT_TRUE(near(m.at(40, 30), inverted ? Color::red() : Color::blue())) << inverted;
        EXPECT_TRUE(near(m.at(56, 56), Color::white())) << "after the mask is popped";
    }
}

TEST_F(Drawing, APictureDestroyedAfterItsListWasHandedOverIsLeftOut) {
    // A screenshot between frames draws the last frame's lists; a level change may have destroyed their pictures.
    camera();
    shape(PrimitiveType::Quad, {0, 0, 0}, Color::blue()).transform().setLocalScale({20, 20, 1});
    auto texture = std::unique_ptr<Texture>(static_cast<Texture*>(Types::get<Texture>().create()));
    texture->setPixels(2, 2, std::vector<std::uint8_t>{0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255});
    UiDrawList list;
    list.batches.push_back(rectangle({0, 0, 32, 64}, Color::white()));
    list.batches.back().texture = texture.get();
    list.batches.push_back(rectangle({32, 0, 32, 64}, Color::red()));
    renderer->submit(list);
    // Shows that the picture is drawn while it is alive, which gives the later blue its meaning.
    EXPECT_TRUE(near(shoot().at(16, 32), Color::green()));
    renderer->submit(list);
    // The list still carries the plain pointer to this texture when the next picture is taken.
    texture.reset();
    Picture p = shoot();
    EXPECT_TRUE(near(p.at(16, 32), Color::blue())) << "the destroyed picture is not drawn";
    EXPECT_TRUE(near(p.at(48, 32), Color::red())) << "the rest of the list still is";
}

TEST_F(Drawing, CaptureScreenWritesAPng) {
    camera();
    shape(PrimitiveType::Cube, {0, 0, 0}, Color::white());
    std::string error;
    std::filesystem::path file = "/tmp/render_capture_test.png";
    // Clears away a file from an earlier run, so the size check below can only see what this run
    // wrote.
    std::filesystem::remove(file);
    ASSERT_TRUE(captureScreen(world, file, error)) << error;
    EXPECT_GT(std::filesystem::file_size(file), 50u);
    // A world without a render system has nothing to capture from, and the error must say so.
    World bare;
    EXPECT_FALSE(captureScreen(bare, file, error));
    EXPECT_NE(error.find("render system"), std::string::npos);
}

TEST_F(Drawing, SlotsPastTheLastSubmeshDrawItAgainOverTheFirst) {
    camera();
    MeshRenderer& quad = shape(PrimitiveType::Quad, {0, 0, 0}, Color::red());
    Material& sheen = material({0, 1, 0, 0.5f});
    sheen.srcBlend = BlendFactor::SrcAlpha;
    sheen.dstBlend = BlendFactor::OneMinusSrcAlpha;
    sheen.depthWrite = false;
    // The quad has a single submesh, so slot 1 lies past the last and draws that submesh again:
    // half green over red gives (0.5, 0.5, 0).
    quad.setSharedMaterial(1, &sheen);
    EXPECT_TRUE(near(shoot().at(32, 32), {0.5f, 0.5f, 0, 1}));
    quad.setSharedMaterial(1, nullptr);
    EXPECT_TRUE(near(shoot().at(32, 32), Color::red())) << "an empty slot draws nothing";
}

TEST_F(Drawing, InnerColourTintsWhatFacesTheCameraAndRimGlowLightsTheEdge) {
    Camera& cam = camera();
    MeshRenderer& ball = shape(PrimitiveType::Sphere, {0, 0, 0}, Color::white());
    ball.transform().setLocalScale({3, 3, 3});
    Material& m = *ball.sharedMaterial(0);
    // At scale 3 the ball's radius is 1.5, so this is the point nearest the camera. The edge spot,
    // at 1.42 of 1.5, lies just inside the outline, where the surface faces sideways.
    Vec3 centre = cam.worldToScreenPoint({0, 0, -1.5f});
    Vec3 edge = cam.worldToScreenPoint({1.42f, 0, 0});
    Picture plain = shoot();
    EXPECT_TRUE(near(plain.atScreen(centre), Color::white()));
    m.setColor("_InnerColor", {0.5f, 0.25f, 1, 1});
    EXPECT_TRUE(near(shoot().atScreen(centre), {0.5f, 0.25f, 1, 1}, 0.05f));
    // An alpha of 0 switches the tint off though its colour stays set.
    m.setColor("_InnerColor", {0.5f, 0.25f, 1, 0});
    // On a black ball any light at the edge can only come from the rim.
    m.color = Color::black();
    m.setColor("_RimColor", Color::red());
    m.setFloat("_RimPower", 1);
    EXPECT_TRUE(near(shoot().atScreen(edge), Color::black())) << "no glow until asked";
    m.setFloat("_RimGlow", 1);
    Picture glowing = shoot();
    EXPECT_GT(glowing.atScreen(edge).r, 0.5f);
    EXPECT_LT(glowing.atScreen(centre).r, 0.1f);
}

TEST_F(Drawing, ABlurOnTheCameraSoftensAnEdgeByItsAmountUntilItGoes) {
    Camera& cam = camera();
    MeshRenderer& half = shape(PrimitiveType::Quad, {-5, 0, 0}, Color::white());
    // Ten wide around x -5, so its right side lies exactly at x 0.
    half.transform().setLocalScale({10, 20, 1});  // the left half of the view is white, the right black
    int edge = int(cam.worldToScreenPoint({0, 0, 0}).x);
    // Two pixels into the black half: this stays at 0 while the edge is sharp and rises as the
    // blur spreads white across it.
    auto spread = [&](const Picture& p) { return p.at(edge + 2, 32).r; };
    EXPECT_LT(spread(shoot()), 0.02f) << "sharp before";
    auto& blur = cam.object().addComponent<CameraBlur>();
    blur.setAmount(0.5f);
    float some = spread(shoot());
    blur.setAmount(1);
    Picture blurred = shoot();
    blurred.save("render_blur");
    EXPECT_GT(some, 0.02f);
    EXPECT_GT(spread(blurred), some) << "more blur reaches further";
    // The white side has to give up light as well, so the blur works both ways.
    EXPECT_LT(blurred.at(edge - 3, 32).r, 0.98f);
    EXPECT_TRUE(near(blurred.at(2, 32), Color::white())) << "far from the edge nothing changes";
    EXPECT_TRUE(near(blurred.at(61, 32), Color::black()));
    Material& tint = material({1, 0, 0, 1});
    // The blur's material colours the blurred picture, which turns the white area red.
    blur.material = &tint;
    EXPECT_TRUE(near(shoot().at(2, 32), Color::red()));
    // The blur reference is dead from here on.
    world.destroyNow(blur);
    EXPECT_LT(spread(shoot()), 0.02f) << "sharp once removed";
}

/// A view big enough that the blur works on smaller copies.
class BlurDrawing : public RenderTest {
protected:
    BlurDrawing() : RenderTest(256, 256) {}
};

TEST_F(BlurDrawing, AWideBlurFallsOffSmoothlyWithoutBands) {
    Camera& cam = camera();
    MeshRenderer& half = shape(PrimitiveType::Quad, {-10, 0, 0}, Color::white());
    half.transform().setLocalScale({20, 40, 1});
    int edge = int(cam.worldToScreenPoint({0, 0, 0}).x);
    auto& blur = cam.object().addComponent<CameraBlur>();
    for (float amount : {0.4f, 1.0f}) {  // a half-size copy, then a quarter-size one
        blur.setAmount(amount);
        Picture p = shoot();
        p.save("render_wide_blur");
        // The radius for a view 256 pixels high at the current amount. The spots checked scale
        // with it, so both amounts share the same limits.
        float reach = blur.radiusFor(256);
        EXPECT_GT(p.at(edge + int(reach * 0.3f), 128).r, 0.05f) << amount;
        EXPECT_TRUE(near(p.at(3, 128), Color::white())) << amount;
        EXPECT_TRUE(near(p.at(252, 128), Color::black())) << amount;
        // Across the edge the light only ever falls, by small steps.
        float last = 1;
        // Walks from one end of the blur to the other. Red may rise by no more than 0.02 and drop
        // by less than 0.12 per pixel, so a visible band or step would fail here.
        for (int x = edge - int(reach); x <= edge + int(reach); ++x) {
            float v = p.at(x, 128).r;
            EXPECT_LE(v, last + 0.02f) << amount << " at " << x - edge;
            EXPECT_LT(last - v, 0.12f) << amount << " at " << x - edge;
            last = v;
        }
    }
}

}  // namespace
}  // namespace zel::testing
