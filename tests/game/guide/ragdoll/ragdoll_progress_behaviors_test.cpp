/*
 * Checks how ragdoll guide points measure their progress and finish by themselves when a progress
 * behaviour sits on a child of the point. The child is passed to build() as YAML text, the test
 * calls autocomplete() on the point, and the frames stepped afterwards show when it counts as
 * completed and what became of mass, constraints and joint. The collision kind waits and then
 * decides, the path kind finishes within the call, and the vicinity kind glides first. The bone
 * mapper test stands apart and needs no guide point.
 */
#include "game/guide/ragdoll/ragdoll_progress_behaviors.hpp"
#include "engine/physics/joint.hpp"
#include "engine/ragdoll/ragdoll_builder.hpp"
#include "game/flow/progress/geometric_progress.hpp"
#include "game/guide/points/control_point_transformation.hpp"
#include "ragdoll_scene.hpp"

namespace zel::game::testing {
namespace {

TEST_F(RagdollScene, TheCircleShrinksOnlyBelowAQuarter) {
    auto& b = world.createObject("B").addComponent<RagdollGuidePointProgressProviderBehavior>();
    struct Case {
        float progress, scale;
    } cases[] = {{0.1f, 0.79f}, {0, 0.65f}, {0.25f, 1}, {0.8f, 1}};
    for (const Case& c : cases) EXPECT_NEAR(b.getGuidePointSpriteScaleForProgress(c.progress), c.scale, 1e-5f);
}

// build() pastes this directly after "children:", so it has to begin with a line break and keep
// the ten-space indent of the Handle item that follows it. The box is a trigger, so it notices the
// limb without pushing it.
constexpr const char* kTriggerAtLimb = R"(
          - name: Goal
            components:
              - {BoxCollider: {size: [0.5, 0.5, 0.5], isTrigger: true}}
              - CollisionTriggerProgressProvider
              - RagdollCollisionProgressProviderBehavior)";

TEST_F(RagdollScene, TheCollisionKindCompletesOnlyWhenTheLimbIsStillInsideASecondLater) {
    for (bool inside : {true, false}) {
        Object& root = build("", kTriggerAtLimb);
        settle();  // the point, and the goal below it, now stand on the limb
        if (!inside) root.find("Plane/Point/Goal")->transform().setPosition({-3, 1, 0});
        step(2);
        RagdollGuidePoint& p = point(root);
        auto& behaviour = *root.find("Plane/Point/Goal")->getComponent<RagdollCollisionProgressProviderBehavior>();
        ASSERT_EQ(p.progressBehavior.get(), &behaviour);
        // For this kind 0 means that the limb is inside the goal and 1 that it is outside.
        EXPECT_EQ(p.getProgress(), inside ? 0 : 1);
        // The collision kind keeps the circle at full size even at progress 0, where the plain
        // provider gives 0.65.
        EXPECT_EQ(p.getGuidePointSpriteScaleForProgress(0), 1);
        // Read before completion, because success changes the mass.
        float limbMass = p.limb()->mass();
        // The call only starts the wait, hence the false. The limb is judged about sixty steps
        // later: nothing is decided after 50, and the outcome is there after 70. The 0.5 passed in
        // does not shorten this.
        EXPECT_FALSE(p.autocomplete(0.5f));
        EXPECT_TRUE(behaviour.autocompleting);
        step(50);
        EXPECT_FALSE(p.autocompleted);
        step(20);
        EXPECT_FALSE(behaviour.autocompleting);
        EXPECT_EQ(p.autocompleted, inside);
        // Success makes the limb ten times heavier and freezes the handle in x and z, leaving y
        // free. A failed attempt ends the wait but must leave mass and constraints as they were.
        EXPECT_FLOAT_EQ(p.limb()->mass(), inside ? limbMass * 10 : limbMass);
        EXPECT_EQ(p.rb->frozen(RigidbodyConstraints::FreezePositionX), inside);
        EXPECT_EQ(p.rb->frozen(RigidbodyConstraints::FreezePositionZ), inside);
        EXPECT_FALSE(p.rb->frozen(RigidbodyConstraints::FreezePositionY));
        destroy(root);
        step();
    }
    EXPECT_EQ(errors(), 0);
}

TEST_F(RagdollScene, TheCollisionKindWorksBehindAStretchingLimiter) {
    Object& root = build("", kTriggerAtLimb);
    // The point already on the limb, so that the snap moves nothing the limiter has swapped.
    Object& pointObject = *root.find("Plane/Point");
    // Handle at local zero and Point at (1, 1, 0) leave the handle where it was in the world, on
    // the limb, and bring the goal there too.
    handle(root).setLocalPosition(Vec3::zero());
    pointObject.transform().setPosition({1, 1, 0});
    pointObject.addComponent<ControlPointRagdollStretchingLimiter>();
    // Proves that the limiter has put another control point in place of the handle; otherwise this
    // would only repeat the test above.
    ASSERT_NE(point(root).controlPoint.get(), &handle(root));
    settle();
    RagdollGuidePoint& p = point(root);
    p.autocomplete(0.5f);
    step(70);
    EXPECT_TRUE(p.autocompleted);
    EXPECT_FLOAT_EQ(p.limb()->mass(), 10);
    EXPECT_EQ(errors(), 0);
}

TEST_F(RagdollScene, ThePathKindLetsGoOfTheLimbAtOnce) {
    Object& root = build("", R"(
          - name: Track
            components:
              - {PathComponent: {anchors: [[1, 1, 0], [4, 1, 0]]}}
              - {PathProgressProvider: {pathComponent: "/Plane/Point/Track:PathComponent", movedObject: /Plane/Point/Handle, progressionPathDistance: 0.5}}
              - RagdollPathProgressProviderBehavior)");
    settle();
    RagdollGuidePoint& p = point(root);
    EXPECT_NEAR(p.getProgress(), 0, 1e-3f);
    press(screenOf(handle(root).position()));
    // Called in the middle of a touch on purpose: completion must end the touch and drop the joint
    // within the call, with no frame in between.
    p.autocomplete(1);
    EXPECT_TRUE(p.autocompleted);
    EXPECT_FALSE(p.isTouchDown);
    EXPECT_FALSE(p.joint);
    step();
    // The point forgets its joint at once, but the component is looked for on the handle only
    // after a step, which gives its removal a frame.
    EXPECT_EQ(root.find("Plane/Point/Handle")->getComponent<ConfigurableJoint>(), nullptr);
    p.autocomplete(1);  // once only, and the dead joint is never touched
    EXPECT_EQ(errors(), 0);
}

TEST_F(RagdollScene, TheVicinityKindGlidesOntoTheTargetAndOnlyThenCounts) {
    Object& root = build("", R"(
          - name: Near
            components:
              - {VicinityProgressProvider: {target: /Plane/Point/Target, movedObject: /Plane/Point/Handle}}
              - {RagdollVicinityProgressProviderBehavior: {progressEase: OutCubic}}
          - {name: Target, position: [1, 1, 0]})");
    settle();
    // Read after settle(), because the target is a child of Point and moves with it when the point
    // snaps to the limb. Its local (1, 1, 0) then lies near (2, 1, 0), about one unit from the
    // handle.
    Vec3 goal = root.find("Plane/Point/Target")->transform().position();
    RagdollGuidePoint& p = point(root);
    p.autocomplete(0.5f);
    EXPECT_TRUE(p.rb->isKinematic());
    // The glide lasts the half second passed in, or thirty steps. Fifteen steps are halfway and
    // must not count yet; forty are past the end.
    step(15);
    EXPECT_FALSE(p.autocompleted);
    step(25);
    EXPECT_TRUE(p.autocompleted);
    EXPECT_LT(Vec3::distance(handle(root).position(), goal), 1e-3f);
    // All three axes are frozen here, while the collision kind leaves y free.
    EXPECT_EQ(p.rb->constraints(), RigidbodyConstraints::FreezePosition);
    EXPECT_EQ(errors(), 0);
}

// Skull is a sibling of Pelvis in the source but its child in the target, so only a search by name
// through the whole depth can match both.
TEST_F(RagdollScene, TheBoneMapperCopiesNamesAndFindsThemBelowTheTarget) {
    Object& source = spawn("name: Source\nchildren: [{name: Pelvis}, {name: Skull}]");
    Object& target = spawn("name: Target\nchildren: [{name: Pelvis, children: [{name: Skull}]}]");
    auto& from = source.addComponent<BipedRagdollBuilder>();
    from.hips = source.find("Pelvis")->transform();
    from.head = source.find("Skull")->transform();
    auto& to = target.addComponent<BipedRagdollBuilder>();
    // Set so that the last check means something: the source has no root, its name is copied as
    // empty, and applying that clears this reference.
    to.root = target.transform();
    auto& mapper = world.createObject("Mapper").addComponent<RagdollBoneMapper>();
    mapper.sourceRagdoll = &from;
    mapper.targetRagdoll = &to;
    mapper.mapFromIk();
    EXPECT_EQ(mapper.hips, "Pelvis");
    EXPECT_EQ(mapper.head, "Skull");
    EXPECT_EQ(mapper.root, "");
    mapper.applyToIk();
    EXPECT_EQ(to.hips.get(), &target.find("Pelvis")->transform());
    EXPECT_EQ(to.head.get(), &target.find("Pelvis/Skull")->transform());
    EXPECT_FALSE(to.root);  // an empty name finds nothing
}

}  // namespace
}  // namespace zel::game::testing
