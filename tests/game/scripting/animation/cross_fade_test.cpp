/*
 * Checks components that hold an animator between two states, place an object between two markers,
 * or fade into a set moment of a clip. The level gives the Fade object a pair of child markers,
 * FromOrientation and ToOrientation, and setTime chooses the point between the two ends, from 0 to
 * 1. The toy's animator is enabled here, so a pose that stays put across frames is held by the
 * component.
 */
#include "game/scripting/animation/cross_fade.hpp"
#include "game/scripting/animation/animation_fixture.hpp"

namespace zel::game {
namespace {

class CrossFade : public animation_testing::AnimationKitTest {
protected:
    // The markers differ by 2 units in x and by 90 degrees of yaw, which makes the halfway values
    // x = 1 and 45 degrees easy to tell from either end.
    Object& level(const std::string& fields, const char* type = "CrossFadeAnimation") {
        return spawn(fmt::format(R"(
name: Level
children:
  - {{use: figures/toy, name: Toy}}
  - {{name: Box}}
  - name: Fade
    components: [{{{}: {{{}}}}}]
    children:
      - {{name: FromOrientation, position: [0, 1, 0]}}
      - {{name: ToOrientation, position: [2, 1, 0], rotation: [0, 90, 0]}}
)",
                                 type, fields));
    }
    CrossFadeAnimation& fade(Object& o) { return *o.find("Fade")->getComponent<CrossFadeAnimation>(); }
};

TEST_F(CrossFade, AMixOfTwoStatesHeldStill) {
    Object& o = level("animator: /Toy/Model:Animator, from: Idle, to: Wave, fromNormalizedTime: 0.25");
    Animator& a = animatorOf(o);
    fade(o).setTime(0.5f);
    // Ten frames pass with an enabled animator, so the unchanged 0.25 and 0.5 below show that the
    // mix is held at speed 0.
    step(10);
    // The hashes are of full paths, with the layer's name in front, and so compare with
    // fullPathHash.
    EXPECT_EQ(fade(o).fromStateHash(), Animator::stringToHash("Base Layer.Idle"));
    EXPECT_EQ(fade(o).toStateHash(), Animator::stringToHash("Base Layer.Wave"));
    EXPECT_EQ(a.currentState().fullPathHash, fade(o).fromStateHash());
    EXPECT_FLOAT_EQ(a.currentState().normalizedTime, 0.25f);
    EXPECT_TRUE(a.nextState().isName("Wave"));
    EXPECT_FLOAT_EQ(a.transitionProgress(), 0.5f);
    EXPECT_EQ(a.speed, 0);
}

TEST_F(CrossFade, TheTargetStartsWhereItIsToldOrFadesThere) {
    struct Case {
        bool fadeTargetTime;
        float time, expected;
    };
    // Without fading, the target sits at 0.8 even at time 0. With fading, its moment is 0.8 x
    // time, so time 0.5 gives 0.4.
    for (Case k : {Case{false, 0, 0.8f}, Case{true, 0, 0}, Case{true, 0.5f, 0.4f}, Case{true, 1, 0.8f}}) {
        SCOPED_TRACE(k.time);
        Object& o =
            level(fmt::format("animator: /Toy/Model:Animator, from: Idle, to: Stretch, toNormalizedTime: 0.8, "
                              "fadeTargetTime: {}",
                              k.fadeTargetTime));
        fade(o).setTime(k.time);
        EXPECT_NEAR(animatorOf(o).nextState().normalizedTime, k.expected, 1e-5) << k.fadeTargetTime;
        destroyImmediate(o);
    }
}

// Fluid mode needs a first clip to keep playing. When its name is not found, a warning is logged
// and the component clears its own flag as the level is spawned.
TEST_F(CrossFade, AMissingFirstClipTurnsFluidModeOff) {
    Object& o = level("animator: /Toy/Model:Animator, from: Nope, to: Wave, fluid: true");
    EXPECT_FALSE(fade(o).fluid);
    EXPECT_TRUE(log.contains("Nope", LogLevel::Warning));
}

TEST_F(CrossFade, InFluidModeTheFirstClipKeepsPlaying) {
    Object& o = level("animator: /Toy/Model:Animator, to: Wave, fluid: true, time: 0.5");
    Animator& a = animatorOf(o);
    // The template leaves from out, so the component fills it in itself.
    EXPECT_EQ(fade(o).from, "Idle") << "the clip playing when enabled";
    step(30);
    EXPECT_NEAR(fade(o).fromNormalizedTime, 0.25f, 0.02f);  // half a second into a 2 s clip
    EXPECT_NEAR(a.currentState().normalizedTime, fade(o).fromNormalizedTime, 0.01f);
    // Only the first clip's moment moves on; the share of the mix stays at the given time of 0.5.
    EXPECT_FLOAT_EQ(a.transitionProgress(), 0.5f);
}

TEST_F(CrossFade, ObjectsBlendBetweenTheMarkers) {
    struct Case {
        const char* type;
        const char* fields;
    };
    const Case cases[] = {
        {"CrossFadeAnimation", "animator: /Toy/Model:Animator, from: Idle, to: Wave, transformToOrient: /Box"},
        {"CrossFadeAnimation",
         "animator: /Toy/Model:Animator, from: Idle, to: Wave, transformToOrient: /Box, orientLocalSpace: false"},
        {"CrossFadeOrientation", "transformToOrient: /Box"},
        {"CrossFadeOrientation", "transformToOrient: /Box, orientLocalSpace: false"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.fields);
        Object& o = level(k.fields, k.type);
        // Fade is moved after spawning and carries its markers along, so their world positions
        // have z = 5 while their local ones keep z = 0.
        o.find("Fade")->transform().setPosition({0, 0, 5});  // the world blend sees this; the local one does not
        // The word false occurs in the fields only as the value of orientLocalSpace, so its
        // absence means the local blend.
        bool local = std::string(k.fields).find("false") == std::string::npos;
        Transform& box = o.find("Box")->transform();
        Component& c = *o.find("Fade")->getComponent<Script>();
        // The two component types are tried in turn, and the cast that does not fit gives null, so
        // exactly one setTime runs for a case.
        auto set = [&](float t) {
            if (auto* f = dynamic_cast<CrossFadeAnimation*>(&c)) f->setTime(t);
            if (auto* f = dynamic_cast<CrossFadeOrientation*>(&c)) f->setTime(t);
        };
        set(0.5f);
        Vec3 expected = local ? Vec3{1, 1, 0} : Vec3{1, 1, 5};
        EXPECT_LT(Vec3::distance(box.position(), expected), 1e-4);
        EXPECT_NEAR(box.eulerAngles().y, 45, 0.01f);
        set(1.5f);
        // A time of 1.5 is cut to 1, which puts the box on the second marker instead of beyond it
        // at x = 3.
        EXPECT_LT(Vec3::distance(box.position(), local ? Vec3{2, 1, 0} : Vec3{2, 1, 5}), 1e-4) << "clamped";
        destroyImmediate(o);
    }
}

TEST_F(CrossFade, FadingIntoAMomentOfAnotherClip) {
    Object& o = spawn(R"(
name: Level
children:
  - {use: figures/toy, name: Toy}
  - {name: Into, components: [{FadeIntoAnimationTime: {animator: /Toy/Model:Animator, animationName: Stretch, normalizedTime: 0.5, duration: 0.5}}]}
)");
    Animator& a = animatorOf(o);
    auto& into = *o.find("Into")->getComponent<FadeIntoAnimationTime>();
    // An assertion that ends the test, since child(0) below needs the child the component creates
    // for itself.
    ASSERT_EQ(o.find("Into")->transform().childCount(), 1u);
    Object& child = o.find("Into")->transform().child(0).object();
    EXPECT_TRUE(child.activeSelf());
    // 15 of the 30 frames of the fade give a progress of 0.5, and 32 frames in all take it past
    // its end.
    step(15);
    EXPECT_TRUE(a.nextState().isName("Stretch"));
    EXPECT_NEAR(a.transitionProgress(), 0.5f, 0.1f);
    step(17);
    // When the fade is over the child is switched off rather than destroyed, so the reference
    // taken above is still good, and the component disables itself.
    EXPECT_FALSE(child.activeSelf());
    EXPECT_FALSE(into.enabled());
    EXPECT_TRUE(a.currentState().isName("Stretch"));
    EXPECT_FLOAT_EQ(a.currentState().normalizedTime, 0.5f);
    EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace zel::game
