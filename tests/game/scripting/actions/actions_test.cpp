/*
 * Checks the small template components that switch objects and components on or off: at once, on a
 * condition, after a wait or by following a leader. Each test spawns a little tree, sets off its
 * components and looks at the enabled and active flags of the children. Many of the components
 * start disabled or under an inactive object, so that nothing acts until the test turns them on.
 * The waits are counted in frames at sixty to the second, so the number of steps is part of what
 * is checked.
 */
#include "game/guide/touch/input_manager.hpp"
#include "game/scripting/actions/conditional_actions.hpp"
#include "game/scripting/actions/object_state_actions.hpp"
#include "game/scripting/actions/timed_actions.hpp"
#include "game/scripting/kit/kit_fixture.hpp"

namespace zel::game {
namespace {

class Actions : public kit_testing::KitTest {
protected:
    // Both helpers read the flag of the thing itself, whatever its parents are. The path must
    // exist in the tree, since the result of the search is used unchecked.
    bool on(Object& root, const char* path) { return root.find(path)->getComponent<EmptyComponent>()->enabled(); }
    bool active(Object& root, const char* path) { return root.find(path)->activeSelf(); }
};

TEST_F(Actions, SwitchesActWhenEnabledAndSelfDisableOnlyWhenAsked) {
    Object& o = spawn(R"(
name: Root
components:
  - {DisableComponent: {enabled: false, component: /A:EmptyComponent, additionalComponents: [/B:EmptyComponent]}}
  - {DisableComponent: {enabled: false, component: /C:EmptyComponent, reenableComponentsWhenDisabled: true, disableThisWhenFinished: true}}
  - {EnableSceneObject: {enabled: false, obj: /X, additionalObjects: [/Y], autoDistableThisComponentRightAfterBecomingEnabled: true}}
  - {DisableSceneObject: {enabled: false, additionalObjects: [/Z]}}
  - {EnableSceneObject: {enabled: false, additionalObjects: [/W]}}
children:
  - {name: A, components: [EmptyComponent]}
  - {name: B, components: [EmptyComponent]}
  - {name: C, components: [EmptyComponent]}
  - {name: X, active: false}
  - {name: Y, active: false}
  - {name: Z}
  - {name: W, active: false}
)");
    // Turning the components on one by one, in template order, sets off their work here and not at
    // the spawn.
    for (size_t i = 0; i < o.componentCount(); ++i) o.component(i).setEnabled(true);
    EXPECT_FALSE(on(o, "A"));
    EXPECT_FALSE(on(o, "B"));
    EXPECT_TRUE(on(o, "C"));  // disabled, then enabled again by its own self-disabling
    EXPECT_TRUE(active(o, "X") && active(o, "Y"));
    // Only this one was told to switch itself off. The first disabler was not, so it stays enabled
    // after its work.
    EXPECT_FALSE(o.getComponent<EnableSceneObject>()->enabled());
    EXPECT_TRUE(o.getComponent<DisableComponent>()->enabled());
    EXPECT_FALSE(active(o, "Z"));  // a missing primary is skipped when deactivating
    EXPECT_FALSE(active(o, "W"));  // and a template fault when activating
    // The single error comes from the activating switch without a primary object. It stops there,
    // so its additional object W stays off too, while the deactivating switch went on to Z.
    EXPECT_EQ(errors(), 1);

    auto disablers = o.getComponents<DisableComponent>();
    // The disabler is still enabled and is not toggled here, so A goes off again only through the
    // direct call.
    o.find("A")->getComponent<EmptyComponent>()->setEnabled(true);
    disablers[0]->disableComponent();  // the operation does the same work
    EXPECT_FALSE(on(o, "A"));
}

// The object with the checks is inactive at the spawn, so all the conditions are read at the
// moment it is activated. Inner has its own flag on but sits under the inactive Off. That tells a
// check of the own flag, which passes, from one of the whole hierarchy, which doesn't.
TEST_F(Actions, ConditionsReadOwnFlagsOrTheHierarchyAsEachSays) {
    Object& o = spawn(R"(
name: Root
children:
  - name: Off
    active: false
    children: [{name: Inner, components: [EmptyComponent]}]
  - {name: Target, active: false}
  - {name: Target2, active: false}
  - {name: Goal, active: false, components: [{Tally: {enabled: false}}]}
  - name: Checks
    active: false
    components:
      - EnableIfSceneObjectsEnabled: {conditionSceneObjects: [/Off/Inner], toEnable: /Target}
      - EnableIfSceneObjectsDisabled: {conditionSceneObjects: [/Off], toEnable: /Target2}
      - EnableIfAnotherEnabled: {conditionComponent: /Off/Inner:EmptyComponent, componentsToEnable: [/Goal:Tally]}
      - EnableIfSceneObjectsEnabled: {toEnable: /Goal}
)");
    o.find("Checks")->setActive(true);
    EXPECT_TRUE(active(o, "Target"));   // its own flag is on under an inactive parent
    EXPECT_TRUE(active(o, "Target2"));  // no condition object is on
    EXPECT_TRUE(active(o, "Goal"));     // an empty list passes at once
    // The goal was made active by the check with the empty list, so the tally's disabled state
    // comes from its own condition alone.
    EXPECT_FALSE(o.find("Goal")->getComponent<kit_testing::Tally>()->enabled());  // not active in the hierarchy
}

TEST_F(Actions, WaitingForTheEndOfFrameHappensOnceThenChecksFollowEveryFrame) {
    Object& o = spawn(R"(
name: Root
children:
  - {name: Cond, active: false}
  - {name: Target, active: false}
  - name: Check
    components: [{EnableIfSceneObjectsEnabled: {conditionSceneObjects: [/Cond], toEnable: /Target, waitForEndOfFrame: true, checkInUpdate: true}}]
)");
    auto* check = o.find("Check")->getComponent<EnableIfSceneObjectsEnabled>();
    o.find("Cond")->setActive(true);
    // Turning the condition on does nothing by itself: the check has put its first look off to the
    // end of the frame.
    EXPECT_FALSE(active(o, "Target"));
    step();
    EXPECT_TRUE(active(o, "Target"));
    // The component clears its own flag after the one wait, and from then on the check made in
    // every frame is in charge.
    EXPECT_FALSE(check->waitForEndOfFrame);
    // Switched off by hand, so that only another check can bring it back.
    o.find("Target")->setActive(false);
    step();
    EXPECT_TRUE(active(o, "Target"));  // checked again in the frame
}

// The syncs sit on the root, which stays active, so they go on running while the leader and the
// follower are off. The leader's component starts disabled and the follower's enabled, so one
// frame is enough to show the copy.
TEST_F(Actions, SyncsCopyTheLeaderEveryFrame) {
    Object& o = spawn(R"(
name: Root
components:
  - SyncSceneObjectEnabledState: {leader: /L, follower: /F}
  - SyncComponentEnabledState: {leader: /L:EmptyComponent, follower: /F:EmptyComponent}
children:
  - {name: L, components: [{EmptyComponent: {enabled: false}}]}
  - {name: F, active: true, components: [EmptyComponent]}
)");
    o.find("L")->setActive(false);
    step();
    EXPECT_FALSE(active(o, "F"));
    EXPECT_FALSE(on(o, "F"));
    o.find("F")->setActive(true);
    o.find("L")->setActive(true);
    step();
    EXPECT_TRUE(active(o, "F"));
}

TEST_F(Actions, TimedSwitchesActAfterTheirWait) {
    // {member, frames to step, the object that must then be inactive (or active when prefixed by +)}
    Object& o = spawn(R"(
name: Root
children:
  - {name: A, components: [EmptyComponent]}
  - {name: B, active: false}
  - {name: C}
  - {name: D, active: false}
  - name: Timers
    active: false
    components:
      - DelayedDisable: {component: /A:EmptyComponent, delay: 0.2, disableThisWhenFinished: true}
      - DelayedEnableSceneObject: {sceneObject: /B, delay: 0.2}
      - DelayedDisableSceneObject: {sceneObject: /C, delay: 0.2}
      - RandomDelayedEnableSceneObject: {sceneObject: /D, minDelay: 0.1, maxDelay: 0.3}
)");
    o.find("Timers")->setActive(true);
    // A wait of 0.2 seconds is 12 frames, so after 11 nothing with that delay may have happened. D
    // is left out here, because its random wait can end after as few as 6 frames.
    step(11);
    EXPECT_TRUE(on(o, "A"));
    EXPECT_FALSE(active(o, "B"));
    // Twenty frames in all, which is past the 12 of the fixed waits and the 18 of the longest
    // random one, so D must be on whatever was drawn.
    step(9);
    EXPECT_FALSE(on(o, "A"));
    EXPECT_TRUE(active(o, "B"));
    EXPECT_FALSE(active(o, "C"));
    EXPECT_TRUE(active(o, "D"));
    EXPECT_FALSE(o.find("Timers")->getComponent<DelayedDisable>()->enabled());
    EXPECT_EQ(errors(), 0);
}

// The toggle flips its object as soon as it is enabled and flips it back two frames later, so Obj
// goes off at once, is still off after one step and is on after the second. The listed objects
// wait only for the end of the first frame.
TEST_F(Actions, FrameWaitMembersToggleAndListObjects) {
    Object& o = spawn(R"(
name: Root
children:
  - {name: Obj}
  - {name: P, active: false}
  - {name: Q, active: false}
  - name: Waits
    active: false
    components:
      - ToggleEnabledStateOnFrameUpdate: {obj: /Obj, frameCountToWait: 2}
      - EnableSceneObjectOnFrameUpdate: {objects: [/P, /Q], type: EndOFrame}
)");
    o.find("Waits")->setActive(true);
    EXPECT_FALSE(active(o, "Obj"));
    step();
    EXPECT_FALSE(active(o, "Obj"));
    EXPECT_TRUE(active(o, "P") && active(o, "Q"));
    step();
    EXPECT_TRUE(active(o, "Obj"));
}

// The lowest and highest delays are equal, so the random togglers flip at a fixed 0.1 seconds, or
// 6 frames. Blink is off after 7 frames and on again after 13.
TEST_F(Actions, EnableForDurationEndsItsObjectAndRandomTogglersStopWhenDisabled) {
    Object& o = spawn(R"(
name: Root
children:
  - {name: Brief, components: [EnableForDuration]}
  - {name: Blink}
  - {name: Lamp, components: [EmptyComponent]}
  - name: Togglers
    components:
      - ToggleSceneObjectAtRandomRate: {component: /Blink, randomMinRangeDelay: 0.1, randomMaxRangeDelay: 0.1}
      - ToggleComponentAtRandomRate: {component: /Lamp:EmptyComponent, randomMinRangeDelay: 0.1, randomMaxRangeDelay: 0.1}
)");
    step();
    EXPECT_FALSE(active(o, "Brief"));  // duration 0: at its first per-frame pass
    step(6);
    EXPECT_FALSE(active(o, "Blink"));
    EXPECT_FALSE(on(o, "Lamp"));
    step(6);
    EXPECT_TRUE(active(o, "Blink"));
    for (auto* c : o.find("Togglers")->getComponents<Script>()) c->setEnabled(false);
    // Long enough for five more flips. An odd number would end in off, so finding both still on
    // shows that the disabled togglers have stopped.
    step(30);
    EXPECT_TRUE(active(o, "Blink"));
    EXPECT_TRUE(on(o, "Lamp"));
}

// The component finds the level above it in the tree and switches off the input manager that level
// refers to, all when its object becomes active.
TEST_F(Actions, SetInputEnabledReachesTheEnclosingLevel) {
    Object& o = spawn(R"(
name: Level
components: [{BlendShapeLevel: {inputManager: /Input:InputManager}}]
children:
  - {name: Input, components: [InputManager]}
  - {name: Block, active: false, components: [SetInputEnabled]}
)");
    o.find("Block")->setActive(true);
    EXPECT_FALSE(o.find("Input")->getComponent<InputManager>()->inputEnabled);
    // With no level above it there is nothing to switch, and the activation logs one error.
    Object& lone = spawn("name: Lone\nactive: false\ncomponents: [SetInputEnabled]");
    lone.setActive(true);
    EXPECT_EQ(errors(), 1);
}

}  // namespace
}  // namespace zel::game
