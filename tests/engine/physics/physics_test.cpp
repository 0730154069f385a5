// Bodies, contacts, triggers, the layer matrix, casts, teleports, kinematic
// moves, joints and determinism, each on a tiny scene.

#include "engine/core/layers.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/mesh.hpp"
#include "engine/scene/object.hpp"
#include "support/world_test.hpp"

#include <cmath>
#include <cstring>

namespace zel::testing {
namespace {

/// Counts the contact and trigger callbacks its object receives.
class Hits : public Script {
public:
    // Solid contacts and trigger overlaps are counted apart, so a test can show that an overlap
    // did not arrive as a contact.
    int begins = 0, stays = 0, ends = 0, triggerBegins = 0, triggerStays = 0, triggerEnds = 0;
    // Set by begin and stay but left alone by end, so after a separation it still holds the last
    // touching contact.
    Contact last;
    // Runs for contacts and triggers alike, after the counter has gone up; left empty it is
    // skipped. It lets a test change the scene from inside the callback.
    std::function<void(Hits&)> onBegin;

private:
    void onContactBegin(const Contact& c) override {
        ++begins;
        last = c;
        if (onBegin) onBegin(*this);
    }
    void onContactStay(const Contact& c) override {
        ++stays;
        last = c;
    }
    void onContactEnd(const Contact&) override { ++ends; }
    void onTriggerBegin(Collider&) override {
        ++triggerBegins;
        if (onBegin) onBegin(*this);
    }
    void onTriggerStay(Collider&) override { ++triggerStays; }
    void onTriggerEnd(Collider&) override { ++triggerEnds; }
};

class PhysicsTest : public WorldTest {
protected:
    PhysicsTest() { Types::get<Hits>(); }

    // The slab is 1 thick and centred at -0.5, which puts its top at y = 0, so a unit box at rest
    // has its centre at 0.5.
    Object& floor() {
        return spawn("name: Floor\nposition: [0, -0.5, 0]\ncomponents: [{BoxCollider: {size: [20, 1, 20]}}]");
    }
    // The extra text lands inside the component list right after BoxCollider, so it must bring its
    // own leading comma, as in ", Hits".
    Object& box(Vec3 at, std::string_view extra = "") {
        return spawn(fmt::format("name: Box\nposition: [{}, {}, {}]\ncomponents: [Rigidbody, BoxCollider{}]", at.x,
                                 at.y, at.z, extra));
    }
};

TEST_F(PhysicsTest, ABoxFallsAndRestsOnTheFloorReportingToDisabledComponentsToo) {
    floor();
    Object& b = box({0, 2, 0}, ", {Hits: {enabled: false}}");
    auto* hits = b.getComponent<Hits>();
    // The box starts with its underside 1.5 above the floor. With gravity near 9.8 the fall takes
    // some 0.55 s, or 33 steps of 1/60 s, so 30 steps end just before landing.
    step(30);
    EXPECT_EQ(hits->begins, 0);
    step(90);
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.02f);
    EXPECT_EQ(hits->begins, 1);
    EXPECT_GT(hits->stays, 30);  // resting keeps reporting
    // The normal points from the other collider towards the object receiving the callback, here up
    // from the floor.
    EXPECT_NEAR(hits->last.normal.y, 1, 1e-3);
    EXPECT_EQ(hits->last.collider->object().name(), "Floor");
    int stays = hits->stays;
    step(10);
    // Exactly one stay per step: a body at rest may neither stop reporting nor report twice.
    EXPECT_EQ(hits->stays, stays + 10);
    b.transform().setPosition({0, 5, 0});
    step(2);
    EXPECT_EQ(hits->ends, 1);
}

TEST_F(PhysicsTest, MoreContactsThanThePoolsHoldStillRestAndReport) {
    // Twenty-four by twenty-four boxes a little apart: each rests on the floor alone, a contact of its own.
    spawn("name: Floor\nposition: [0, -0.5, 0]\ncomponents: [{BoxCollider: {size: [80, 1, 80]}}]");
    std::vector<Object*> boxes;
    // Spacing of 1.5 leaves gaps of 0.5 between unit boxes, and the grid from -18 to 16.5 stays
    // inside the 80 wide floor, so the 576 boxes touch nothing but the ground.
    for (int i = 0; i < 24; ++i)
        for (int j = 0; j < 24; ++j) boxes.push_back(&box({float(i) * 1.5f - 18, 1, float(j) * 1.5f - 18}, ", Hits"));
    step(120);
    for (Object* b : boxes) {
        EXPECT_NEAR(b->transform().position().y, 0.5f, 0.02f) << b->transform().position().x;
        EXPECT_EQ(b->getComponent<Hits>()->begins, 1);
        EXPECT_GT(b->getComponent<Hits>()->stays, 30);
    }
    EXPECT_EQ(errors(), 0);
}

TEST_F(PhysicsTest, TriggersMeetOtherTriggersAndCollidersMovedByAParent) {
    Object& zone = spawn("name: Zone\ncomponents: [{SphereCollider: {isTrigger: true}}, Hits]");
    Object& carrier = spawn(R"(
name: Carrier
position: [5, 0, 0]
children:
  - name: Probe
    components: [{BoxCollider: {size: [0.2, 0.2, 0.2], isTrigger: true}}, Hits]
)");
    auto* zoneHits = zone.getComponent<Hits>();
    step(3);
    EXPECT_EQ(zoneHits->triggerBegins, 0);
    // Here just the parent is written. The probe then spans 0.2 to 0.4 on x, well inside the
    // sphere of radius 0.5.
    carrier.transform().setPosition({0.3f, 0, 0});
    step(3);
    EXPECT_EQ(zoneHits->triggerBegins, 1);
    EXPECT_EQ(carrier.child(0).getComponent<Hits>()->triggerBegins, 1);
    EXPECT_GE(zoneHits->triggerStays, 2);
    carrier.transform().setPosition({5, 0, 0});
    step(2);
    EXPECT_EQ(zoneHits->triggerEnds, 1);
    EXPECT_EQ(zoneHits->begins + zoneHits->stays, 0);  // triggers are not contacts
}

TEST_F(PhysicsTest, TheLayerMatrixFiltersContactsAndTriggers) {
    Physics::ignoreLayerCollision(3, 4);
    // Set as 3 and 4, read as 4 and 3: the matrix is symmetric.
    EXPECT_TRUE(Physics::getIgnoreLayerCollision(4, 3));
    Object& f = floor();
    f.setLayer(3);
    Object& b = box({0, 4, 0}, ", Hits");
    b.setLayer(4);
    Object& zone =
        spawn("name: Zone\nlayer: 3\nposition: [0, 2, 0]\ncomponents: [{SphereCollider: {isTrigger: true}}, Hits]");
    // In 1.5 s the box passes both the zone at y = 2 and the floor, so a filter that failed for
    // either would leave a count.
    step(90);
    EXPECT_LT(b.transform().position().y, -1);  // fell through
    EXPECT_EQ(b.getComponent<Hits>()->begins, 0);
    EXPECT_EQ(zone.getComponent<Hits>()->triggerBegins, 0);
    Physics::ignoreLayerCollision(3, 4, false);
    // A teleport keeps the velocity, so it is cleared on the next line; otherwise the box would
    // hit the floor at the speed of its long fall instead of dropping 0.1.
    b.transform().setPosition({0, 0.6f, 0});
    b.getComponent<Rigidbody>()->setVelocity(Vec3::zero());
    step(30);
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.02f);
    EXPECT_EQ(b.getComponent<Hits>()->begins, 1);
}

TEST_F(PhysicsTest, TheNamedLayersMeetByTheirRules) {
    struct Case {
        const char* a;
        const char* b;
        bool meet;
    };
    const Case cases[] = {
        {"Character", "OnlyVisibleToCharacter", true},
        {"Default", "OnlyVisibleToCharacter", false},
        {"OnlyVisibleToCharacter", "OnlyVisibleToCharacter", false},
        {"Character", "Character", true},
        {"InvisibleToEverything", "InvisibleToEverything", false},
        {"InvisibleToEverything", "Character", false},
        {"InvisibleToEverything", "Default", false},
        {"InvisibleToCharacter", "Character", false},
        {"InvisibleToCharacter", "Default", true},
        {"InvisibleToCar", "Character", false},
        {"InvisibleToCar", "Default", true},
        {"BouncyObstacle", "Character", true},
        {"Water", "Default", true},
        {"Obstacle", "Character", true},
    };
    for (const Case& c : cases) {
        int a = Layers::find(c.a), b = Layers::find(c.b);
        // An unknown name has to stop here, before a negative index reaches the matrix.
        ASSERT_GE(a, 0) << c.a;
        ASSERT_GE(b, 0) << c.b;
        EXPECT_EQ(!Physics::getIgnoreLayerCollision(a, b), c.meet) << c.a << " / " << c.b;
        EXPECT_EQ(!Physics::getIgnoreLayerCollision(b, a), c.meet) << c.b << " / " << c.a;
    }
}

TEST_F(PhysicsTest, ALayerChangeAppliesFromTheNextStepToTriggersToo) {
    Object& pickup =
        spawn("name: Pickup\nlayer: OnlyVisibleToCharacter\ncomponents: [{SphereCollider: {isTrigger: true}}, Hits]");
    Object& runner = spawn("name: Runner\ncomponents: [{BoxCollider: {size: [0.2, 0.2, 0.2], isTrigger: true}}, Hits]");
    auto* hits = pickup.getComponent<Hits>();
    step(3);
    EXPECT_EQ(hits->triggerBegins, 0);  // the default layer does not see it
    // Nothing moves: the two already overlap at the origin, so the layer change by itself has to
    // start the overlap in the very next step.
    runner.setLayer(Layers::find("Character"));
    step(1);
    EXPECT_EQ(hits->triggerBegins, 1);
    EXPECT_EQ(runner.getComponent<Hits>()->triggerBegins, 1);
    // Losing the right to meet counts as leaving, so an end arrives although the shapes still
    // overlap.
    runner.setLayer(Layers::find("InvisibleToEverything"));
    step(1);
    EXPECT_EQ(hits->triggerEnds, 1);
    step(3);
    EXPECT_EQ(hits->triggerBegins, 1);
    runner.setLayer(Layers::find("Character"));
    step(1);
    EXPECT_EQ(hits->triggerBegins, 2);
}

TEST_F(PhysicsTest, CollidersCarriedByAMovingParentEnterAndLeaveTriggers) {
    struct Case {
        const char* name;
        const char* components;
    };
    const Case cases[] = {
        {"a kinematic body", "[{Rigidbody: {isKinematic: true, useGravity: false}}, BoxCollider, Hits]"},
        {"a solid collider without a body", "[BoxCollider, Hits]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object& zone = spawn("name: Zone\ncomponents: [{SphereCollider: {isTrigger: true}}, Hits]");
        // Doubled braces are fmt's escape for literal ones; the single pair takes the component
        // list.
        Object& course = spawn(
            fmt::format("name: Course\nposition: [0, 0, 6]\nchildren: [{{name: Rock, components: {}}}]", c.components));
        auto* zoneHits = zone.getComponent<Hits>();
        auto* rockHits = course.child(0).getComponent<Hits>();
        step(2);
        EXPECT_EQ(zoneHits->triggerBegins, 0);
        // The course closes in by 0.1 per step. The box with half size 0.5 and the sphere of
        // radius 0.5 meet near z = 1, about 50 moves from 6; the cap of 60 ends the loop if no
        // begin arrives.
        for (int i = 0; i < 60 && zoneHits->triggerBegins == 0; ++i) {
            course.transform().setPosition(course.transform().position() - Vec3(0, 0, 0.1f));
            step(1);
        }
        EXPECT_EQ(zoneHits->triggerBegins, 1);
        EXPECT_EQ(rockHits->triggerBegins, 1);
        EXPECT_GT(course.transform().position().z, 0.5f);  // met at the edge, not at the middle
        for (int i = 0; i < 120 && zoneHits->triggerEnds == 0; ++i) {
            course.transform().setPosition(course.transform().position() - Vec3(0, 0, 0.1f));
            step(1);
        }
        EXPECT_EQ(zoneHits->triggerEnds, 1);
        EXPECT_EQ(rockHits->triggerEnds, 1);
        EXPECT_LT(course.transform().position().z, -0.5f);
        // The rock's collider is solid, but one trigger in the pair is enough to keep the meeting
        // from being a contact.
        EXPECT_EQ(zoneHits->begins + zoneHits->stays, 0);
        // Both cases use the same place, so the first pair has to be gone before the next is
        // spawned.
        destroy(zone);
        destroy(course);
        step(1);
    }
    EXPECT_EQ(errors(), 0);
}

TEST_F(PhysicsTest, AColliderTellsItsWorldBoxAsItStandsNow) {
    struct Case {
        const char* name;
        const char* yaml;
        Vec3 min, max;
    };
    // For the box, scale 2 doubles the centre offset to 1 and makes the half sizes (1, 2, 1), so
    // around y = 1 + 1 = 2 it reaches from 0 to 4. The sphere takes its largest scale, giving
    // radius 0.5 * 2 = 1 on all three axes. The capsule's height of 2 includes its caps and lies
    // along x after the turn.
    const Case cases[] = {
        {"a scaled box off centre",
         "position: [0, 1, 0]\nscale: 2\ncomponents: [{BoxCollider: {size: [1, 2, 1], center: [0, 0.5, 0]}}]",
         {-1, 0, -1},
         {1, 4, 1}},
        {"a sphere scaled on one axis stays round",
         "scale: [2, 1, 1]\ncomponents: [SphereCollider]",
         {-1, -1, -1},
         {1, 1, 1}},
        {"a capsule lying on its side",
         "rotation: [0, 0, 90]\ncomponents: [{CapsuleCollider: {radius: 0.25, height: 2}}]",
         {-1, -0.25f, -0.25f},
         {1, 0.25f, 0.25f}},
    };
    for (const Case& c : cases) {
        Object& o = spawn(fmt::format("name: Shape\n{}", c.yaml));
        Bounds b = o.getComponent<Collider>()->bounds();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(b.min()[axis], c.min[axis], 1e-4) << c.name << " axis " << axis;
            EXPECT_NEAR(b.max()[axis], c.max[axis], 1e-4) << c.name << " axis " << axis;
        }
        // No step runs between the move and the query, so the bounds must come from the transform
        // rather than from the last simulated pose.
        o.transform().setPosition(o.transform().position() + Vec3(0, 3, 0));
        EXPECT_NEAR(o.getComponent<Collider>()->bounds().max().y, c.max.y + 3, 1e-4) << c.name;
    }
}

TEST_F(PhysicsTest, ACallbackMayDeactivateOrChangeLayers) {
    floor();
    Object& a = box({0, 1, 0}, ", Hits");
    Object& b = box({3, 1, 0}, ", Hits");
    a.getComponent<Hits>()->onBegin = [](Hits& h) { h.object().setActive(false); };
    b.getComponent<Hits>()->onBegin = [](Hits& h) { h.object().setLayer(7); };
    step(60);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_EQ(b.layer(), 7);
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.02f);
    EXPECT_EQ(errors(), 0);
}

TEST_F(PhysicsTest, RayCasts) {
    spawn("name: Wall\nposition: [0, 0, 5]\ncomponents: [{BoxCollider: {size: [4, 4, 1]}}]");
    spawn("name: Far\nlayer: 2\nposition: [0, 0, 50]\ncomponents: [{BoxCollider: {size: [4, 4, 1]}}]");
    spawn("name: Zone\nlayer: 6\nposition: [0, 0, -5]\ncomponents: [{SphereCollider: {isTrigger: true}}]");
    spawn("name: Ball\nposition: [10, 0, 0]\ncomponents: [{SphereCollider: {radius: 1}}]");
    struct Case {
        const char* what;
        Vec3 origin, direction;
        float length;
        LayerMask mask;
        const char* hit;  // nullptr: a miss
        float distance;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Distances run to the surface: the wall at 5 is 1 thick, so its near face is at 4.5, and the
    // far one is at 50 - 0.5 = 49.5. A zero direction is a miss, a trigger can be hit if its layer
    // is in the mask, and a ray starting inside a shape does not report that shape.
    Case cases[] = {
        {"nearest", {0, 0, 0}, {0, 0, 1}, inf, LayerMask::everything(), "Wall", 4.5f},
        {"too short", {0, 0, 0}, {0, 0, 1}, 4, LayerMask::everything(), nullptr, 0},
        {"unlimited past a masked wall", {0, 0, 0}, {0, 0, 1}, inf, LayerMask::of({2}), "Far", 49.5f},
        {"zero direction", {0, 0, 0}, {0, 0, 0}, inf, LayerMask::everything(), nullptr, 0},
        {"trigger on a masked layer", {0, 0, 0}, {0, 0, -1}, inf, LayerMask::of({6}), "Zone", 4.5f},
        {"trigger masked out", {0, 0, 0}, {0, 0, -1}, inf, LayerMask::of({0}), nullptr, 0},
        {"starting inside", {10, 0, 0}, {1, 0, 0}, inf, LayerMask::everything(), nullptr, 0},
        {"from outside the ball", {5, 0, 0}, {1, 0, 0}, inf, LayerMask::everything(), "Ball", 4},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        bool got = Physics::raycast(c.origin, c.direction, hit, c.length, c.mask);
        ASSERT_EQ(got, c.hit != nullptr) << c.what;
        if (!got) continue;
        EXPECT_EQ(hit.collider->object().name(), c.hit) << c.what;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3) << c.what;
        EXPECT_NEAR(Vec3::dot(hit.normal, c.direction.normalized()), -1, 1e-3) << c.what;
        EXPECT_TRUE(hit.point == c.origin + c.direction.normalized() * c.distance) << c.what;
    }
}

TEST_F(PhysicsTest, DisabledAndInactiveCollidersAreNotThere) {
    spawn("name: Off\nposition: [0, 0, 5]\ncomponents: [{BoxCollider: {enabled: false, size: [4, 4, 1]}}]");
    // Placed behind the disabled box, so the second cast proves two things: the one in front is
    // passed through, and the activated one is seen without a step in between.
    Object& hidden = spawn("name: Hidden\nactive: false\nposition: [0, 0, 6]\ncomponents: [BoxCollider]");
    RaycastHit hit;
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
    hidden.setActive(true);
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->object().name(), "Hidden");
}

TEST_F(PhysicsTest, CastsSeeTransformsAsTheyAreNow) {
    Object& wall = spawn("name: Wall\nposition: [0, 0, 5]\ncomponents: [{BoxCollider: {size: [4, 4, 1]}}]");
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
    // Again no step: the near face moves to 8 - 0.5 = 7.5 for the cast that follows.
    wall.transform().setPosition({0, 0, 8});
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3);
    wall.transform().setLocalScale({1, 1, 3});  // scale is baked into the shape
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3);
}

TEST_F(PhysicsTest, WritingABodyOrAnAncestorTeleportsIt) {
    Object& holder = spawn(R"(
name: Holder
children:
  - name: Ball
    components: [{Rigidbody: {useGravity: false}}, SphereCollider]
)");
    Object& ball = holder.child(0);
    auto* rb = ball.getComponent<Rigidbody>();
    rb->setVelocity({1, 0, 0});
    step(60);
    EXPECT_NEAR(ball.transform().position().x, 1, 0.02f);
    // Written to the transform, not the body: the next step must start from here instead of
    // overwriting it with the simulated pose.
    ball.transform().setPosition({0, 3, 0});
    step(1);
    EXPECT_NEAR(ball.transform().position().y, 3, 1e-4);
    holder.transform().setPosition({0, 10, 0});
    step(1);
    EXPECT_NEAR(ball.transform().position().y, 13, 1e-4);
    EXPECT_NEAR(rb->velocity().x, 1, 1e-3);  // a teleport keeps the motion
}

TEST_F(PhysicsTest, NestedBodiesLandWhereTheyAre) {
    Object& outer = spawn(R"(
name: Outer
position: [0, 5, 0]
components: [{Rigidbody: {useGravity: false}}, SphereCollider]
children:
  - name: Inner
    position: [3, 0, 0]
    components: [Rigidbody, {SphereCollider: {radius: 0.2}}]
)");
    // Speed 2 for half a second carries the outer body to z = 1, while the inner one, free to
    // fall, drops about 1.2 from 5 and ends below 4.
    outer.getComponent<Rigidbody>()->setVelocity({0, 0, 2});
    step(30);
    Vec3 inner = outer.child(0).transform().position();
    EXPECT_NEAR(outer.transform().position().z, 1, 0.02f);
    EXPECT_NEAR(inner.z, 0, 1e-3);  // its own body: the parent's motion does not carry it
    EXPECT_LT(inner.y, 4);
}

TEST_F(PhysicsTest, AKinematicMovePullsWhatIsJointedAndTwoMovesAddUp) {
    Object& handle = spawn(R"(
name: Handle
components: [{Rigidbody: {isKinematic: true}}]
children:
  - name: Unused
)");
    Object& weight = spawn(R"(
name: Weight
position: [0, -1, 0]
components:
  - {Rigidbody: {useGravity: false}}
  - SphereCollider
  - ConfigurableJoint: {connectedBody: /, xMotion: Locked, yMotion: Locked, zMotion: Locked}
)");
    auto* joint = weight.getComponent<ConfigurableJoint>();
    joint->setConnectedBody(handle.getComponent<Rigidbody>());
    EXPECT_EQ(joint->connectedBody.get(), handle.getComponent<Rigidbody>());
    step(1);
    auto* rb = handle.getComponent<Rigidbody>();
    rb->movePosition(rb->position() + Vec3{0.05f, 0, 0});
    // The second call builds on position(), so that has to return the pending target and not the
    // last simulated place; otherwise two moves of 0.05 would give 0.05 instead of 0.1.
    rb->movePosition(rb->position() + Vec3{0.05f, 0, 0});
    EXPECT_NEAR(handle.transform().position().x, 0.1f, 1e-6);
    for (int i = 0; i < 60; ++i) {
        // Sixty moves of 1/60 add 1 to the earlier 0.1, hence the 1.1 expected of the weight; one
        // step of lag would be 0.017 off, well outside the tolerance of 0.005.
        rb->movePosition(rb->position() + Vec3{1.0f / 60, 0, 0});
        step(1);
    }
    EXPECT_NEAR(weight.transform().position().x, 1.1f, 0.005f);  // no step behind, and none ahead
    EXPECT_NEAR(weight.transform().position().y, -1, 0.05f);
    EXPECT_NEAR(weight.getComponent<Rigidbody>()->velocity().x, 1, 0.2f);
}

TEST_F(PhysicsTest, AnArmPulledOutOfReachStaysWholeAndLetsGoAtTheGrip) {
    // Held at the shoulder by the world and at the hand by a finger's handle: neither gives, so the arm must not.
    Object& upper = spawn(R"(
name: Upper
position: [0, 1, 0]
components:
  - Rigidbody
  - CapsuleCollider: {center: [0, -0.15, 0], height: 0.3, radius: 0.03}
  - ConfigurableJoint: {xMotion: Locked, yMotion: Locked, zMotion: Locked}
)");
    Object& lower = spawn(R"(
name: Lower
position: [0, 0.7, 0]
components:
  - Rigidbody
  - CapsuleCollider: {center: [0, -0.15, 0], height: 0.3, radius: 0.03}
  - ConfigurableJoint: {xMotion: Locked, yMotion: Locked, zMotion: Locked}
)");
    // The upper arm's joint has no connected body and so holds to the world at y = 1; this call
    // hangs the lower arm from the upper one at 0.7.
    lower.getComponent<ConfigurableJoint>()->setConnectedBody(upper.getComponent<Rigidbody>());
    Object& handle = spawn("name: Handle\nposition: [0, 0.4, 0]\ncomponents: [{Rigidbody: {isKinematic: true}}]");
    auto& grip = handle.addComponent<ConfigurableJoint>();
    grip.xMotion = grip.yMotion = grip.zMotion = JointMotion::Locked;
    // Connected while the handle is at y = 0.4, where the arm ends (1 - 0.3 - 0.3), so the grip
    // starts out closed.
    grip.setConnectedBody(lower.getComponent<Rigidbody>());
    step(2);
    auto* finger = handle.getComponent<Rigidbody>();
    // The arm reaches 0.6 from the shoulder at (0, 1, 0). The first target is about 1.62 away, so
    // the grip must open by about 1; the other two are further still.
    for (Vec3 to : {Vec3{1.5f, 0.4f, 0}, Vec3{-1.5f, 2, 1}, Vec3{0, -2, -1}}) {
        finger->movePosition(to);
        step(1);
        EXPECT_LT(upper.getComponent<Joint>()->gap(), 0.02f);
        EXPECT_LT(lower.getComponent<Joint>()->gap(), 0.02f);
        EXPECT_GT(grip.gap(), 0.5f);  // the hand stays on its arm, out of the finger's reach
    }
    // The starting point is within reach again, and no joint was rebuilt in between, so the grip
    // must close by itself.
    finger->movePosition({0, 0.4f, 0});
    step(60);
    EXPECT_LT(grip.gap(), 0.02f);  // back in reach, it holds again
    EXPECT_LT(lower.getComponent<Joint>()->gap(), 0.02f);
}

TEST_F(PhysicsTest, DestroyingAJointFreesTheLimbAndJointsSurviveBodyChanges) {
    Object& limb = spawn(R"(
name: Limb
position: [0, 3, 0]
components:
  - Rigidbody
  - CapsuleCollider
  - ConfigurableJoint: {xMotion: Locked, yMotion: Locked, zMotion: Locked}
)");
    auto* rb = limb.getComponent<Rigidbody>();
    step(30);
    EXPECT_NEAR(limb.transform().position().y, 3, 0.01f);
    // Changes of mass and kinematic state must leave the joint attached: held by nothing else, the
    // limb would drop out of the 0.01 band within the next 30 steps.
    rb->setMass(5);
    rb->setKinematic(true);
    rb->setKinematic(false);
    step(30);
    EXPECT_NEAR(limb.transform().position().y, 3, 0.01f);
    EXPECT_LT(limb.getComponent<Joint>()->gap(), 0.01f);
    // Removes the component but keeps the object, so the body is left free; half a second of fall
    // is about 1.2, well past the 0.5 asked for.
    destroy(*limb.getComponent<ConfigurableJoint>());
    step(30);
    EXPECT_LT(limb.transform().position().y, 2.5f);
}

TEST_F(PhysicsTest, AngularLimitsTurnOurWay) {
    // Limited to 0..60 degrees about +X: a push one way turns it to the high limit, the other way not at all.
    for (float push : {1.0f, -1.0f}) {
        // A world of its own for each push, so the second bar starts at rest and unturned.
        World w;
        Object& bar = w.createObject("Bar");
        bar.addComponent<Rigidbody>().setUseGravity(false);
        bar.addComponent<BoxCollider>().setSize({0.2f, 0.2f, 1});
        auto& j = bar.addComponent<ConfigurableJoint>();
        j.xMotion = j.yMotion = j.zMotion = JointMotion::Locked;
        j.angularYMotion = j.angularZMotion = JointMotion::Locked;
        j.angularXMotion = JointMotion::Limited;
        j.lowAngularXLimit = 0;
        j.highAngularXLimit = 60;
        // The limits are written as plain fields on a joint already attached, so apply() has to
        // come after the last of them.
        j.apply();
        for (int i = 0; i < 120; ++i) {
            bar.getComponent<Rigidbody>()->addTorque({push * 2, 0, 0});
            w.step();
        }
        // An angle between rotations has no sign, so it can't tell 60 from -60; turned settles the
        // direction. A turn of 60 about +x takes forward (0, 0, 1) to about (0, -0.87, 0.5).
        float angle = Quat::angle(Quat::identity(), bar.transform().rotation());
        Vec3 turned = bar.transform().rotation() * Vec3::forward();
        if (push > 0) {
            EXPECT_NEAR(angle, 60, 3);
            EXPECT_LT(Vec3::distance(Quat::angleAxis(60, Vec3::right()) * Vec3::forward(), turned), 0.05f);
        } else {
            EXPECT_LT(angle, 3);
        }
    }
}

TEST_F(PhysicsTest, TheSameInputsGiveTheSameSimulationBitForBit) {
    // Builds and steps a fresh world on each call and returns two entries per box: its position,
    // then the x, y and z of its rotation. The two runs share no objects, so the second can't
    // inherit state from the first one's scene.
    auto run = [] {
        World w;
        std::vector<Vec3> poses;
        Object& ground = w.createObject("Ground");
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<BoxCollider>().setSize({20, 1, 20});
        std::vector<Object*> boxes;
        for (int i = 0; i < 8; ++i) {
            Object& b = w.createObject("Box");
            // Small offsets and turns give the pile uneven contacts: box 4 starts at (0.3, 5.0,
            // 0). They come from the index alone, so both runs begin alike.
            b.transform().setPosition({0.3f * float(i % 3), 0.6f + 1.1f * float(i), 0.2f * float(i % 2)});
            b.transform().setEulerAngles({float(i) * 7, float(i) * 13, 0});
            b.addComponent<Rigidbody>();
            b.addComponent<BoxCollider>();
            boxes.push_back(&b);
        }
        w.stepFrames(240);
        for (Object* b : boxes) {
            poses.push_back(b->transform().position());
            Quat q = b->transform().rotation();
            poses.push_back({q.x, q.y, q.z});
        }
        return poses;
    };
    std::vector<Vec3> a = run(), b = run();
    ASSERT_EQ(a.size(), b.size());
    // Compares bytes, so even a last-digit difference, or 0 against -0, fails.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(Vec3)), 0);
    EXPECT_GT(a[0].y, 0.3f);  // the pile stood on the ground rather than falling away
}

TEST_F(PhysicsTest, ForceModesAndFreezes) {
    struct Case {
        ForceMode mode;
        Vec3 push;
        RigidbodyConstraints freeze;
        Vec3 velocity;  // after one step, for a body of 2 kg
    };
    // With 2 kg and a step of 1/60 s, a force of 120 gives 120 / 2 / 60 = 1, an acceleration of 60
    // gives 60 / 60 = 1 whatever the mass, an impulse of 2 gives 2 / 2 = 1, and a velocity change
    // is taken as it is. In the last case the frozen x drops its share while z keeps 4 / 2 = 2.
    const Case cases[] = {
        {ForceMode::Force, {120, 0, 0}, RigidbodyConstraints::None, {1, 0, 0}},
        {ForceMode::Acceleration, {60, 0, 0}, RigidbodyConstraints::None, {1, 0, 0}},
        {ForceMode::Impulse, {2, 0, 0}, RigidbodyConstraints::None, {1, 0, 0}},
        {ForceMode::VelocityChange, {2, 0, 0}, RigidbodyConstraints::None, {2, 0, 0}},
        {ForceMode::Impulse, {2, 0, 4}, RigidbodyConstraints::FreezePositionX, {0, 0, 2}},
    };
    for (const Case& c : cases) {
        Object& o = spawn("name: Puck\ncomponents: [{Rigidbody: {mass: 2, useGravity: false}}, SphereCollider]");
        auto* rb = o.getComponent<Rigidbody>();
        rb->setConstraints(c.freeze);
        rb->addForce(c.push, c.mode);
        step();
        EXPECT_LT(Vec3::distance(rb->velocity(), c.velocity), 1e-3f) << int(c.mode);
        destroy(o);
        step();
    }
    Object& o =
        spawn("name: Bar\ncomponents: [{Rigidbody: {useGravity: false}}, {BoxCollider: {size: [2, 0.2, 0.2]}}]");
    auto* rb = o.getComponent<Rigidbody>();
    // A push along z at x = 1, one unit from the centre, moves the bar and also turns it about y.
    rb->addForceAtPosition({0, 0, 1}, {1, 0, 0}, ForceMode::Impulse);
    step();
    EXPECT_NEAR(rb->velocity().z, 1, 1e-3);
    EXPECT_GT(std::fabs(rb->angularVelocity().y), 0.5f);  // pushed off centre, it turns
    rb->setConstraints(RigidbodyConstraints::FreezeRotation);
    step();
    // Freezing rotation must remove the spin the body already has, exactly to zero, and not just
    // block new torque.
    EXPECT_EQ(rb->angularVelocity(), Vec3::zero());
}

TEST_F(PhysicsTest, MeshCollidersAreSolidAndHingesTurnByTheirMotor) {
    auto quad = std::make_unique<Mesh>();
    quad->positions = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}};
    // Two triangles sharing the diagonal from 0 to 2, both wound so that the cross product of
    // their edges points up, towards the box and the ray.
    quad->submeshes = {{0, 1, 2, 0, 2, 3}};
    Object& ground = world.createObject("Ground");
    ground.addComponent<MeshCollider>().setMesh(quad.get());
    Object& b = box({0, 1, 0});
    step(90);
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.02f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({2, 3, 2}, Vec3::down(), hit));
    EXPECT_EQ(hit.collider->object().name(), "Ground");
    EXPECT_NEAR(hit.distance, 3, 1e-3);

    Object& wheel = spawn(R"(
name: Wheel
position: [0, 5, 0]
components:
  - {Rigidbody: {useGravity: false}}
  - {CapsuleCollider: {direction: 0}}
  - HingeJoint: {axis: [1, 0, 0], useMotor: true, motorTargetVelocity: 90, motorForce: 100}
)");
    step(60);
    // The motor speed is in degrees per second and angularVelocity in radians: 90 becomes pi / 2,
    // about 1.57.
    EXPECT_NEAR(wheel.getComponent<Rigidbody>()->angularVelocity().x, 3.14159f / 2, 0.05f);
    EXPECT_NEAR(wheel.getComponent<Rigidbody>()->angularVelocity().y, 0, 1e-3);
    EXPECT_NEAR(wheel.transform().position().y, 5, 1e-3);
}

TEST_F(PhysicsTest, ADriveNeverPullsHarderThanItsMaximumForce) {
    // A 1 kg weight hangs from a stiff vertical spring: uncapped it barely sags; capped below its weight it falls.
    struct Case {
        float maximumForce;
        float lowest, highest;
    };
    // Gravity pulls the weight with about 9.8 N. A spring of 1000 balances that at a sag of about
    // 0.01; a cap of 2 N leaves about 7.8 N over, which means a drop of nearly 4 in the 60 steps.
    for (const Case& c : {Case{3.4e38f, -0.05f, 0.01f}, Case{2, -100, -0.5f}}) {
        World w;
        Object& weight = w.createObject("Weight");
        weight.transform().setPosition({0, 3, 0});
        weight.addComponent<Rigidbody>();
        weight.addComponent<SphereCollider>();
        auto& j = weight.addComponent<ConfigurableJoint>();
        j.xMotion = j.zMotion = JointMotion::Locked;
        j.angularXMotion = j.angularYMotion = j.angularZMotion = JointMotion::Locked;
        j.yDrive = {.positionSpring = 1000, .positionDamper = 50, .maximumForce = c.maximumForce};
        w.stepFrames(60);
        float drop = weight.transform().position().y - 3;
        EXPECT_GT(drop, c.lowest) << c.maximumForce;
        EXPECT_LT(drop, c.highest) << c.maximumForce;
    }
}

TEST_F(PhysicsTest, TheSimulationCountsWhatIsInItAndForgetsWhatWasDestroyed) {
    Object& ground = floor();
    Object& wheel = spawn(R"(
name: Wheel
position: [0, 5, 0]
components:
  - {Rigidbody: {useGravity: false}}
  - {CapsuleCollider: {direction: 0}}
  - HingeJoint: {axis: [1, 0, 0]}
)");
    step(2);
    auto& physics = PhysicsSystem::of(world);
    // The floor has a collider and no Rigidbody, yet it counts as a body here.
    EXPECT_EQ(physics.bodyCount(), 2);
    EXPECT_EQ(physics.jointCount(), 1);
    destroy(wheel);
    step(2);
    EXPECT_EQ(physics.bodyCount(), 1);
    // Destroying the wheel must take its joint along with its body.
    EXPECT_EQ(physics.jointCount(), 0);
    destroy(ground);
    step(2);
    EXPECT_EQ(physics.bodyCount(), 0);
}

}  // namespace
}  // namespace zel::testing
