/*
 * Checks components that make one object trail another, copy its movements or hold a distance to
 * it. Tests spawn a small tree, move the leading object with put, step the world and read the
 * follower back with at. Speeds are given per second and a step is one frame of a sixtieth of a
 * second, so expected positions are frame counts times a per-frame distance. Where starting
 * conditions matter, the follower is spawned inactive and activated by the test.
 */
#include "game/scripting/follow/followers.hpp"

#include "engine/scene/object.hpp"
#include "support/world_test.hpp"

namespace zel::game {
namespace {

class Followers : public zel::testing::WorldTest {
protected:
    Vec3 at(Object& root, const char* path) { return root.find(path)->transform().position(); }
    void put(Object& root, const char* path, Vec3 p) { root.find(path)->transform().setPosition(p); }
};

// At 5 units a second, 119 frames cover 119 / 12 = 9.917 of the 10 units, frame 120 arrives, and
// frame 121 must not overshoot. In the sixth case the ignored y gap of 9 must not count toward the
// 0.5 needed to move. In the last, a cap of 0.05 would allow just 0.5 units in 600 frames, so
// reaching 1 shows that smoothDamp does not obey it.
TEST_F(Followers, SmoothFollowCapsDampsOrJumpsOnTheAxesItFollows) {
    struct Case {
        const char* fields;
        Vec3 target;
        int frames;
        Vec3 expected;
    } cases[] = {
        {"maxDistanceMovedPerSecond: 5", {10, 0, 0}, 1, {10 / 120.0f, 0, 0}},  // 1/12 unit a frame
        {"maxDistanceMovedPerSecond: 5", {10, 0, 0}, 119, {10 - 10 / 120.0f, 0, 0}},
        {"maxDistanceMovedPerSecond: 5", {10, 0, 0}, 121, {10, 0, 0}},
        {"ignoreY: true, smooth: false", {3, 50, 4}, 1, {3, 0, 4}},
        {"distanceRequiredToMove: 0.5, smooth: false", {0.4f, 0, 0}, 10, {0, 0, 0}},
        {"ignoreY: true, distanceRequiredToMove: 0.5, smooth: false", {0.3f, 9, 0}, 10, {0, 0, 0}},
        {"smoothDamp: true, maxDistanceMovedPerSecond: 0.05", {1, 0, 0}, 600, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        Object& o = spawn(std::string(R"(
name: Pair
children:
  - {name: Target}
  - name: Follower
    active: false
    components: [{SmoothFollowTransform: {target: /Target, moveToTargetOnEnable: false, )") +
                          c.fields + "}}]\n");
        // Activation comes while both objects are still at the origin. The target moves
        // afterwards, so the follower has the whole distance ahead of it.
        o.find("Follower")->setActive(true);
        put(o, "Target", c.target);
        step(c.frames);
        Vec3 p = at(o, "Follower");
        EXPECT_TRUE(Vec3::distance(p, c.expected) < 1e-3f) << c.fields << " " << p.x << " " << p.y << " " << p.z;
        destroy(o);
    }
}

TEST_F(Followers, SmoothFollowJumpsOnEnableAndKeepsAnOffsetWhenAsked) {
    Object& o = spawn(R"(
name: Pair
children:
  - {name: Target, position: [5, 0, 0]}
  - name: Jumper
    active: false
    components: [{SmoothFollowTransform: {target: /Target, smooth: false}}]
  - name: Keeper
    active: false
    position: [0, 1, 0]
    components: [{SmoothFollowTransform: {target: /Target, moveToTargetOnEnable: false, maintainOriginalPositionOffset: true, smooth: false}}]
)");
    o.find("Jumper")->setActive(true);
    o.find("Keeper")->setActive(true);
    // No step has run yet: the jump happens during activation itself.
    EXPECT_TRUE(at(o, "Jumper") == Vec3(5, 0, 0));
    put(o, "Target", {7, 0, 0});
    step();
    // Keeper's offset was taken on enabling as (0, 1, 0) - (5, 0, 0) = (-5, 1, 0), and adding it
    // to the target's new place gives (2, 1, 0).
    EXPECT_TRUE(at(o, "Keeper") == Vec3(2, 1, 0));
    EXPECT_TRUE(at(o, "Jumper") == Vec3(7, 0, 0));
}

TEST_F(Followers, EachModeStepsInItsOwnPassAndTheEndOfFrameLoopDiesWithDisabling) {
    Object& o = spawn(R"(
name: Pair
children:
  - {name: Target, position: [100, 0, 0]}
  - name: Follower
    active: false
    components: [{SmoothFollowTransform: {target: /Target, moveToTargetOnEnable: false, maxDistanceMovedPerSecond: 60}}]
)");
    auto* follow = o.find("Follower")->getComponent<SmoothFollowTransform>();
    o.find("Follower")->setActive(true);
    for (auto mode : {SmoothFollowUpdateType::Update, SmoothFollowUpdateType::EndOfFrame,
                      SmoothFollowUpdateType::PostUpdate, SmoothFollowUpdateType::PhysicsUpdate}) {
        // The mode changes while the component is enabled, so the switch itself has to start or
        // end the end-of-frame loop. A loop left over from the previous mode would add a second
        // unit to the next frame.
        follow->setUpdateType(mode);
        float before = at(o, "Follower").x;
        step();
        EXPECT_NEAR(at(o, "Follower").x - before, 1, 1e-4) << int(mode);  // one step of 1 unit a frame
    }
    follow->setUpdateType(SmoothFollowUpdateType::EndOfFrame);
    for (int i = 0; i < 3; ++i) {  // each enabling starts one loop, never another beside it
        follow->setEnabled(false);
        follow->setEnabled(true);
    }
    float before = at(o, "Follower").x;
    step();
    // Loops that survived the toggling would each add their own unit, so a move of exactly 1
    // proves that one is running. The target at 100 is far enough that arrival never shortens a
    // step.
    EXPECT_NEAR(at(o, "Follower").x - before, 1, 1e-4);
    follow->setEnabled(false);
    before = at(o, "Follower").x;
    step(3);
    EXPECT_FLOAT_EQ(at(o, "Follower").x, before);
}

TEST_F(Followers, MovementDeltaCopiesScaledMovesExceptTheDirectionsAFlagBlocks) {
    Object& o = spawn(R"(
name: Pair
children:
  - {name: Led, position: [5, 0, 0]}
  - name: Copier
    components: [{FollowMovementDelta: {followingObject: /Copier, followedObject: /Led, scale: [2, 1, 0.5]}}]
  - name: Blocked
    components: [{FollowMovementDelta: {followingObject: /Blocked, followedObject: /Led, scale: [1, 1, 1], followedMustMoveOutwards: {x: true}}}]
)");
    step();  // the first step only records
    put(o, "Led", {6, 1, 2});
    step();
    // Led moved by (1, 1, 2), and the scale (2, 1, 0.5) turns that into (2, 1, 1). The distance
    // between the two objects plays no part in the result.
    EXPECT_TRUE(at(o, "Copier") == Vec3(2, 1, 1));
    EXPECT_TRUE(at(o, "Blocked") == Vec3(0, 1, 2));  // moving away along x is blocked
    put(o, "Led", {5, 1, 2});
    step();
    EXPECT_TRUE(at(o, "Blocked") == Vec3(-1, 1, 2));  // coming back is not
}

// B starts 3 from A, which satisfies both kinds of rule. It is then put at 1, too near for a
// minimum of 2, or at 8, too far for a maximum of 5. The keeper restores the limit by moving B, by
// moving A to -1 when movedObjectMovesBack is off, or by returning B to its earlier 3 when
// snapping back. The limit set to PhysicsUpdate leaves B at 8.
TEST_F(Followers, DistanceKeepersPutBackTheObjectTheirRulesChoose) {
    struct Case {
        const char* component;
        Vec3 expectedA, expectedB;
    } cases[] = {
        {"KeepMinimumDistanceBetweenObject: {minDistance: 2}", {0, 0, 0}, {2, 0, 0}},
        {"KeepMinimumDistanceBetweenObject: {minDistance: 2, movedObjectMovesBack: false}", {-1, 0, 0}, {1, 0, 0}},
        {"KeepMinimumDistanceBetweenObject: {minDistance: 2, snapBackToPreviousPosition: true}", {0, 0, 0}, {3, 0, 0}},
        {"LimitDistanceBetweenObjects: {maxDistance: 5}", {0, 0, 0}, {5, 0, 0}},
        {"LimitDistanceBetweenObjects: {maxDistance: 5, bMovesToA: true}", {0, 0, 0}, {5, 0, 0}},
        {"LimitDistanceBetweenObjects: {maxDistance: 5, updateType: PhysicsUpdate}", {0, 0, 0}, {8, 0, 0}},
    };
    for (const Case& c : cases) {
        // The component's name decides which violation is staged: limits need B too far away,
        // minimum keepers need it too close.
        bool limit = std::string(c.component).starts_with("Limit");
        Object& o = spawn(std::string("name: Pair\nchildren: [{name: A}, {name: B, position: [3, 0, 0]}]\n"
                                      "components: [{") +
                          c.component + "}]\n");
        // Looking up the shared base type finds either kind of keeper, so the two objects can be
        // assigned in one place.
        auto* keeper = o.getComponent<DistanceKeeper>();
        keeper->objectA = &o.find("A")->transform();
        keeper->objectB = &o.find("B")->transform();
        // Must run while B is still at 3, since this is the position the snap-back case returns
        // to.
        step();
        put(o, "B", limit ? Vec3(8, 0, 0) : Vec3(1, 0, 0));
        step();
        EXPECT_TRUE(at(o, "A") == c.expectedA) << c.component << " " << at(o, "A").x;
        EXPECT_TRUE(at(o, "B") == c.expectedB) << c.component << " " << at(o, "B").x;
        destroy(o);
        step();
    }
}

TEST_F(Followers, SnapBackBeforeAnyRecordedStepPushesOutInsteadOfJumpingToTheOrigin) {
    Object& o = spawn(R"(
name: Pair
position: [10, 0, 0]
children: [{name: A}, {name: B, position: [0.5, 0, 0]}]
components: [{KeepMinimumDistanceBetweenObject: {objectA: /A, objectB: /B, minDistance: 2, snapBackToPreviousPosition: true}}]
)");
    // A and B start 0.5 apart, so the rule is already broken on the first step, when there is no
    // earlier position to return to. B is pushed along the line from A until the gap is 2, from
    // 10.5 to 12.
    step();
    EXPECT_TRUE(at(o, "A") == Vec3(10, 0, 0));
    EXPECT_TRUE(at(o, "B") == Vec3(12, 0, 0));
}

}  // namespace
}  // namespace zel::game
