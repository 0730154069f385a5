/*
 * Checks the components that move a character to a marker and the watcher that derives movement
 * from an object's changing position. Movers start as soon as their level is spawned, so the tests
 * count frames from there, at 60 a second. Triggers are confirmed on the toy by hand updates,
 * since its animator is disabled. Directions are compared as cosines, which leaves room for turns
 * that are almost finished.
 */
#include "game/scripting/animation/character_movement.hpp"
#include "game/scripting/animation/animation_fixture.hpp"

namespace zel::game {
namespace {

class CharacterMovement : public animation_testing::AnimationKitTest {
protected:
    // Gives the cosine of the angle between the two, provided b has length 1, as only a is
    // normalized. A result above 0.99 means within about 8 degrees.
    static float along(Vec3 a, Vec3 b) { return Vec3::dot(a.normalized(), b); }
};

TEST_F(CharacterMovement, AMoverWalksThereAndSetsIdleAQuarterSecondEarly) {
    Object& o = spawn(std::string("name: Level\nchildren:") + stillToy + R"(
  - name: There
    position: [2, 0, 0]
    components: [{MoveAnimatorCharacterTo: {animator: /Toy/Model:Animator, walk: Wave, idle: Cheer}}]
)");
    Animator& a = animatorOf(o);
    Transform& model = o.find("Toy/Model")->transform();
    auto& mover = *o.find("There")->getComponent<MoveAnimatorCharacterTo>();
    // The first update reads the trigger and begins the fade, and the second completes it; a
    // single one would still report the old state as current.
    a.update(0.3f);  // starts the fade
    a.update(0.3f);
    EXPECT_TRUE(a.currentState().isName("Wave")) << "walk is set at once";
    // The move takes 1 s, so idle is due at 0.75 s, or frame 45. Frame 42 is before it and frame
    // 46 after it, while the position arrives by frame 61. isMoving therefore ends with the idle
    // trigger, not with arrival.
    step(42);  // 0.7 s
    EXPECT_TRUE(mover.isMoving());
    a.update(0.001f);
    EXPECT_FALSE(a.inTransition());
    step(4);
    EXPECT_FALSE(mover.isMoving());
    a.update(0.001f);
    EXPECT_TRUE(a.nextState().isName("Cheer"));
    EXPECT_LT(model.position().x, 1.999f) << "the move itself still runs";
    step(15);
    EXPECT_NEAR(model.position().x, 2, 1e-4);
}

TEST_F(CharacterMovement, EachRotationTypeTurnsInItsOwnTime) {
    struct Case {
        const char* type;
        Vec3 early, late;  // facing after 0.3 s, and once every turn is over
    };
    // The box travels along +x, so facing the movement is right, and the marker is turned by 180
    // degrees, so its facing is back.
    const Vec3 ahead = Vec3::forward(), right = {1, 0, 0}, back = {0, 0, -1};
    const Case cases[] = {
        {"None", ahead, ahead},
        {"RotateAtStart", back, back},
        {"RotateAtEnd", ahead, back},
        {"RotateToMovementAndAtEnd", right, back},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.type);
        Object& o = spawn(fmt::format(R"(
name: Level
children:
  - {{name: Box}}
  - name: There
    position: [5, 0, 0]
    rotation: [0, 180, 0]
    components: [{{MoveTransformCharacterTo: {{movedObject: /Box, rotation: {}}}}}]
)",
                                      k.type));
        Transform& box = o.find("Box")->transform();
        step(18);
        EXPECT_GT(along(box.forward(), k.early), 0.99f);
        step(60 * 2);
        EXPECT_GT(along(box.forward(), k.late), 0.99f);
        EXPECT_NEAR(box.position().x, 5, 1e-4);
        destroyImmediate(o);
    }
    Object& quick = spawn(R"(
name: Level
children:
  - {name: Box}
  - {name: There, position: [1, 0, 0], components: [{MoveTransformCharacterTo: {movedObject: /Box, duration: 0.2}}]}
)");
    // A move of 0.2 s is shorter than the quarter second by which idle comes early, so there is
    // nothing left to wait for after one frame.
    auto& mover = *quick.find("There")->getComponent<MoveTransformCharacterTo>();
    EXPECT_TRUE(mover.isMoving());
    step();
    EXPECT_FALSE(mover.isMoving()) << "a short move arrives in the next frame";
}

TEST_F(CharacterMovement, TheWatcherSetsItsTriggersAsMovementStartsAndStops) {
    Object& o = spawn(std::string("name: Level\nchildren:") + stillToy + R"(
  - name: Watch
    components:
      - OrientAndAnimateAccordingToMovement: {animator: /Toy/Model:Animator, movementAnimationTrigger: Wave, idleAnimationTrigger: Cheer}
)");
    auto& watch = *o.find("Watch")->getComponent<OrientAndAnimateAccordingToMovement>();
    Animator& a = animatorOf(o);
    Transform& model = o.find("Toy/Model")->transform();
    step();
    for (int i = 0; i < 20; ++i) {
        // If height counted, the direction would be nearly straight up and its cosine with +x
        // about 0.04, far from the 0.99 asked below.
        model.setPosition(model.position() + Vec3{0.02f, 0.5f, 0});  // height does not count
        step();
    }
    EXPECT_TRUE(watch.isMoving());
    EXPECT_GT(along(model.forward(), {1, 0, 0}), 0.99f);
    a.update(0.3f);  // starts the fade
    a.update(0.3f);
    EXPECT_TRUE(a.currentState().isName("Wave"));
    // Standing still is not reported at once: 12 frames, 0.2 s, still count as moving, and 16
    // frames, 0.27 s, do not.
    step(12);
    EXPECT_TRUE(watch.isMoving());
    step(4);
    EXPECT_FALSE(watch.isMoving());
    a.update(0.001f);
    EXPECT_TRUE(a.nextState().isName("Cheer"));

    // A slow creep counts once it adds up; nothing else moves it.
    for (int i = 0; i < 3; ++i) {
        model.setPosition(model.position() + Vec3{0.004f, 0, 0});
        step();
    }
    EXPECT_TRUE(watch.isMoving());
}

TEST_F(CharacterMovement, TheWatcherChecksOnlyInFramesOrPhysicsSteps) {
    for (int type : {1, 2, 3}) {
        SCOPED_TRACE(type);
        Object& o = spawn(
            fmt::format("name: Box\ncomponents: [{{OrientAndAnimateAccordingToMovement: {{updateType: {}}}}}]", type));
        step();
        // A jump of a whole unit is far beyond the creep that already counts as movement, so a
        // false result comes from the update type and not from the distance.
        o.transform().setPosition({1, 0, 0});
        step(2);
        EXPECT_EQ(o.getComponent<OrientAndAnimateAccordingToMovement>()->isMoving(), type == 1);
        destroyImmediate(o);
    }
}

}  // namespace
}  // namespace zel::game
