/*
 * Exercises scene props, each built from a small YAML scene and then stepped frame by frame at
 * sixty frames to the second. The touch props are driven through press, hold and release on a
 * simulated pointer, while the others are moved or set directly. The shared fixture wires the
 * input reader that a pose level needs, and the derived fixtures add what one prop wants, such as
 * materials, a template or a camera component. Most timing figures are frame counts picked to land
 * just before or just after a change. Many tests end on the error count, so a stray log line fails
 * them too.
 */
#include "../../guide/touch/touch_scene.hpp"
#include "engine/render/effects.hpp"
#include "engine/render/primitives.hpp"
#include "engine/scene/object.hpp"
#include "engine/tween/tween.hpp"
#include "game/guide/touch/touch_plane.hpp"
#include "game/scripting/camera/framing_camera.hpp"
#include "game/scripting/events/sensor_triggers.hpp"
#include "game/scripting/render/visual_effects.hpp"
#include "game/variants/props/look_props.hpp"
#include "game/variants/props/motion_props.hpp"
#include "game/variants/props/touch_props.hpp"

#include <cmath>

namespace zel::game {
namespace {

::testing::AssertionResult same(Color a, Color b) {
    // Compares channel by channel, alpha included, with an absolute tolerance of 1e-5. On a
    // mismatch only the first colour is printed, so pass the actual value first and the expected
    // one second.
    if (std::abs(a.r - b.r) < 1e-5f && std::abs(a.g - b.g) < 1e-5f && std::abs(a.b - b.b) < 1e-5f &&
        std::abs(a.a - b.a) < 1e-5f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a.r << " " << a.g << " " << a.b << " " << a.a;
}

// Gives the tests a level whose touches reach the props. The derived fixtures build on poseLevel,
// so a change to its YAML head reaches them as well.
class Props : public testing::TouchScene {
protected:
    /// A pose level whose reader is "Reader"; `children` is YAML list items.
    Object& poseLevel(const std::string& children) {
        // The text is pasted under the children key, so each added item must start at two spaces
        // and a dash, level with the Reader line. Paths such as /Ear/Wax then count from this
        // root.
        Object& root = spawn(
            "name: Level\ncomponents: [BlendShapeLevel]\nchildren:\n"
            "  - {name: Reader, components: [InputManager]}\n" +
            children);
        // The reader is assigned before any step, so the level already has its input source when
        // the first frame runs.
        root.getComponent<Level>()->inputManager = reader(root);
        return root;
    }
    Material plain;
    // Keeps the finger down for the given number of frames by repeating a move to the same point.
    // It needs a press first, and a release afterwards to end the touch.
    void hold(int frames) {
        for (int i = 0; i < frames; ++i) move(kCenter);
    }
};

// --- Ear wax ---------------------------------------------------------------------------------------------

constexpr const char* kEar = R"(  - name: Ear
    children:
      - name: Wax
        components: [{EarWax: {pieces: [/Ear/Wax/A, /Ear/Wax/B, /Ear/Wax/C], movedObject: /Ear/Swab/Tip,
                                swab: /Ear/Swab/Tip, swabContainer: /Ear/Swab, swabRadius: 0.2,
                                ignoredAxis: {x: true, y: true}}}]
        children:
          - {name: A, position: [0, 0, 5]}
          - {name: B, position: [0.1, 0, -3]}
          - {name: C, position: [3, 0, 0]}
      - name: Swab
        position: [0, 0, 1]
        children: [{name: Tip}]
)";

// Progress is the share of pieces still in the ear, so with no pieces it would come to zero
// divided by zero. Both ways of having none, not yet counted and truly empty, must answer 1.
TEST_F(Props, EarWaxAnswersOneBeforeItsFirstFrameAndForAnEmptyEar) {
    Object& root = poseLevel(kEar);
    auto& wax = *root.find("Ear/Wax")->getComponent<EarWax>();
    EXPECT_FLOAT_EQ(wax.getProgress(), 1) << "no pieces counted yet";
    Object& empty = spawn("name: Empty\ncomponents: [EarWax]");
    step();
    EXPECT_FLOAT_EQ(empty.getComponent<EarWax>()->getProgress(), 1);
    EXPECT_FALSE(std::isnan(wax.getProgress()));
}

// The swab rests at local z -0.1 and slides to zero under a touch. With a radius of 0.2 the reach
// is 0.3: A lies 0 and B 0.1 from the tip over x and y, while C lies 3 away.
TEST_F(Props, TheSwabSlidesInWhileHeldAndTakesNearPiecesOneAtATimeOnTheMeasuredAxes) {
    Object& root = poseLevel(kEar);
    auto& wax = *root.find("Ear/Wax")->getComponent<EarWax>();
    Transform& swab = root.find("Ear/Swab")->transform();
    // Half a second lets the swab leave its authored z of 1 and settle at its resting place before
    // the touch begins.
    step(30);
    EXPECT_EQ(wax.piecesCount, 3);
    EXPECT_NEAR(Vec3::distance(swab.localPosition(), {0, 0, -0.1f}), 0, 1e-4f) << "out while nothing is held";
    press(kCenter);
    // Twenty frames are a third of a second, long enough for the slide and for two pieces taken a
    // quarter second apart.
    hold(20);
    EXPECT_NEAR(swab.localPosition().length(), 0, 1e-4f) << "in while held";
    // A and B lie within 1.5 radii over x and y only (their depth is left out); C does not.
    Transform& tip = root.find("Ear/Swab/Tip")->transform();
    EXPECT_EQ(tip.childCount(), 2u);
    // Two of the three pieces now hang on the tip, which leaves one of three in the ear.
    EXPECT_FLOAT_EQ(wax.getProgress(), 1.0f / 3);
    for (size_t i = 0; i < tip.childCount(); ++i) {
        // A started at depth 5 and B at -3, so a zero z offset shows that depth was dropped. The
        // axes marked true under ignoredAxis are the ones that count here, whatever the key
        // suggests. Both pieces end at 0.4 from the tip, twice the swab radius.
        Vec3 off = tip.child(i).position() - tip.position();
        EXPECT_NEAR(off.z, 0, 1e-4f) << "placed on the measured axes";
        EXPECT_NEAR(off.length(), 0.4f, 1e-4f);
    }
    release(kCenter);
    step(20);
    EXPECT_GT(Vec3::distance(swab.localPosition(), Vec3{}), 0.09f);
    EXPECT_EQ(errors(), 0);
}

// Everything lies at the origin, so distance holds nothing back and only the delay and the order
// of the list decide. Taking A moves C into slot 0, and that slot is looked at again before B,
// which gives the order A, C, B.
TEST_F(Props, PiecesAreTakenNoFasterThanTheirDelayAndTheSwappedInPieceIsLookedAtAgain) {
    Object& root = poseLevel(R"(  - name: Ear
    children:
      - name: Wax
        components: [{EarWax: {pieces: [/Ear/Wax/A, /Ear/Wax/B, /Ear/Wax/C], movedObject: /Ear/Tip, swab: /Ear/Tip,
                                swabRadius: 1, ignoredAxis: {x: true, y: true, z: true}}}]
        children: [{name: A}, {name: B}, {name: C}]
      - {name: Tip}
)");
    auto& wax = *root.find("Ear/Wax")->getComponent<EarWax>();
    step(20);  // the game clock has run longer than one delay
    press(kCenter);
    hold(1);
    Transform& tip = root.find("Ear/Tip")->transform();
    EXPECT_EQ(tip.childCount(), 1u);
    EXPECT_EQ(tip.child(0).object().name(), "A");
    // Twelve frames make 0.2 seconds, still short of the 0.25 second delay. The next eight bring
    // it to about 0.33, past one delay but not two, so exactly two pieces are expected.
    hold(12);
    EXPECT_EQ(tip.childCount(), 1u) << "a quarter second has not passed";
    hold(8);
    ASSERT_EQ(tip.childCount(), 2u);
    EXPECT_EQ(tip.child(1).object().name(), "C") << "the last piece moved into the taken one's place";
    hold(20);
    EXPECT_EQ(tip.childCount(), 3u);
    EXPECT_FLOAT_EQ(wax.getProgress(), 0);
}

// The release comes in the middle of the slide. The way out has to start from the present position
// and replace the way in, or the swab would jump or keep moving inward for a while.
TEST_F(Props, ATouchUpWhileTheSwabSlidesInSlidesItOutFromWhereItIs) {
    Object& root = poseLevel(kEar);
    Transform& swab = root.find("Ear/Swab")->transform();
    step(30);
    press(kCenter);
    // Six frames are a tenth of a second, which catches the swab between its two ends. The two
    // bounds below confirm that, since the test would mean nothing at either end.
    hold(6);
    Vec3 halfway = swab.localPosition();
    EXPECT_GT(halfway.z, -0.099f);
    EXPECT_LT(halfway.z, -0.001f);
    release(kCenter);
    step();
    EXPECT_LT(swab.localPosition().z, halfway.z) << "going back out, not on in";
    step(20);
    EXPECT_NEAR(swab.localPosition().z, -0.1f, 1e-4f);
}

// --- Pimple ----------------------------------------------------------------------------------------------

TEST_F(Props, APimplePopsOnceUnderATouchAndItsBurstOutlivesIt) {
    Object& root = level(R"(  - name: Plane
    components: [TouchPlane]
    children:
      - name: Pimple
        components: [{Pimple: {explosionEffect: /Plane/Pimple/Burst, color: [1, 0, 0, 1]}}]
        children:
          - {name: Burst, active: false}
          - {name: Skin, components: [MeshRenderer, {PrimitiveMesh: {shape: Sphere}}]}
)");
    Object& pimple = *root.find("Plane/Pimple");
    // The skin gets a material of its own, so the pop has something to recolour.
    Material skinColour;
    root.find("Plane/Pimple/Skin")->getComponent<MeshRenderer>()->setSharedMaterial(0, &skinColour);
    step();
    Vec2 far = Camera::main()->worldToScreenPoint({1, 1, 0}).xy();
    press(far);
    release(far);
    EXPECT_FALSE(pimple.getComponent<Pimple>()->activated) << "too far";
    // The first touch on the pimple starts the pop and the second arrives while it runs. The
    // second must be ignored, or the swell would be applied twice.
    press(kCenter);
    release(kCenter);
    press(kCenter);  // during the pop
    release(kCenter);
    EXPECT_TRUE(pimple.getComponent<Pimple>()->activated);
    // The burst has to leave the pimple because the pimple switches itself off at the end, and a
    // child of an inactive object does not show. It stays off itself until the pop is over.
    Object* burst = root.find("Plane/Burst");
    ASSERT_NE(burst, nullptr) << "moved onto the plane";
    EXPECT_FALSE(burst->activeSelf());
    step(30);
    EXPECT_TRUE(burst->activeSelf());
    EXPECT_FALSE(pimple.activeSelf());
    step(40);
    // The pimple starts at scale 1 and ends at 1.2 across and 6 along z. The extra forty frames
    // leave time for a second swell to show, had one been started.
    EXPECT_NEAR(pimple.transform().localScale().z, 6, 1e-4f) << "one swell, not two";
    EXPECT_NEAR(pimple.transform().localScale().x, 1.2f, 1e-4f);
    Material* skin = root.find("Plane/Pimple/Skin")->getComponent<MeshRenderer>()->sharedMaterial(0);
    ASSERT_NE(skin, nullptr);
    // The configured colour is pure red, so the green channel must have gone down to zero.
    EXPECT_NEAR(skin->color.g, 0, 1e-4f);
    EXPECT_EQ(errors(), 0);
}

// Covers teardown in an awkward order, where the plane dies while the pimple lives on and is
// switched off afterwards.
TEST_F(Props, APimpleWhosePlaneWentFirstLeavesQuietly) {
    Object& root = level(
        "  - name: Plane\n    components: [TouchPlane]\n    children: [{name: Pimple, components: "
        "[Pimple]}]\n");
    step();
    Object& pimple = *root.find("Plane/Pimple");
    // Moving the pimple to the root first keeps it from being destroyed along with the plane.
    // Without this line the reference would dangle at the next call.
    pimple.transform().setParent(&root.transform());
    destroyImmediate(*root.find("Plane"));
    pimple.setActive(false);
    step();
    EXPECT_EQ(errors(), 0);
}

// --- Petting hand ----------------------------------------------------------------------------------------

TEST_F(Props, ThePettingHandSitsWhereTheRayMeetsThePetAndKeepsItsLastPoseOnAMiss) {
    // The box is 4 wide and 1 high around the origin, so its top is at y 0.5 and it reaches from x
    // -2 to 2. A vertical ray at x 9 misses it, and one at x 1 meets it at (1, 0.5, 0).
    Object& root = poseLevel(R"(  - name: Pet
    components: [{BoxCollider: {size: [4, 1, 4]}}]
  - {name: From, position: [0, 3, 0]}
  - {name: To, position: [0, -3, 0]}
  - {name: Hand, position: [9, 9, 9]}
  - name: Petting
    components: [{PettingHand: {raycastSource: /From, raycastTarget: /To, pinnedObject: /Hand}}]
)");
    Transform& hand = root.find("Hand")->transform();
    Transform& from = root.find("From")->transform();
    Transform& to = root.find("To")->transform();
    from.setPosition({9, 3, 0});
    to.setPosition({9, -3, 0});
    step(5);
    // Exact equality is meant here, since nothing may write to the hand before the first hit.
    EXPECT_EQ(hand.position(), Vec3(9, 9, 9)) << "no hit yet: it keeps its pose";
    from.setPosition({1, 3, 0});
    to.setPosition({1, -3, 0});
    step(5);
    auto& petting = *root.find("Petting")->getComponent<PettingHand>();
    EXPECT_TRUE(petting.hitActive);
    EXPECT_NEAR(Vec3::distance(hand.position(), {1, 0.5f, 0}), 0, 1e-3f);
    EXPECT_NEAR(Vec3::distance(hand.forward(), Vec3::up()), 0, 1e-3f) << "along the fur's normal";
    from.setPosition({9, 3, 0});
    to.setPosition({9, -3, 0});
    step(5);
    EXPECT_FALSE(petting.hitActive) << "a miss is reported too";
    // The ray has gone back to x 9, yet the hand stays at the last hit. Only the flag tells a
    // stale pose from a fresh one.
    EXPECT_NEAR(Vec3::distance(hand.position(), {1, 0.5f, 0}), 0, 1e-3f);
    EXPECT_EQ(errors(), 0);
}

// --- Wet dog ---------------------------------------------------------------------------------------------

class WetDogs : public Props {
protected:
    // Builds a dog with three material slots: 0 is the body, 1 the fur and 2 the sheen. WetDog
    // goes on last, with the mesh and materials already in place, so what it reads when it is
    // enabled is there. Pass false to get a dog that has not been enabled yet.
    Object& dog(bool active = true) {
        fur.setName("fur");
        fur.setFloat("_RimGlow", 2);
        fur.setColor("_InnerColor", {0.4f, 0.6f, 0.8f, 1});
        sheen.setName("sheen");
        sheen.color = {0.2f, 0.3f, 1, 0.5f};
        Object& o = world.createObject("Dog");
        o.setActive(active);
        auto& r = o.addComponent<MeshRenderer>();
        r.mesh = Primitives::shared(PrimitiveType::Sphere);
        r.setSharedMaterial(0, &body);
        r.setSharedMaterial(1, &fur);
        r.setSharedMaterial(2, &sheen);
        o.addComponent<WetDog>();
        return o;
    }
    Material body, fur, sheen;
};

TEST_F(WetDogs, WetnessGrowsTheGlowBringsInTheInnerColourAndFadesInTheSheen) {
    Object& o = dog();
    auto& wet = *o.getComponent<WetDog>();
    auto& r = *o.getComponent<MeshRenderer>();
    // Each row is the full look scaled by the wetness. At 0.5 the glow of 2 becomes 1 and the
    // inner colour halves in all four channels, while the sheen keeps its red, green and blue and
    // halves only its alpha, from 0.5 to 0.25.
    struct Case {
        float v, glow;
        Color inner, sheen;
    } cases[] = {{0, 0, {0, 0, 0, 0}, {0.2f, 0.3f, 1, 0}},
                 {0.5f, 1, {0.2f, 0.3f, 0.4f, 0.5f}, {0.2f, 0.3f, 1, 0.25f}},
                 {1, 2, {0.4f, 0.6f, 0.8f, 1}, {0.2f, 0.3f, 1, 0.5f}}};
    for (const Case& c : cases) {
        wet.setWetnessValue(c.v);
        EXPECT_FLOAT_EQ(r.material(1)->getFloat("_RimGlow"), c.glow) << c.v;
        EXPECT_TRUE(same(r.material(1)->getColor("_InnerColor"), c.inner)) << c.v;
        EXPECT_TRUE(same(r.material(2)->color, c.sheen)) << c.v;
    }
    // The changes go to the renderer's own copy of the material. Writing to the shared one would
    // wet each dog that uses it.
    EXPECT_FLOAT_EQ(fur.getFloat("_RimGlow"), 2) << "the shared material stays as it was";
}

// The full-strength values must be taken once and kept. Reading them again on the second enabling,
// when wetness 0 has brought the glow to 0, would leave 0 as the full value, and no later wetness
// could bring it back.
TEST_F(WetDogs, AgainEnabledTheDogKeepsItsDryLooksAndAValueSetBeforeOnlyWaits) {
    Object& o = dog(false);
    auto& wet = *o.getComponent<WetDog>();
    // The object is still off, so the value is only stored. It shows once the object is switched
    // on, as a glow of 2 times 0.5.
    wet.setWetnessValue(0.5f);
    EXPECT_FALSE(o.getComponent<MeshRenderer>()->hasInstance(1)) << "nothing read or written while off";
    o.setActive(true);
    auto& r = *o.getComponent<MeshRenderer>();
    EXPECT_FLOAT_EQ(r.material(1)->getFloat("_RimGlow"), 1) << "applied on enabling";
    wet.setWetnessValue(0);
    wet.setEnabled(false);
    wet.setEnabled(true);
    wet.setWetnessValue(1);
    EXPECT_FLOAT_EQ(r.material(1)->getFloat("_RimGlow"), 2) << "the glow is not lost at wetness 0";
    EXPECT_TRUE(same(r.material(1)->getColor("_InnerColor"), {0.4f, 0.6f, 0.8f, 1}));
    EXPECT_NEAR(r.material(2)->color.a, 0.5f, 1e-5f);
}

TEST_F(WetDogs, ADogWithoutItsMaterialsIsAnErrorNotACrash) {
    Object& o = spawn("name: Bare\ncomponents: [MeshRenderer, {PrimitiveMesh: {shape: Sphere}}, WetDog]");
    o.getComponent<WetDog>()->setWetnessValue(1);
    // A single error is expected although the wetness is also set afterwards, so the later call
    // must not report the same lack again.
    EXPECT_EQ(errors(), 1);
}

// --- Cereal box ------------------------------------------------------------------------------------------

class CerealBoxes : public Props {
protected:
    // A pouring box with a small, stretched spout as its spawn area. The template is assigned
    // after the spawn but before any step, so the box has it by its first update.
    Object& box(int max = 100) {
        Object& root = poseLevel(R"(  - name: Box
    components: [{CerealBox: {spawnBounds: /Box/Spout, shouldPourCereal: true, maxCerealPieceCount: )" +
                                 std::to_string(max) + R"(}}]
    children:
      - {name: Spout, position: [0, 1, 0], scale: [0.2, 0.4, 0.2], components: [MeshRenderer, {PrimitiveMesh: {shape: Cube}}]}
)");
        root.find("Box")->getComponent<CerealBox>()->cerealPieceTemplate =
            &makeTemplate("name: Flake\nscale: [0.05, 0.05, 0.05]");
        return root;
    }
    // Counts only direct children of the level, which is where the poured pieces go. The Reader
    // and the Box sit there too, hence the check by name.
    static int flakes(Object& root) {
        int n = 0;
        for (size_t i = 0; i < root.transform().childCount(); ++i)
            n += root.transform().child(i).object().name() == "Flake";
        return n;
    }
};

TEST_F(CerealBoxes, ABoxPoursOnlyOnceItHasMovedMoreThanATenthSinceTheLastPiece) {
    Object& root = box();
    step(10);
    EXPECT_EQ(flakes(root), 0) << "standing at the origin";
    Transform& b = root.find("Box")->transform();
    // The x positions are 0.05, 0.1, 0.151, 0.201, 0.251 and 0.301. A move of 0.1 is not enough,
    // so the first piece falls at 0.151. From there 0.251 is again just a tenth away, and the
    // second piece falls at 0.301.
    int counts[] = {0, 0, 1, 1, 1, 2};
    for (int i = 0; i < 6; ++i) {
        b.setPosition({0.05f * float(i + 1) + 0.001f * float(i + 1 > 2), 0, 0});
        step();
        EXPECT_EQ(flakes(root), counts[i]) << "step " << i + 1;
    }
}

// The limit is tested so that one piece more than the maximum gets out: a maximum of 4 gives 5.
// Each of the twenty moves is half a unit, far over the tenth needed, so nothing but the limit
// stops the pouring.
TEST_F(CerealBoxes, OneMoreThanTheMaximumPoursUnturnedAtTheTemplatesScale) {
    Object& root = box(4);
    Transform& b = root.find("Box")->transform();
    b.setPosition({10, 5, -3});
    b.setEulerAngles({0, 90, 30});
    step();
    for (int i = 0; i < 20; ++i) {
        b.translate({0.5f, 0, 0});
        step();
    }
    EXPECT_EQ(flakes(root), 5);
    EXPECT_EQ(root.find("Box")->getComponent<CerealBox>()->spawnedCerealCount, 5);
    for (size_t i = 0; i < root.transform().childCount(); ++i) {
        Transform& f = root.transform().child(i);
        if (f.object().name() != "Flake") continue;
        // The box is turned and the spout is scaled, and neither may pass to the piece. It keeps
        // the template's 0.05 and no rotation.
        EXPECT_NEAR(f.localScale().x, 0.05f, 1e-6f);
        EXPECT_EQ(f.rotation(), Quat::identity());
    }
}

TEST_F(CerealBoxes, EachPieceAppearsInsideTheSpoutAsItIsThen) {
    Object& root = box();
    Transform& b = root.find("Box")->transform();
    b.setPosition({10, 5, -3});
    b.setEulerAngles({0, 90, 30});
    step();
    Transform& spout = root.find("Box/Spout")->transform();
    for (int i = 0; i < 10; ++i) {
        b.translate({0.5f, 0, 0});
        step();
        // The newest piece is the last child of the level. It is checked right after its own step,
        // before the box moves on and takes the spout with it.
        Transform& last = root.transform().child(root.transform().childCount() - 1);
        ASSERT_EQ(last.object().name(), "Flake");
        // In the spout's own space the cube runs from -0.5 to 0.5 on each axis, whatever its
        // position, turn and scale. The bound leaves a little room for rounding.
        Vec3 inside = spout.inverseTransformPoint(last.position());
        for (float c : {inside.x, inside.y, inside.z}) EXPECT_LE(std::abs(c), 0.5001f) << i;
    }
}

// --- Veil ------------------------------------------------------------------------------------------------

class Veils : public Props {
protected:
    Veils() {
        Camera::main()->object().addComponent<FramingCamera>();
        Camera::main()->object().getComponent<FramingCamera>()->setEnabled(false);  // it would move the camera
    }
    // Each value runs from its start to its end as the count goes from 0 to maxCount. The starts
    // and ends differ so that each result can be told apart. The material is set on the template,
    // so the instance has it from its first frame.
    Object& veil(int maxCount = 4) {
        Object& o = makeTemplate(
            "name: Veil\ncomponents: [TrailRendererWithVelocity, LineRenderer, {WeddingVeil: "
            "{maxCount: " +
            std::to_string(maxCount) +
            ", paddingStart: 0, paddingEnd: 2, pitchStart: 10, pitchEnd: 30, trailSpeedStartY: 1, "
            "trailSpeedEndY: 3, trailSpeedStartZ: 2, trailSpeedEndZ: 0, tilingStart: 1, tilingEnd: 5, "
            "oscilationStart: 0, oscilationEnd: 1}}]");
        o.getComponent<LineRenderer>()->setSharedMaterial(0, &plain);
        return instantiate(o);
    }
    static FramingCamera& cam() { return *Camera::main()->getComponent<FramingCamera>(); }
};

// Two of four gives a ratio of 0.5. The camera follows quarter-wave curves: padding 2 * (1 - cos
// 45°) is about 0.59 and pitch 10 + 20 * sin 45° about 24.1. The trail and tiling go in a straight
// line, so they land halfway, at 2, 1 and 3.
TEST_F(Veils, ACountEasesTheCameraAndLerpsTheTrailOverHalfASecond) {
    Object& o = veil();
    auto& v = *o.getComponent<WeddingVeil>();
    step();
    EXPECT_EQ(v.trailVelocity, Vec3(0, 1, 2));
    v.setCount(2);
    // A quarter second in, the padding must lie strictly between its start and its target, which
    // shows a gradual change and not a jump.
    step(15);
    EXPECT_GT(cam().PaddingDown, 0);
    EXPECT_LT(cam().PaddingDown, 2 * (1 - std::cos(0.5f * 1.5707964f)));
    step(30);
    float r = 0.5f;
    EXPECT_NEAR(cam().PaddingDown, 2 * (1 - std::cos(r * 1.5707964f)), 1e-4f);
    EXPECT_NEAR(cam().Pitch, 10 + 20 * std::sin(r * 1.5707964f), 1e-4f);
    EXPECT_NEAR(v.trailVelocity.y, 2, 1e-5f);
    EXPECT_NEAR(v.trailVelocity.z, 1, 1e-5f);
    EXPECT_NEAR(o.getComponent<LineRenderer>()->sharedMaterial(0)->mainTextureScale.x, 3, 1e-5f);
    EXPECT_NEAR(v.oscilation, 0.5f, 1e-5f);
}

TEST_F(Veils, PastTheFullCountTheCameraGoesOnByTheFormulaAndTheRestStopsAtTheEnd) {
    Object& o = veil();
    auto& v = *o.getComponent<WeddingVeil>();
    step();
    for (int i = 0; i < 6; ++i) v.increment();
    EXPECT_EQ(v.count, 6) << "nothing caps the count";
    step(60);
    // Six of four is 1.5. The padding formula then gives about 3.41, past its end value of 2,
    // while the sine is falling again and the pitch is back at about 24.1 after its peak of 30.
    // Tiling and trail speed hold at 5 and 3.
    float r = 1.5f;
    EXPECT_NEAR(cam().PaddingDown, 2 * (1 - std::cos(r * 1.5707964f)), 1e-4f) << "beyond its end value";
    EXPECT_NEAR(cam().Pitch, 10 + 20 * std::sin(r * 1.5707964f), 1e-4f) << "the pitch turns back";
    EXPECT_NEAR(o.getComponent<LineRenderer>()->sharedMaterial(0)->mainTextureScale.x, 5, 1e-5f);
    EXPECT_NEAR(v.trailVelocity.y, 3, 1e-5f);
}

TEST_F(Veils, TheWaveMovesTheTrailAndEndsWithTheVeil) {
    Object& o = veil();
    auto& v = *o.getComponent<WeddingVeil>();
    step();
    v.setCount(4);
    step(60);
    EXPECT_LT(v.trailVelocityOffset, 0);
    auto& trail = *o.getComponent<TrailRendererWithVelocity>();
    // Full count: drift 3 up, waving by up to the whole oscillation below it.
    EXPECT_LT(trail.velocity.y, 2.5f);
    EXPECT_GE(trail.velocity.y, 2 - 1e-4f);
    // The count is taken just before the veil is destroyed, so a drop means that tweens of the
    // veil went with it.
    int before = Tweens::count();
    destroyImmediate(o);
    step();
    EXPECT_LT(Tweens::count(), before);
    // A value no curve is heading for. Any tween still running would overwrite it within the next
    // second, hence the exact comparison.
    cam().PaddingDown = 7;
    step(60);
    EXPECT_EQ(cam().PaddingDown, 7) << "nothing writes to the camera once the veil is gone";
}

// With a maximum of 0 the ratio would be 1 / 0. The count must be refused with one log entry
// before a bad number reaches the camera.
TEST_F(Veils, AVeilWithoutAFullCountLogsInsteadOfDividingByZero) {
    Object& o = veil(0);
    step();
    o.getComponent<WeddingVeil>()->setCount(1);
    step(40);
    EXPECT_EQ(errors(), 1);
    EXPECT_FALSE(std::isnan(cam().PaddingDown));
}

// --- Hoop, glasses, strobe, clothing ---------------------------------------------------------------------

TEST_F(Props, TheHoopTurnsTowardTheBodyByHowFarItMovedAndStaysOffsetFromIt) {
    // The hoop leans 0.1 away from the side the body is on, level with its own height: a body at
    // +z puts it at z -0.1, and one at +x puts it at x -0.1.
    Object& root = spawn(R"(name: Stage
children:
  - {name: Pivot}
  - {name: Body, position: [0, 0, 1]}
  - name: Hoop
    position: [0, 1, 0]
    components: [{HoolaHoop: {pivot: /Pivot, movedObject: /Body, lerpMovementMultiplier: 0.5}}]
)");
    Transform& hoop = root.find("Hoop")->transform();
    Transform& body = root.find("Body")->transform();
    step();
    step();
    EXPECT_EQ(hoop.localRotation(), Quat::identity()) << "a body at rest turns nothing";
    EXPECT_NEAR(Vec3::distance(hoop.localPosition(), {0, 1, -0.1f}), 0, 1e-5f);
    body.setLocalPosition({1, 0, 0});
    step();
    Quat toward = Quat::lookRotation(Vec3(1, 0, 0));
    // The body went from (0, 0, 1) to (1, 0, 0), a distance of about 1.414. Times the multiplier
    // of 0.5 this turns the hoop about 0.71 of the way toward the body in one frame.
    Quat expected = Quat::slerp(Quat::identity(), toward, std::sqrt(2.0f) * 0.5f);
    EXPECT_NEAR(Quat::angle(hoop.localRotation(), expected), 0, 0.01f);
    EXPECT_NEAR(Vec3::distance(hoop.localPosition(), {-0.1f, 1, 0}), 0, 1e-5f);
}

TEST_F(Props, GlassesBlurTheSceneCameraByTheirRatioAndTakeTheBlurOffAgain) {
    Object& glasses = spawn(
        "name: Glasses\nactive: false\ncomponents: [{BlurGlasses: {highBlurAmount: 0.8, "
        "lowBlueAmount: 0.2, initialBlurAmount: 1}}]");
    auto& g = *glasses.getComponent<BlurGlasses>();
    // A ratio given while the glasses are off is dropped. Switching them on applies the initial
    // amount of 1, not the 0.5 this ratio would give.
    g.setBlurRatio(0.5f);
    EXPECT_EQ(Camera::main()->getComponent<CameraBlur>(), nullptr) << "before it is on, nothing";
    glasses.setActive(true);
    auto* blur = Camera::main()->getComponent<CameraBlur>();
    ASSERT_NE(blur, nullptr);
    EXPECT_FLOAT_EQ(blur->amount, 1);
    // The amount runs from 0.2 at ratio 0 to 0.8 at ratio 1, so 0.5 gives 0.2 + 0.5 * 0.6 = 0.5.
    // Ratios of 3 and -1 are held to the ends.
    struct Case {
        float ratio, amount;
    } cases[] = {{0, 0.2f}, {0.5f, 0.5f}, {1, 0.8f}, {3, 0.8f}, {-1, 0.2f}};
    for (const Case& c : cases) {
        g.setBlurRatio(c.ratio);
        EXPECT_NEAR(blur->amount, c.amount, 1e-6f) << c.ratio;
    }
    glasses.setActive(false);
    step();
    // The component is looked up afresh because the one blur points to has been removed. A ratio
    // set after that must pass without an error.
    EXPECT_EQ(Camera::main()->getComponent<CameraBlur>(), nullptr);
    g.setBlurRatio(1);
    EXPECT_EQ(errors(), 0);
}

TEST_F(Props, GlassesWithNoCameraAmongTheRootsSaySoAndUseTheMainCamera) {
    Object& rig = spawn("name: Rig");
    // Under the rig the camera is no longer a root object, so the search among the roots fails and
    // the fallback is used.
    Camera::main()->transform().setParent(&rig.transform());
    spawn("name: Glasses\ncomponents: [BlurGlasses]");
    EXPECT_TRUE(log.contains("Main camera not found on scene, using fall back but fix it!", LogLevel::Error));
    EXPECT_NE(Camera::main()->getComponent<CameraBlur>(), nullptr);
}

TEST_F(Props, TheStrobeSwingsAndChangesColourOnBeatsDrawnOnceAndStopsWithIt) {
    Object& made = makeTemplate(
        "name: Strobe\ncomponents: [MeshRenderer, {PrimitiveMesh: {shape: Cube}}, "
        "{StrobeLightEffect: {light: /:MeshRenderer, fromColor: [1, 0, 0, 1], "
        "toColor: [0, 0, 1, 1], range: 20, speed: 1}}]");
    made.getComponent<MeshRenderer>()->setSharedMaterial(0, &plain);
    Object& o = instantiate(made);
    auto& strobe = *o.getComponent<StrobeLightEffect>();
    auto& cone = *o.getComponent<MeshRenderer>();
    step();
    // At speed 1 each half lasts between 1 and 1.5 seconds. The test reads the drawn lengths back
    // instead of assuming them.
    for (float d : {strobe.firstHalf(), strobe.secondHalf()}) {
        EXPECT_GE(d, 1);
        EXPECT_LE(d, 1.5f);
    }
    // The swing covers 20 degrees to either side, and -20 reads as 340 in Euler angles.
    EXPECT_NEAR(o.transform().localEulerAngles().z, 340, 0.5f);
    EXPECT_GT(cone.sharedMaterial(0)->color.r, 0.95f) << "starts from the first colour";
    // The drawn length is rounded to whole frames, so the check may fall slightly off the turning
    // point. That is why the angle and colour below get some tolerance.
    int frames = int(std::lround(strobe.firstHalf() * 60));
    step(frames);
    EXPECT_NEAR(o.transform().localEulerAngles().z, 20, 1);
    EXPECT_GT(cone.sharedMaterial(0)->color.b, 0.95f);
    int before = Tweens::count();
    destroyImmediate(o);
    step();
    // The swing and the colour change must both end with the object, so at least two tweens go.
    EXPECT_LE(Tweens::count(), before - 2);
}

TEST_F(Props, ExtraClothingIsOnOnlyWhenDressingUpIsForced) {
    // The scarf starts in the opposite state each time, so the component has to act in both cases
    // and cannot pass by leaving things alone.
    for (bool force : {true, false}) {
        Object& o = spawn(std::string("name: Dancer\ncomponents: [{BikiniGirl: {extraClothing: [/Scarf], "
                                      "forceDressUp: ") +
                          (force ? "true" : "false") +
                          "}}]\nchildren: [{name: Scarf, active: " + (force ? "false" : "true") + "}]");
        step();
        EXPECT_EQ(o.find("Scarf")->activeSelf(), force);
    }
    EXPECT_FALSE(BikiniGirl::shouldBeDressedUp());
}

}  // namespace
}  // namespace zel::game
