/*
 * Checks when the trigger components call their listeners. Each test spawns a small tree from YAML
 * whose listeners point at a Tally component, where hit raises a count and take appends a bool to
 * a list, so two kinds of calls can be told apart in one scene. The tests then drive the triggers
 * by activating objects, moving them, stepping the world or calling a trigger directly, and
 * compare the running totals. Those totals are not reset within a test, so every expected number
 * includes the earlier calls.
 */
#include "engine/physics/rigidbody.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/scripting/actions/object_state_actions.hpp"
#include "game/scripting/events/event_triggers.hpp"
#include "game/scripting/events/sensor_triggers.hpp"
#include "game/scripting/events/watch_triggers.hpp"
#include "game/scripting/kit/kit_fixture.hpp"
#include "platform/local/local_services.hpp"

namespace zel::game {
namespace {

class Events : public kit_testing::KitTest {};

TEST_F(Events, LifeTriggersFireWhenTheirHookSays) {
    Object& o = spawn(R"(
name: Root
children:
  - {name: Tally, components: [Tally]}
  - name: Life
    active: false
    components:
      - TriggerEvent: {disableThisRightAway: true, listener: [{target: /Tally:Tally, call: hit}]}
      - TriggerEventOnDisable: {listeners: [{target: /Tally:Tally, call: hit}]}
      - TriggerEventOnCrossLine: {listeners: [{target: /Tally:Tally, call: hit}]}
      - TriggerEventOnDestroy: {listeners: [{target: /Tally:Tally, call: hit}]}
)");
    // Life is spawned inactive, so its triggers stay quiet until the test activates it and the
    // tally starts from zero.
    Object& life = *o.find("Life");
    life.setActive(true);
    EXPECT_EQ(tally(o).count, 1);
    EXPECT_FALSE(life.getComponent<TriggerEvent>()->enabled());
    life.getComponent<TriggerEvent>()->triggerEvent();  // no self-disabling needed to fire again
    EXPECT_EQ(tally(o).count, 2);
    // Deactivating the object adds two hits, 2 to 4, because TriggerEventOnCrossLine answers to it
    // as well as TriggerEventOnDisable.
    life.setActive(false);
    EXPECT_EQ(tally(o).count, 4);  // both disable triggers
    // The object is already inactive here, so the disable triggers do not fire a second time and
    // destruction adds a single hit.
    destroy(life);
    step();
    EXPECT_EQ(tally(o).count, 5);
}

TEST_F(Events, CountsAndFailStreaksFireAtTheirThreshold) {
    Object& o = spawn(R"(
name: Root
components: [GameManager]
children:
  - {name: Tally, components: [Tally]}
  - {name: Counter, components: [{TriggerEventOnCount: {count: 2, listeners: [{target: /Tally:Tally, call: hit}]}}]}
  - {name: Never, components: [{TriggerEventOnCount: {listeners: [{target: /Tally:Tally, call: hit}]}}]}
  - name: Streak
    active: false
    components: [{TriggerEventOnLevelFailCount: {numberOfLevelFailsInARow: 2, listeners: [{target: /Tally:Tally, call: hit}]}}]
)");
    // Both counters share one tally. Four increments carry Counter past its count of 2 but give
    // one hit in total, and Never, left at its default count, adds nothing.
    for (auto* name : {"Counter", "Never"})
        for (int i = 0; i < 4; ++i) o.find(name)->getComponent<TriggerEventOnCount>()->increment();
    EXPECT_EQ(tally(o).count, 1);
    GameManager::Instance->numberOfLevelFailsInARow = 1;
    o.find("Streak")->setActive(true);
    EXPECT_EQ(tally(o).count, 1);
    // The streak is compared when the trigger's object is activated, so it has to go off and on
    // again for the raised number to be seen.
    o.find("Streak")->setActive(false);
    GameManager::Instance->numberOfLevelFailsInARow = 2;
    o.find("Streak")->setActive(true);
    EXPECT_EQ(tally(o).count, 2);
}

TEST_F(Events, WatchersFireOnceWhenTheirConditionFirstHolds) {
    Object& o = spawn(R"(
name: Root
children:
  - {name: Tally, components: [Tally]}
  - {name: A, position: [0, 0, 0]}
  - {name: B, position: [3, 0, 0.5]}
  - {name: Lamp, components: [EmptyComponent]}
  - name: Watch
    components:
      - TriggerEventWhenDistanceClose: {objA: /A, objB: /B, distance: 1, ignoreX: true, listeners: [{target: /Tally:Tally, call: hit}]}
      - TriggerEventOnDistanceExceeded: {objA: /A, objB: /B, distance: 4, fireOnlyOnce: false, listeners: [{target: /Tally:Tally, call: take, with: true}]}
      - TriggerEventWhenAllComponentsDisabled: {components: [/Lamp:EmptyComponent], listeners: [{target: /Tally:Tally, call: take, with: false}]}
      - TriggerEventWhenObjectsActive: {listeners: [{target: /Tally:Tally, call: take, with: false}]}
)");
    // With x ignored the gap is 0.5, inside the limit of 1. The exceeding watcher measures the
    // full distance, about 3.04, which is below its 4 and adds no value yet.
    step();
    EXPECT_EQ(tally(o).count, 1);           // x ignored: 0.5 apart
    EXPECT_EQ(tally(o).values.size(), 1u);  // the empty object list, on the first frame
    o.find("B")->transform().setPosition(Vec3(5, 0, 0));
    // The gap is now 5. With fireOnlyOnce off the watcher fires in both frames, taking the list
    // from 1 to 3.
    step(2);
    EXPECT_EQ(tally(o).values.size(), 3u);  // exceeded in both frames
    EXPECT_FLOAT_EQ(o.find("Watch")->getComponent<TriggerEventOnDistanceExceeded>()->lastDistance, 5);
    o.find("Lamp")->getComponent<EmptyComponent>()->setEnabled(false);
    o.find("B")->transform().setPosition(Vec3(0, 0, 0));
    // Three frames with the lamp disabled add one value, 3 to 4. B is back beside A, so the
    // exceeding watcher is silent, and the close watcher has already had its one shot.
    step(3);
    EXPECT_EQ(tally(o).values.size(), 4u);
    o.find("Watch")->getComponent<TriggerEventWhenDistanceClose>()->pickUp();
    EXPECT_EQ(tally(o).count, 1);
}

TEST_F(Events, TheContactSensorCountsOnlyWhileEnabledAndKeepsItsCooldown) {
    // The ball overlaps the pad from the start and is kinematic, so it stays there for the whole
    // test. The listener key is spelled listenres in this component and must match the field it
    // declares.
    Object& o = spawn(R"(
name: Root
children:
  - {name: Tally, components: [Tally]}
  - name: Pad
    components:
      - {BoxCollider: {isTrigger: true, size: [2, 2, 2]}}
      - TriggerEventOnCollision: {enabled: false, triggerOnStay: true, cooldownBetweenFiring: 1, listenres: [{target: /Tally:Tally, call: hit}]}
  - name: Ball
    position: [0, 0, 0]
    components: [{Rigidbody: {isKinematic: true}}, SphereCollider]
)");
    auto* sensor = o.find("Pad")->getComponent<TriggerEventOnCollision>();
    step(10);
    EXPECT_EQ(sensor->fireCount, 0);
    sensor->setEnabled(true);
    step(10);
    EXPECT_EQ(tally(o).count, 1);  // enter once, then stays within the cooldown
    // By now 65 frames have passed since enabling, just over the one second cooldown at 60 frames
    // a second. That leaves room for a second firing but not a third.
    step(55);
    EXPECT_EQ(tally(o).count, 2);
    EXPECT_EQ(sensor->fireCount, 2);
}

TEST_F(Events, TheBlockedLineReportsEveryStepAndFiresOnlyWhileItsConditionHolds) {
    Object& o = spawn(R"(
name: Root
children:
  - {name: Tally, components: [Tally]}
  - {name: From, position: [-3, 0, 0]}
  - {name: To, position: [3, 0, 0]}
  - {name: Wall, active: false, components: [{BoxCollider: {size: [1, 4, 4]}}]}
  - name: Line
    components:
      - TriggerEventOnRaycastCollisionBetweenTwoPoints:
          from: /From
          to: /To
          listeners: [{target: /Tally:Tally, call: hit}]
          valueListeners: [{target: /Tally:Tally, call: take}]
)");
    step(2);
    EXPECT_EQ(tally(o).count, 0);
    // Value listeners hear the result on every step, blocked or not, while plain listeners are
    // called on the steps where the condition holds.
    EXPECT_EQ(tally(o).values, (std::vector<bool>{false, false}));
    o.find("Wall")->setActive(true);
    step(2);
    EXPECT_EQ(tally(o).count, 2);
    EXPECT_EQ(tally(o).values.back(), true);
    auto* line = o.find("Line")->getComponent<TriggerEventOnRaycastCollisionBetweenTwoPoints>();
    EXPECT_TRUE(line->hit.collider);
    // Reversing turns the condition round. The wall still blocks the line, yet the reported value
    // becomes false and the count stays at 2.
    line->reverse = true;
    step();
    EXPECT_EQ(tally(o).count, 2);
    EXPECT_EQ(tally(o).values.back(), false);
}

TEST_F(Events, TheRewardedTriggerFiresItsHandlersFromTheAd) {
    // The publisher has to be running before the trigger asks for an ad, or the later showing
    // would have nothing loaded.
    platform::Platform::of(world).publisher().initialize();
    Object& o = spawn(R"(
name: Root
components: [FeatureFlags, TavrolinAdManager]
children:
  - {name: Tally, components: [Tally]}
  - name: Rv
    active: false
    components: [{TriggerEventOnRv: {adPlacement: SkipLevel, successHandler: [{target: /Tally:Tally, call: hit}], closedHandler: [{target: /Tally:Tally, call: take, with: true}]}}]
)");
    o.find("Rv")->setActive(true);  // nothing loaded yet: only the closing
    EXPECT_EQ(tally(o).count, 0);
    EXPECT_EQ(tally(o).values.size(), 1u);
    // Seven seconds of frames give the ad time to load. The next three let it play to its end,
    // after which the success and the closed handler have each been called once more.
    step(7 * 60);
    o.find("Rv")->getComponent<TriggerEventOnRv>()->showRv();
    step(3 * 60);
    EXPECT_EQ(tally(o).count, 1);
    EXPECT_EQ(tally(o).values.size(), 2u);
}

}  // namespace
}  // namespace zel::game
