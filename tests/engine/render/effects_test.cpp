/*
 * Drives lines, trails, particles, painted surfaces and bent meshes through a small world and
 * checks them by state and by single pixels of the rendered picture. A typical test sets up a
 * camera and an effect, advances time with step(), draws with shoot(), and finds the pixel to
 * compare by projecting a world point through the same camera. Time moves only in step(), sixty
 * frames to the second, so frame counts are chosen against lifetimes in seconds. Materials,
 * textures and objects belong to the fixture's world, and the tests hold only references to them.
 */
#include "engine/render/effects.hpp"
#include "engine/input/screen_locator.hpp"
#include "engine/scene/object.hpp"
#include "render_fixture.hpp"

#include <cmath>

namespace zel::testing {
namespace {

class Effects : public RenderTest {
protected:
    /// One still particle system whose particles are squares of size 1 at its object, living `lifetime` seconds.
    ParticleSystem& still(Material& mat, Color color, float lifetime = 10) {
        auto& ps = world.createObject("Puff").addComponent<ParticleSystem>();
        // With no steady emission the only particles are those a test asks for through emit(), and
        // with no speed they stay at the object.
        ps.rateOverTime = 0;
        ps.startSpeed = 0;
        ps.startSize = 1;
        ps.startLifetime = lifetime;
        ps.startColor = color;
        ps.setSharedMaterial(0, &mat);
        return ps;
    }
};

TEST_F(Effects, ALineIsDrawnBetweenItsPointsFacingTheCamera) {
    Camera& cam = camera();
    auto& line = world.createObject("Line").addComponent<LineRenderer>();
    line.setSharedMaterial(0, &material(Color::white()));
    line.startWidth = line.endWidth = 0.3f;
    line.setPositions({{-2, -1, 0}, {2, 1, 0}});
    Picture p = shoot();
    EXPECT_TRUE(near(p.atScreen(cam.worldToScreenPoint({0, 0, 0})), Color::white()));
    // The line follows y = x / 2, so (1.5, 0.75) lies on it, while (0, 1) is about 0.89 away from
    // it, far beyond the half width of 0.15.
    EXPECT_TRUE(near(p.atScreen(cam.worldToScreenPoint({1.5f, 0.75f, 0})), Color::white()));
    EXPECT_TRUE(near(p.atScreen(cam.worldToScreenPoint({0, 1, 0})), Color::black()));
    // A single point spans no segment, so there is no mesh at all and the renderer has to cope
    // with a null one.
    line.setPositionCount(1);
    EXPECT_EQ(line.drawnMesh(), nullptr);
    EXPECT_TRUE(near(shoot().atScreen(cam.worldToScreenPoint({0, 0, 0})), Color::black()));
}

TEST_F(Effects, ATrailLaysPointsAsItMovesAndForgetsThemAfterItsTime) {
    Object& o = spawn("name: Duck\ncomponents: [{TrailRenderer: {time: 0.5, minVertexDistance: 0.1}}]");
    auto& trail = *o.getComponent<TrailRenderer>();
    step(3);
    EXPECT_EQ(trail.positionCount(), 1) << "standing still lays one point";
    // Each move of 0.25 exceeds the minimum distance of 0.1 and lays one point, giving 1 + 10 =
    // 11. The ten frames last 0.17 seconds, so none of them expires within the 0.5 second limit.
    for (int i = 0; i < 10; ++i) {
        o.transform().translate({0.25f, 0, 0});
        step();
    }
    EXPECT_EQ(trail.positionCount(), 11);
    // Forty frames are 0.67 seconds, longer than the trail's time of 0.5, so even the last point
    // laid while moving has run out.
    step(40);
    EXPECT_EQ(trail.positionCount(), 1) << "old points are gone, the newest is laid again";
}

TEST_F(Effects, ABurstThatPlaysOnAwakeFiresWhenItsObjectIsFirstSwitchedOn) {
    Object& o = spawn(
        "name: Splash\nactive: false\ncomponents: [{ParticleSystem: {duration: 0.25, looping: false, playOnAwake: "
        "true, rateOverTime: 180, maxParticles: 45, startLifetime: 0.9}}]");
    // A full second passes while the object is off, four times the burst's 0.25 seconds. Were the
    // system's clock running meanwhile, the burst would be over before anyone saw it.
    step(60);
    o.setActive(true);
    // Six frames at 180 particles a second make about 18, so more than 5 leaves room for a late
    // start.
    step(6);
    EXPECT_GT(o.getComponent<ParticleSystem>()->particleCount(), 5);
}

TEST_F(Effects, ParticlesAreRepeatableAndObeyTheirSwitchCountAndGravity) {
    const char* yaml =
        "name: Puff\ncomponents: [{ParticleSystem: {rateOverTime: 100, maxParticles: 30, startLifetime: "
        "10, gravityModifier: 1, randomSeed: 7}}]";
    auto& a = *spawn(yaml).getComponent<ParticleSystem>();
    auto& b = *spawn(yaml).getComponent<ParticleSystem>();
    step(10);
    // Ten frames are 1/6 second, and 100 * 1/6 = 16.67 gives 16 whole particles. The fraction has
    // to be carried from frame to frame: each frame alone is worth 1.67.
    ASSERT_EQ(a.particleCount(), 16);
    // Both systems have the same seed and the same steps, so particle 5 must match exactly, with
    // no tolerance.
    EXPECT_EQ(a.particlePosition(5), b.particlePosition(5));
    step(30);
    // By now 40 frames would have made 66 particles; maxParticles holds the count at 30.
    EXPECT_EQ(a.particleCount(), 30);
    EXPECT_LT(a.particlePosition(0).y, 0) << "gravity pulls them down again";
    a.clear();
    // Emission has to go off along with the clear, or the next frames would fill the system again.
    a.emissionEnabled = false;
    step(5);
    EXPECT_EQ(a.particleCount(), 0);
    a.emissionEnabled = true;
    a.startLifetime = 0.05f;
    step(30);
    // A life of 0.05 seconds is three frames, and 0.05 * 100 = 5 particles can be alive at once.
    EXPECT_LE(a.particleCount(), 5) << "short-lived particles die";
}

TEST_F(Effects, ParticlesMovingWithTheirObjectAreCarriedAlongAndTurned) {
    // Straight up the object's own axis, then the object moves off and tips over onto its side.
    std::string burst =
        "name: Burst\ncomponents: [{ParticleSystem: {rateOverTime: 600, maxParticles: 4, startLifetime: 10, "
        "startSpeed: 1, coneAngle: 0, randomSeed: 3, moveWithObject: ";
    Object& a = spawn(burst + "true}}]");
    Object& b = spawn(burst + "false}}]");
    // At 600 a second one frame is worth ten particles, so the limit of 4 is reached early and
    // particle 0 is among the oldest.
    step(3);
    auto& carried = *a.getComponent<ParticleSystem>();
    auto& left = *b.getComponent<ParticleSystem>();
    ASSERT_EQ(carried.particleCount(), 4);
    // Emission stops before the objects move, so no particle born at the new place can be mistaken
    // for a carried one.
    carried.emissionEnabled = left.emissionEnabled = false;
    for (Object* o : {&a, &b}) {
        o->transform().setPosition({5, 0, 0});
        o->transform().setRotation(Quat::euler(0, 0, 90));
    }
    step(1);
    // Measured from the object's new position. At speed 1 a few frames of flight come to less than
    // a tenth of a unit, which is why the length must fall between 0.01 and 0.2.
    Vec3 out = carried.particlePosition(0) - Vec3{5, 0, 0};
    Vec3 side = Quat::euler(0, 0, 90) * Vec3::up();
    EXPECT_GT(out.length(), 0.01f);
    EXPECT_LT(out.length(), 0.2f) << "carried along with the object";
    EXPECT_NEAR(Vec3::dot(out.normalized(), side), 1, 1e-4f) << "still on the object's up axis, now on its side";
    // The object now stands at x 5, so an x near 0 shows that this particle ignored both the move
    // and the turn.
    EXPECT_NEAR(left.particlePosition(0).x, 0, 1e-4f) << "by default a particle flies on where it was born";
}

TEST_F(Effects, AParticleIsASquareFacingTheCameraFromEverySide) {
    // Left half red, right half blue: the picture must read the right way round.
    Texture& texture =
        *static_cast<Texture*>(world.resources().keep(std::unique_ptr<Entity>(Types::get<Texture>().create())));
    texture.setPixels(2, 1, {255, 0, 0, 255, 0, 0, 255, 255});
    // Nearest filtering without mipmaps keeps each half one pure colour; blending across the
    // middle would spoil the comparisons with red and blue.
    texture.filter = TextureFilter::Nearest;
    texture.mipmaps = false;
    Material& mat = material(Color::white());
    mat.mainTexture = &texture;
    still(mat, Color::white()).emit(1);
    Camera& cam = camera();
    struct View {
        const char* name;
        Vec3 position;
    } views[] = {{"front", {0, 0, -5}}, {"side", {5, 0, 0}}, {"behind", {0, 1, 5}}, {"above", {0, 5, 0}}};
    for (const View& v : views) {
        cam.transform().setPosition(v.position);
        cam.transform().setForward(-v.position);
        // The offsets follow the camera's own axes, so they are taken anew after each turn. At 0.3
        // they fall inside the square, whose half size is 0.5; times 2.3 they reach 0.69, just
        // outside it.
        Vec3 right = cam.transform().right() * 0.3f, up = cam.transform().up() * 0.3f;
        Picture p = shoot();
        EXPECT_TRUE(near(p.atScreen(cam.worldToScreenPoint(-right + up)), Color::red())) << v.name;
        EXPECT_TRUE(near(p.atScreen(cam.worldToScreenPoint(right - up)), Color::blue())) << v.name;
        EXPECT_TRUE(near(p.atScreen(cam.worldToScreenPoint(right * 2.3f)), Color::black())) << v.name;
        EXPECT_TRUE(near(p.atScreen(cam.worldToScreenPoint(up * 2.3f)), Color::black())) << v.name;
    }
}

TEST_F(Effects, AStretchedParticleRunsAlongItsFlightWithThePicturesBottomLeading) {
    // Top half red, bottom half blue; the particle rises at 2 units a second.
    Texture& texture =
        *static_cast<Texture*>(world.resources().keep(std::unique_ptr<Entity>(Types::get<Texture>().create())));
    // Rows run from the top down: the first texel is the red upper half, the second the blue lower
    // half.
    texture.setPixels(1, 2, {255, 0, 0, 255, 0, 0, 255, 255});
    texture.filter = TextureFilter::Nearest;
    texture.mipmaps = false;
    Material& mat = material(Color::white());
    mat.mainTexture = &texture;
    ParticleSystem& rising = still(mat, Color::white());
    rising.startSpeed = 2;
    rising.coneAngle = 0;
    Camera& cam = camera();
    auto at = [&](const Picture& p, Vec3 world) { return p.atScreen(cam.worldToScreenPoint(world)); };
    struct Case {
        float stretch;
        Color high, low, wide;  // at y 0.8 and -0.8, and at x 0.8
    } cases[] = {
        {0, Color::black(), Color::black(), Color::black()},  // a unit square, red over blue as ever
        {0.5f, Color::blue(), Color::red(), Color::black()},  // two long, one wide, blue leading upward
    };
    for (const Case& c : cases) {
        // The particle of the case before would live for ten seconds and be drawn over the new
        // one.
        rising.clear();
        rising.velocityStretch = c.stretch;
        rising.emit(1);
        // No step comes between emit() and this picture, so the particle is still at the origin
        // and the expected points need no allowance for its flight.
        Picture p = shoot();
        EXPECT_TRUE(near(at(p, {0, 0.8f, 0}), c.high)) << c.stretch;
        EXPECT_TRUE(near(at(p, {0, -0.8f, 0}), c.low)) << c.stretch;
        EXPECT_TRUE(near(at(p, {0.8f, 0, 0}), c.wide)) << c.stretch;
    }
    EXPECT_TRUE(near(at(shoot(), {0, 0.3f, 0}), Color::blue())) << "the leading half is the picture's bottom";
    EXPECT_GE(rising.localBounds().size().y, 2.0f) << "the bounds hold the whole streak";
}

TEST_F(Effects, PaperPiecesAreNarrowTurnFlipToADarkerBackAndDriftDownSlowly) {
    Camera& cam = camera();
    ParticleSystem& piece = still(material(Color::white()), Color::white());
    // The width becomes 0.4 of the length: the piece reaches 0.2 to each side and 0.5 up and down,
    // so x 0.15 is on it and x 0.3 is not.
    piece.pieceAspect = 0.4f;
    piece.emit(1);
    Picture p = shoot();
    EXPECT_TRUE(near(p.atScreen(cam.worldToScreenPoint({0.15f, 0.4f, 0})), Color::white())) << "long up the view";
    EXPECT_TRUE(near(p.atScreen(cam.worldToScreenPoint({0.3f, 0, 0})), Color::black())) << "narrow across it";

    // Turning and flipping: the long side keeps its length while it swings round, the width comes and goes, and
    // the back shows darker.
    piece.clear();
    piece.spinSpeed = 360;
    piece.tumbleSpeed = 2;
    piece.emit(1);
    float narrowest = 1, widest = 0, darkest = 1, turned = 0;
    Vec3 firstLong;
    for (int frame = 0; frame < 90; ++frame) {
        step();
        // The mesh is rebuilt for the given eye position without drawing a picture. It has to
        // follow step(), or the vertices read below would show the frame before.
        piece.prepareDraw(cam.transform().position());
        const Mesh& m = *piece.drawnMesh();
        // Vertex 1 lies across the piece from vertex 0 and vertex 3 along it, so the first edge
        // shrinks as the piece flips while the second keeps its length.
        Vec3 wide = m.positions[1] - m.positions[0], along = m.positions[3] - m.positions[0];
        EXPECT_NEAR(along.length(), 1, 1e-3f);
        if (frame == 0) firstLong = along;
        // Both edges are about one unit long, so their dot product is the cosine of the angle
        // between them. Rounding can push it slightly past 1, where acos gives NaN, hence the
        // clamp.
        turned = std::max(turned, std::acos(std::clamp(Vec3::dot(firstLong, along), -1.0f, 1.0f)));
        narrowest = std::min(narrowest, wide.length());
        widest = std::max(widest, wide.length());
        darkest = std::min(darkest, m.colors[0].r);
    }
    EXPECT_GT(turned, 0.5f) << "it spins in the view";
    EXPECT_LT(narrowest, 0.15f) << "edge on";
    // Face on, the width is the full 0.4, so 0.35 means the piece was seen almost flat.
    EXPECT_GT(widest, 0.35f) << "face on";
    EXPECT_NEAR(darkest, 0.84f, 0.01f) << "the back";

    // With drag a falling piece settles to a slow drift instead of speeding up for ever.
    piece.clear();
    piece.gravityModifier = 1;
    piece.airDrag = 2;
    piece.emit(1);
    // Two seconds let the fall settle: with a drag of 2 the gap to the final speed shrinks by
    // e^-4, to about 2 percent.
    step(120);
    float before = piece.particlePosition(0).y;
    step(60);
    // Sixty frames are one second, so the distance fallen equals the speed, 9.81 / 2 = 4.9 units.
    EXPECT_NEAR(before - piece.particlePosition(0).y, 9.81f / 2, 0.3f) << "the drift's speed is gravity over drag";
}

TEST_F(Effects, ParticlesKeepTheirStartColourAndFadeAtTheEndOfTheirLife) {
    Camera& cam = camera();
    // The blue quad stands behind both particles, so a fading one turns blue rather than black and
    // a dead one leaves plain blue.
    shape(PrimitiveType::Quad, {0, 0, 1}, Color::blue()).transform().setLocalScale({4, 4, 1});
    Material& mat = material(Color::white());
    ParticleSystem& plain = still(mat, Color::red(), 1);
    plain.transform().setPosition({-1, 0, 0});
    plain.emit(1);
    plain.startColor = Color::green();  // only later particles are green
    const char* fades =
        "name: Fading\nposition: [1, 0, 0]\ncomponents: [{ParticleSystem: {rateOverTime: 0, startSpeed: 0, "
        "startSize: 1, startLifetime: 1, startColor: [1, 0, 0, 1], colorOverLifetime: {alphaKeys: [{alpha: 1, "
        "time: 0.6}, {alpha: 0, time: 1}]}}}]";
    auto& fading = *spawn(fades).getComponent<ParticleSystem>();
    fading.setSharedMaterial(0, &mat);
    fading.emit(1);
    Vec3 left = cam.worldToScreenPoint({-1, 0, 0}), right = cam.worldToScreenPoint({1, 0, 0});
    struct Moment {
        int frames;  // since the last moment
        // Alpha stays 1 until 0.6 of the life and then falls to 0 at its end. After 30 + 18 = 48
        // frames it is 1 - 0.2 / 0.4 = 0.5, half red over blue. The last 15 frames bring the age
        // to 63, past the one second both live.
        Color plain, fading;
    } moments[] = {{30, Color::red(), Color::red()},
                   {18, Color::red(), {0.5f, 0, 0.5f, 1}},  // at 0.8 of its life, half way out
                   {15, Color::blue(), Color::blue()}};
    int age = 0;
    for (const Moment& m : moments) {
        step(m.frames);
        age += m.frames;
        Picture p = shoot();
        EXPECT_TRUE(near(p.atScreen(left), m.plain, 0.04f)) << "frame " << age;
        EXPECT_TRUE(near(p.atScreen(right), m.fading, 0.04f)) << "frame " << age;
    }
}

TEST_F(Effects, EffectsDrawBlendedAfterOpaqueThingsWithoutWritingDepth) {
    Camera& cam = camera();
    shape(PrimitiveType::Quad, {0, 0, 1}, Color::blue()).transform().setLocalScale({6, 6, 1});
    // An opaque material still draws an effect over what stands behind it, blended by its alpha.
    ParticleSystem& solid = still(material(Color::white()), {1, 0, 0, 0.5f});
    solid.transform().setPosition({-1, 0, 0});
    solid.emit(1);
    auto& line = world.createObject("Line").addComponent<LineRenderer>();
    // Here the half alpha comes from the material's colour, whereas the particle above gets it
    // from its start colour; both have to reach the blend.
    line.setSharedMaterial(0, &material({0, 1, 0, 0.5f}));
    line.startWidth = line.endWidth = 0.4f;
    line.setPositions({{1, -1, 0}, {1, 1, 0}});
    Picture p = shoot();
    EXPECT_TRUE(near(p.atScreen(cam.worldToScreenPoint({-1, 0, 0})), {0.5f, 0, 0.5f, 1}));
    EXPECT_TRUE(near(p.atScreen(cam.worldToScreenPoint({1, 0, 0})), {0, 0.5f, 0.5f, 1}));

    // The nearer one draws first by queue; had it written depth, the farther one would not show through.
    Material& first = *solid.sharedMaterial(0);
    first.renderQueue = RenderQueue::Transparent;
    solid.startColor = Color::red();
    // A living particle keeps the colour it was born with, so the half-transparent one has to go
    // and a solid red one take its place.
    solid.clear();
    solid.emit(1);
    // One queue later, the line is drawn after the particle although it lies behind it at z 0.5.
    // Both are fully opaque in colour, so the pixel is pure green if the line passes the depth
    // test and pure red if it does not.
    line.sharedMaterial(0)->renderQueue = RenderQueue::Transparent + 1;
    line.sharedMaterial(0)->color = Color::green();
    line.setPositions({{-2, 0, 0.5f}, {0, 0, 0.5f}});
    p = shoot();
    p.save("effects_depth");
    EXPECT_TRUE(near(p.atScreen(cam.worldToScreenPoint({-1, 0, 0})), Color::green()));
    // An opaque thing in front still hides an effect.
    shape(PrimitiveType::Quad, {-1, 0, -1}, Color::white()).transform().setLocalScale({0.5f, 0.5f, 1});
    EXPECT_TRUE(near(shoot().atScreen(cam.worldToScreenPoint({-1, 0, -1})), Color::white()));
}

TEST_F(Effects, ATrailDrawsWhereItsObjectWentAndNotAheadOfIt) {
    Camera& cam = camera();
    Object& o = spawn("name: Comet\ncomponents: [{TrailRenderer: {time: 2, startWidth: 0.4, endWidth: 0.4}}]");
    auto& trail = *o.getComponent<TrailRenderer>();
    trail.setSharedMaterial(0, &material({1, 0.5f, 0, 1}));
    // The object is placed at its start before the first step, so the trail begins there.
    o.transform().setPosition({-2, 0, 0});
    step();
    // Twelve moves of 0.25 take the head from x -2 to x 1, so the points up to 0.9 lie on the
    // trail and 1.6 lies ahead of it.
    for (int i = 0; i < 12; ++i) {
        o.transform().translate({0.25f, 0, 0});
        step();
    }
    Picture p = shoot();
    for (float x : {-1.5f, 0.0f, 0.9f})
        EXPECT_TRUE(near(p.atScreen(cam.worldToScreenPoint({x, 0, 0})), {1, 0.5f, 0, 1})) << x;
    EXPECT_TRUE(near(p.atScreen(cam.worldToScreenPoint({1.6f, 0, 0})), Color::black())) << "ahead of the head";
    EXPECT_TRUE(near(p.atScreen(cam.worldToScreenPoint({0, 0.6f, 0})), Color::black())) << "beside the path";
    // 150 frames are 2.5 seconds, longer than the trail's 2, so nothing of it is left.
    step(150);
    EXPECT_TRUE(near(shoot().atScreen(cam.worldToScreenPoint({0, 0, 0})), Color::black())) << "gone after its time";
}

TEST_F(Effects, SteadyFramesOfMovingEffectsMakeNoGpuObjects) {
    camera();
    Object& o = spawn(
        "name: Fountain\ncomponents: [{ParticleSystem: {rateOverTime: 40, startSpeed: 1, startLifetime: 1}}, "
        "TrailRenderer]");
    o.getComponent<ParticleSystem>()->setSharedMaterial(0, &material(Color::white()));
    o.getComponent<TrailRenderer>()->setSharedMaterial(0, &material(Color::white()));
    auto& line = world.createObject("Line").addComponent<LineRenderer>();
    line.setSharedMaterial(0, &material(Color::white()));
    line.setPositions({{-1, 0, 0}, {1, 0, 0}});
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            o.transform().translate({0.02f, 0, 0});
            // The count is raised first so that the new last index exists when its position is
            // set. One more point a frame makes the line's mesh outgrow its buffer again and
            // again.
            line.setPositionCount(line.positionCount() + 1);
            line.setPosition(line.positionCount() - 1, {1, 0.1f * float(i), 0});
            step();
            shoot();
        }
    };
    // The first frames may create the buffers; only what is added after this warm-up counts.
    frames(2);
    RenderStats before = renderer->stats();
    frames(20);
    EXPECT_EQ(renderer->stats().bufferObjects, before.bufferObjects) << "the buffers grow in place";
    // One draw call for each of the particles, the trail and the line; without this the buffer
    // count would also hold steady if nothing were drawn.
    EXPECT_GE(renderer->stats().drawCalls, 3);
}

TEST_F(Effects, ABurstOfColouredConfettiOverAFloor) {
    // A picture larger than the window, to look at.
    auto* target = static_cast<RenderTexture*>(
        world.resources().keep(std::unique_ptr<Entity>(Types::get<RenderTexture>().create())));
    target->resize(200, 150);
    Camera& cam = camera({0, 2.5f, -5});
    cam.targetTexture = target;
    cam.transform().lookAt({0, 1.6f, 0});
    cam.backgroundColor = {0.55f, 0.75f, 0.95f, 1};
    Light& sun = world.createObject("Sun").addComponent<Light>();
    sun.transform().setEulerAngles({50, 30, 0});
    sun.shadowStrength = 0.6f;
    shape(PrimitiveType::Plane, {0, 0, 0}, {0.95f, 0.9f, 0.85f, 1}, "Standard")
        .sharedMaterial(0)
        ->setFloat("_Glossiness", 0);
    auto& burst = world.createObject("Burst").addComponent<ParticleSystem>();
    burst.setSharedMaterial(0, &material(Color::white()));
    burst.transform().setPosition({0, 0.5f, 0});
    burst.rateOverTime = 0;
    burst.startSpeed = 5;
    burst.startSize = 0.2f;
    burst.startLifetime = 2;
    burst.coneAngle = 50;
    burst.gravityModifier = 0.5f;
    // Each key is an alpha and then its time. The picture is taken at 0.5 of 2 seconds, a quarter
    // of the life, when the pieces are still fully opaque and their colours can be matched.
    burst.colorOverLifetime.alphaKeys = {{1, 0.8f}, {0, 1}};
    const Color colours[] = {{1, 0.3f, 0.6f, 1}, {1, 0.85f, 0.2f, 1}, {0.3f, 0.9f, 0.6f, 1}, {0.3f, 0.5f, 1, 1}};
    for (Color c : colours) {
        burst.startColor = c;
        burst.emit(25);
    }
    step(30);
    shoot();
    // The camera draws into the texture, so the picture is taken from there and not from what
    // shoot() returns; pixels() is used only once the read back has succeeded.
    ASSERT_TRUE(renderer->readPixels(*target));
    Picture p{{target->width(), target->height()}, target->pixels()};
    p.save("effects_confetti");
    for (Color c : colours) {
        int seen = 0;
        for (int y = 0; y < p.size.y; ++y)
            for (int x = 0; x < p.size.x; ++x) {
                Color d = p.at(x, y);
                // The three channel differences are added up before the comparison, so only nearly
                // exact matches count and pixels blended at a piece's edge mostly drop out.
                seen += std::fabs(d.r - c.r) + std::fabs(d.g - c.g) + std::fabs(d.b - c.b) < 0.06f ? 1 : 0;
            }
        EXPECT_GT(seen, 30) << c.r << " " << c.g << " " << c.b;
    }
    // y counts upward from the bottom row, so 150 - 3 = 147 is near the top and 3 near the floor.
    EXPECT_TRUE(near(p.at(2, p.size.y - 3), cam.backgroundColor)) << "the sky above the burst is clear";
    EXPECT_FALSE(near(p.at(p.size.x / 2, 3), cam.backgroundColor)) << "the floor fills the bottom";
}

TEST_F(Effects, PaintingCountsEachTexelOnce) {
    Object& o = spawn("name: Duck\ncomponents: [MeshRenderer, {PaintableSurface: {width: 10, height: 10}}]");
    o.getComponent<MeshRenderer>()->setSharedMaterial(0, &material(Color::white()));
    auto& paint = *o.getComponent<PaintableSurface>();
    int first = paint.paint({0.5f, 0.5f}, 2, Color::red());
    EXPECT_EQ(o.getComponent<MeshRenderer>()->material(0)->mainTexture.get(), paint.texture());
    EXPECT_GT(first, 8);
    // The same dab touches only texels that were counted before, so it returns 0 even though the
    // colour is new.
    EXPECT_EQ(paint.paint({0.5f, 0.5f}, 2, Color::blue()), 0);
    EXPECT_EQ(paint.changedTexelCount(), first);
    EXPECT_NEAR(paint.changedRatio(), float(first) / 100, 1e-6f);
    // This dab covers the whole surface, including the texels already counted. The ratio still
    // ends at exactly 1, 100 of 100, because those are not added twice.
    paint.paint({0.5f, 0.5f}, 100, Color::red());
    EXPECT_EQ(paint.changedRatio(), 1.0f);
    EXPECT_TRUE(near(paint.texture()->pixel(5, 5), Color::red()));
}

TEST_F(Effects, TheBendModifierBendsACopyAndFollowsItsOffset) {
    Object& o = spawn("name: Neck\ncomponents: [MeshRenderer, {BendModifier: {angle: 90}}]");
    auto& r = *o.getComponent<MeshRenderer>();
    r.mesh = Primitives::shared(PrimitiveType::Cylinder);
    step();
    Mesh* bent = r.drawnMesh();
    // The primitive's mesh is shared, so bending it in place would bend every other object that
    // uses it.
    ASSERT_NE(bent, r.mesh.get());
    float topX = -1e9f;
    for (const Vec3& p : bent->positions) topX = std::max(topX, p.x);
    EXPECT_GT(topX, 0.7f) << "both ends have swung over to +x, an eighth of a turn each";
    Vec3 before = bent->positions[0];
    o.getComponent<BendModifier>()->setOffsetX(0.5f);
    // The bent pointer is kept across this step, so the check below relies on the modifier
    // rewriting its copy in place; the old vertex was copied by value for the comparison.
    step();
    EXPECT_FALSE(bent->positions[0] == before);
    float shared = 0;
    for (const Vec3& p : r.mesh->positions) shared = std::max(shared, p.x);
    EXPECT_FLOAT_EQ(shared, 0.5f) << "the shared mesh is untouched";
}

TEST_F(Effects, PlayScriptsFindWorldObjectsThroughTheMainCamera) {
    camera({0, 0, -5});
    Object& toy = world.createObject("Toy");
    auto at = ScreenLocators::locate(toy);
    ASSERT_TRUE(at);
    // The toy lies straight ahead of the camera and so lands in the middle of the screen, 32 of 64
    // pixels each way.
    EXPECT_NEAR(at->x, 32, 1e-3f);
    EXPECT_NEAR(at->y, 32, 1e-3f);
    toy.transform().setPosition({0, 0, -10});
    EXPECT_FALSE(ScreenLocators::locate(toy)) << "behind the camera";
}

TEST_F(Effects, PicturesReadBackAsWritten) {
    // The alphas 128 and 40 matter: the colours beside them must come back unchanged, not
    // multiplied by alpha.
    std::vector<std::uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 255, 10, 20, 30, 40};
    std::string error;
    ASSERT_TRUE(savePng(rgba, {2, 2}, "/tmp/render_roundtrip.png", error)) << error;
    auto t = Texture::loadFile("/tmp/render_roundtrip.png", error);
    ASSERT_TRUE(t) << error;
    EXPECT_EQ(t->pixels(), rgba);
    EXPECT_FALSE(Texture::loadFile("/tmp/no_such_picture.png", error));
    EXPECT_NE(error.find("no_such_picture"), std::string::npos);
}

}  // namespace
}  // namespace zel::testing
