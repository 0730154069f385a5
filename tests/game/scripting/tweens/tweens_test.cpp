/*
 * Builds small object trees from YAML text, steps the game frame by frame and checks what tween
 * steps and sequences have done to their targets. Move, rotate and scale steps sit on marker
 * objects, whose own position, rotation or scale is the value to aim for. A step plays when its
 * sequence reaches it, or by itself when runOnEnable is set. The frame counts rest on 60 frames a
 * second, so a duration of 0.25 ends after 15 frames, and several checks stop just before or just
 * after such an end.
 */
#include "engine/canvas/graphic.hpp"
#include "engine/render/light.hpp"
#include "game/scripting/kit/kit_fixture.hpp"
#include "game/scripting/tweens/tween_sequence.hpp"

#include <string>

namespace zel::game {
namespace {

class TweenSteps : public kit_testing::KitTest {
protected:
    // The result of find is dereferenced directly, so the path must name an object that exists
    // under root.
    Transform& at(Object& root, const char* path) { return root.find(path)->transform(); }
};

// The sequence sits on an inactive object, so that the test starts it when it likes.
TEST_F(TweenSteps, ASequencePlaysItsStepsInHierarchyOrderWithPauses) {
    Object& o = spawn(R"(
name: Root
children:
  - {name: Box}
  - name: Seq
    active: false
    components: [{TweenSequence: {runOnEnable: true, autoDisableWhenDone: true}}]
    children:
      - {name: Move, position: [3, 0, 0], components: [{TweenMoveTo: {target: /Box, duration: 0.5}}]}
      - {name: Pause, components: [{TweenDelay: {duration: 0.5}}]}
      - {name: Off, active: false, position: [9, 9, 9], components: [{TweenMoveTo: {target: /Box, duration: 0.5}}]}
      - {name: Grow, scale: [2, 2, 2], components: [{TweenScaleTo: {target: /Box, duration: 0.5}}]}
)");
    o.find("Seq")->setActive(true);
    step(30);
    EXPECT_NEAR(at(o, "Box").position().x, 3, 1e-4);
    step(30);
    EXPECT_EQ(at(o, "Box").localScale(), Vec3::one());  // still pausing
    EXPECT_TRUE(o.find("Seq")->activeSelf());
    // Move, pause and growth take 30 frames each, 90 in all; the 91st lets the sequence finish and
    // switch its object off. Had the inactive step taken its turn, the growth would only be
    // starting now.
    step(31);
    EXPECT_EQ(at(o, "Box").localScale(), Vec3(2, 2, 2));
    EXPECT_EQ(at(o, "Box").position(), Vec3(3, 0, 0));  // the inactive step was left out
    EXPECT_FALSE(o.find("Seq")->activeSelf());
}

TEST_F(TweenSteps, NestedSequencesPlayWholeAndOwnStepsAlsoRunOnEnable) {
    Object& o = spawn(R"(
name: Root
children:
  - {name: Box}
  - {name: Lamp, components: [Light]}
  - name: Seq
    active: false
    components: [{TweenSequence: {runOnEnable: true}}]
    children:
      - name: Inner
        components: [TweenSequence]
        children:
          - {name: A, position: [1, 0, 0], components: [{TweenMoveTo: {target: /Box, duration: 0.25}}]}
          - {name: B, position: [1, 2, 0], components: [{TweenMoveTo: {target: /Box, duration: 0.25}}]}
      - {name: C, components: [{TweenLightColorTo: {target: /Lamp:Light, color: [1, 0, 0, 1], duration: 0.25, runOnEnable: true}}]}
)");
    o.find("Seq")->setActive(true);
    step(14);
    // Inner's first step has run 14 of its 15 frames, so x is 14/15 of the way from 0 to 1.
    EXPECT_NEAR(at(o, "Box").position().x, 14.0f / 15, 1e-4);
    step(1);
    EXPECT_EQ(o.find("Lamp")->getComponent<Light>()->color,
              Color(1, 0, 0, 1));  // its own run, before the sequence reaches it
    // Frame 31: A and B took 15 frames each, so the outer sequence has played Inner's steps one
    // after the other.
    step(16);
    EXPECT_NEAR(at(o, "Box").position().y, 2, 1e-4);
}

TEST_F(TweenSteps, StartValuesAreTakenWhenTheSequenceIsBuilt) {
    // Two absolute steps on one value: the second starts from where the value was at building.
    Object& o = spawn(R"(
name: Root
children:
  - {name: Box}
  - name: Seq
    components: [TweenSequence]
    children:
      - {name: A, position: [4, 0, 0], components: [{TweenMoveTo: {target: /Box, duration: 0.25}}]}
      - {name: B, position: [8, 0, 0], components: [{TweenMoveTo: {target: /Box, duration: 0.25}}]}
)");
    // Builds the tween while the box is still at x 0, and both steps record that 0 as their start.
    o.find("Seq")->getComponent<TweenSequence>()->getTween();
    step(14);
    EXPECT_NEAR(at(o, "Box").position().x, 4.0f * 14 / 15, 1e-4);
    step(2);
    // Frame 16 is the first of B, which runs from 0 to 8, so x falls back to 8/15, about 0.53. A
    // start read when B began would give 4 + 4/15, about 4.27.
    EXPECT_NEAR(at(o, "Box").position().x, 8.0f / 15, 1e-3);
}

TEST_F(TweenSteps, RotationStepsReadTheMarkersLocalAngles) {
    Object& o = spawn(R"(
name: Root
children:
  - {name: World}
  - {name: Local, rotation: [0, 10, 0]}
  - {name: Added}
  - name: Turned
    rotation: [0, 90, 0]
    children:
      - {name: To, rotation: [0, 45, 0], components: [{TweenRotateTo: {target: /World, runOnEnable: true}}]}
      - {name: LocalTo, rotation: [0, 20, 0], components: [{TweenRotateTo: {target: /Local, localSpace: true, runOnEnable: true}}]}
      - {name: By, rotation: [0, 30, 0], components: [{TweenRotateBy: {target: /Added, runOnEnable: true}}, {TweenRotateBy: {target: /Added, runOnEnable: true}}]}
)");
    // One frame is enough for these steps to arrive. In world terms the marker To stands at 90 +
    // 45 = 135 degrees, yet 45 is what its target must get.
    step();
    EXPECT_NEAR(at(o, "World").eulerAngles().y, 45, 1e-3);  // the marker's own angles, not its world ones
    EXPECT_NEAR(at(o, "Local").eulerAngles().y, 20, 1e-3);
    EXPECT_NEAR(at(o, "Added").eulerAngles().y, 60, 1e-3);  // two by-steps add up
}

TEST_F(TweenSteps, CanvasStepsFadeAndColour) {
    Object& o = spawn(R"(
name: Root
components: [RectTransform, Canvas]
children:
  - {name: Faded, components: [RectTransform, Image, {TweenUIFadeIn: {graphic: /Faded:Image, endValue: 0.2, duration: 0.5, runOnEnable: true}}]}
  - {name: Popped, components: [RectTransform, Image, {TweenUIFadeIn: {graphic: /Popped:Image, from: true, duration: 0.5, runOnEnable: true}}]}
  - {name: Tinted, components: [RectTransform, Image, {TweenGraphicColorTo: {target: /Tinted:Image, color: [0, 0, 1, 1], runOnEnable: true}}]}
  - {name: Slid, components: [RectTransform, {TweenRectTransformMove: {target: /Slid:RectTransform, position: [5, 6, 0], anchor: true, relative: true, runOnEnable: true}}]}
)");
    auto alpha = [&](const char* path) { return o.find(path)->getComponent<Graphic>()->alpha(); };
    EXPECT_EQ(alpha("Popped"), 0.0f);  // a from-fade starts at its end value at once
    // 31 frames pass both 0.5 s fades. Faded goes down to 0.2, while Popped runs the other way,
    // from 0 back to 1.
    step(31);
    EXPECT_NEAR(alpha("Faded"), 0.2f, 1e-5);
    EXPECT_EQ(alpha("Popped"), 1.0f);
    EXPECT_EQ(o.find("Tinted")->getComponent<Graphic>()->color, Color(0, 0, 1, 1));
    EXPECT_EQ(o.find("Slid")->getComponent<RectTransform>()->anchoredPosition(), Vec2(5, 6));
}

TEST_F(TweenSteps, SequencesThatCollectEachOtherOrLoopOnNothingStaySafe) {
    Object& o = spawn(R"(
name: Root
components:
  - {TweenSequence: {enabled: false, runOnEnable: true, loop: true}}
  - {TweenSequence: {enabled: false, loop: true, killTweenWhenDisabled: true}}
  - {TweenDelay: {duration: 0}}
)");
    auto sequences = o.getComponents<TweenSequence>();
    sequences[0]->setEnabled(true);  // collects the other, which must not collect the first again
    step(3);                         // endless and of no length: one loop a pass, never a hung frame
    EXPECT_TRUE(sequences[0]->tween.alive());
    sequences[1]->setEnabled(true);
    // The handle is kept aside to show that disabling kills the tween itself and not just the
    // component's field. Of the two sequences, this one alone sets killTweenWhenDisabled.
    Tween second = sequences[1]->getTween();
    step();
    sequences[1]->setEnabled(false);
    EXPECT_FALSE(second.alive());
    EXPECT_FALSE(sequences[1]->tween.alive());
    EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace zel::game
