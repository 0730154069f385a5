/*
 * Checks pins that hold a bone at the pose of another object, and two kinds of guide point that
 * drive such pins. The position kind makes its own pin and turns a drag on the touch plane into
 * movement of the bone, with a spring back on release. The rotation kind reads a handle on a
 * canvas and turns a pin that the fixture hands to it. Results are read from the bone after a
 * frame has run, since the pin is what passes the pose on.
 */
#include "../points/guide_points.hpp"
#include "engine/canvas/image.hpp"
#include "engine/canvas/rect_transform.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"
#include "game/flow/screens/widgets.hpp"
#include "game/guide/pins/pin_animator_bone.hpp"
#include "game/guide/pins/pin_guide_points.hpp"

#include <cmath>

namespace zel::game {
namespace {

using testing::FixedProgressBehavior;

// Compares the angles axis by axis. Two different Euler triples for the same rotation count as
// unequal, so expected values must be written in the form the transform reports, give or take full
// turns.
void expectAngles(Vec3 actual, Vec3 expected, const std::string& what) {
    for (int i = 0; i < 3; ++i) {
        float d = std::fmod(std::fabs(actual[i] - expected[i]), 360.0f);
        // Takes the shorter way round the circle: 359.99 against 0 is 0.01 apart, and -30 matches
        // 330.
        EXPECT_NEAR(std::min(d, 360 - d), 0, 0.05f) << what << " axis " << i;
    }
}

class BonePins : public testing::GuidePoints {};

TEST_F(BonePins, APinHoldsItsBoneByWeightAndFreesItOnlyAtZero) {
    struct Case {
        std::string pin, pinEuler;
        Vec3 position, euler;
    } cases[] = {
        // Position is not blended: any weight above 0 holds it fully.
        {"{position: true, weight: 0.5}", "[20, 90, 10]", {2, 3, 0}, {0, 40, 0}},
        {"{position: true, rotation: true, weight: 0}", "[20, 90, 10]", {0, 1, 0}, {0, 40, 0}},
        {"{rotation: true}", "[20, 90, 10]", {0, 1, 0}, {20, 90, 10}},
        {"{rotation: true, ignoredAxis: {y: true}}", "[20, 90, 10]", {0, 1, 0}, {20, 40, 10}},
        // Half-way, and still half-way frames later: the blend starts from the bone's own pose each frame.
        {"{rotation: true, weight: 0.5}", "[0, 90, 0]", {0, 1, 0}, {0, 65, 0}},
    };
    for (const Case& c : cases) {
        // The closing brace of the case's pin text is cut off so that the bone can be appended, so
        // that text must end with the brace and hold at least one field.
        Object& toy = spawn(
            "name: Toy\nchildren:\n  - name: Bone\n    position: [0, 1, 0]\n    rotation: [0, 40, 0]\n"
            "  - name: Pin\n    position: [2, 3, 0]\n    rotation: " +
            c.pinEuler +
            "\n"
            "    components: [{PinAnimatorBone: " +
            c.pin.substr(0, c.pin.size() - 1) + ", bone: /Bone}}]\n");
        // Several frames show that the half-weight blend does not pile up: starting from the last
        // result would give 65, then 77.5, then 83.75.
        step(5);
        Transform& bone = toy.find("Bone")->transform();
        EXPECT_NEAR(Vec3::distance(bone.localPosition(), c.position), 0, 1e-4f) << c.pin;
        expectAngles(bone.localEulerAngles(), c.euler, c.pin);
        // Removes the toy at once, so the next case does not spawn its own beside it.
        destroyImmediate(toy);
    }
    EXPECT_EQ(errors(), 0);
}

TEST_F(BonePins, AScalePinBlendsAndASnappingPinStartsOnItsBone) {
    Object& toy = spawn(R"(
name: Toy
children:
  - {name: Bone, position: [1, 0, 0], scale: [2, 2, 2]}
  - {name: Pin, components: [{PinAnimatorBone: {bone: /Bone, snapToBone: true, position: true}}]}
  - {name: Grow, scale: [3, 3, 3], components: [{PinAnimatorBone: {bone: /Bone2, scale: true, weight: 0.5}}]}
  - {name: Bone2}
)");
    // Snapping has to come before the first hold, or the pin, authored at the origin, would pull
    // the bone there. Scale does blend by weight, unlike position: half-way from 1 to 3 is 2.
    step();
    EXPECT_EQ(toy.find("Pin")->transform().localPosition(), Vec3(1, 0, 0));
    EXPECT_EQ(toy.find("Pin")->transform().localScale(), Vec3(2, 2, 2));
    EXPECT_EQ(toy.find("Bone")->transform().localPosition(), Vec3(1, 0, 0));
    EXPECT_NEAR(toy.find("Bone2")->transform().localScale().x, 2, 1e-5f);
}

/// A toy arm under a level whose plane holds a position pin point on the hand.
class PositionPin : public testing::GuidePoints {
protected:
    PositionPin() {
        root = &level(R"(  - name: Arm
    children: [{name: Hand, position: [1, 1, 0]}]
  - name: Plane
    components: [TouchPlane]
    children:
      - name: Point
        components: [{PositionPinGuidePoint: {bone: /Arm/Hand, controlPoint: /Plane/Point/Handle}}]
        children: [{name: Handle, position: [-3, 0, 0]}]
)");
        // By the end of these frames the point has made its pin, noted where the bone rests and
        // brought the handle over from x = -3.
        step(3);
        point = root->find("Plane/Point")->getComponent<PositionPinGuidePoint>();
    }
    Vec3 hand() const { return root->find("Arm/Hand")->transform().position(); }
    Object* root = nullptr;
    PositionPinGuidePoint* point = nullptr;
};

TEST_F(PositionPin, TheHandFollowsTheDragAndSpringsBackPastItsRest) {
    // The level text has no pin, so the point must have made one itself, on an object of its own.
    ASSERT_TRUE(point->pin);
    EXPECT_EQ(point->pin->object().name(), "Pin");
    EXPECT_EQ(point->originalBonePosition, Vec3(1, 1, 0));
    EXPECT_EQ(root->find("Plane/Point/Handle")->transform().position(), Vec3(1, 1, 0));
    press(kCenter);
    move({kCenter.x + 100, kCenter.y});
    step();
    // The expected shift is the difference between two places on the plane, because the hand moves
    // by as much as the finger does and does not jump to the finger.
    float dragged = onPlane({kCenter.x + 100, kCenter.y}).x - onPlane(kCenter).x;
    EXPECT_NEAR(hand().x, 1 + dragged, 1e-4f);
    release({kCenter.x + 100, kCenter.y});
    float least = hand().x;
    // Two seconds are enough for the spring to settle. The lowest x on the way is kept because the
    // final position alone would not show the overshoot.
    for (int i = 0; i < 120; ++i) step(), least = std::min(least, hand().x);
    EXPECT_LT(least, 1 - 0.01f);  // the elastic swings past the rest position
    EXPECT_NEAR(hand().x, 1, 1e-4f);
}

TEST_F(PositionPin, TouchingDuringTheSpringStopsItWhereItIs) {
    press(kCenter);
    move({kCenter.x + 100, kCenter.y});
    release({kCenter.x + 100, kCenter.y});
    step(10);
    press(kCenter);
    // Read before another frame runs, so the later frames are compared with the very spot where
    // the touch caught the hand.
    float held = hand().x;
    step(30);
    EXPECT_NEAR(hand().x, held, 1e-5f);
    // Makes sure the spring was still under way; a hand already at rest would stand still without
    // the touch.
    EXPECT_NE(held, 1);
}

TEST_F(PositionPin, DisablingLetsTheBoneGoOnceTheWeightReachesZeroAndEnablingAgainMovesNothing) {
    press(kCenter);
    move({kCenter.x + 100, kCenter.y});
    step();
    // Keeps a reference of its own, because the end of the pin is checked through it further down:
    // it reads as false once the pin is gone.
    Ref<PinAnimatorBone> pin = point->pin;
    point->setEnabled(false);
    step(6);  // 0.1 s: the weight is on its way down, the bone still pinned
    EXPECT_GT(pin->weight, 0);
    EXPECT_GT(hand().x, 1.01f);
    // Position holds fully at any weight above 0, so the hand does not drift home during the fade
    // but lets go when the weight reaches 0.
    step(10);
    EXPECT_EQ(pin->weight, 0);
    EXPECT_NEAR(hand().x, 1, 1e-5f);  // back to its own pose
    step(50);
    EXPECT_FALSE(pin);
    // The first press was not released, so the move below arrives with the finger still down;
    // without a new press it must not pull the hand.
    point->setEnabled(true);
    move({kCenter.x - 100, kCenter.y});
    step(3);
    EXPECT_NEAR(hand().x, 1, 1e-5f);
    EXPECT_EQ(errors(), 0);
}

/// A handle on the canvas turning a pin on a toy's head.
class RotationPin : public testing::GuidePoints {
protected:
    RotationPin() {
        // Head and pin share the same turn of 10 degrees about y, so the pin changes nothing until
        // the handle moves.
        toy = &spawn(
            "name: Toy\nchildren:\n  - {name: Head, rotation: [0, 10, 0]}\n"
            "  - {name: Pin, rotation: [0, 10, 0], components: [{PinAnimatorBone: {bone: /Head, rotation: "
            "true}}]}\n");
        canvas = &spawn(R"(
name: Canvas
components: [RectTransform, Canvas]
children:
  - name: Point
    components:
      - AnimatorBonePinRotationGuidePoint:
          controlPoint: /Handle
          xRotationRange: {x: {min: -30, max: 60}, y: {min: 0, max: 0}, z: {min: 0, max: 0}}
          yRotationRange: {x: {min: 0, max: 0}, y: {min: 20, max: 40}, z: {min: 0, max: 0}}
          progressGradient: {colorKeys: [{color: [1, 0, 0, 1], time: 0}, {color: [0, 1, 0, 1], time: 1}]}
      - FixedProgressBehavior
  - name: Handle
    components: [{RectTransform: {sizeDelta: [40, 40]}}, {Image: {color: [1, 1, 1, 0.5]}}, {DraggableImage: {limitToRadius: 100}}]
)");
        point = canvas->find("Point")->getComponent<AnimatorBonePinRotationGuidePoint>();
        // The toy is spawned apart from the canvas, so the pin is linked here, before the first
        // frame runs.
        point->pin = toy->find("Pin")->getComponent<PinAnimatorBone>();
        behavior = canvas->find("Point")->getComponent<FixedProgressBehavior>();
        step();
    }
    // The cast is unchecked and holds because Handle is spawned with a RectTransform.
    RectTransform& handle() { return *static_cast<RectTransform*>(&canvas->find("Handle")->transform()); }
    Object* toy = nullptr;
    Object* canvas = nullptr;
    AnimatorBonePinRotationGuidePoint* point = nullptr;
    FixedProgressBehavior* behavior = nullptr;
};

TEST_F(RotationPin, TheHandlesReachTurnsThePinByTheRangesEnds) {
    // The handle's offset is a share of its reach, which scales the end of the range and is added
    // to the authored turn: half up gives 0.5 * 40 + 10 = 30, half down 0.5 * 20 + 10 = 20. The
    // row before the last leaves y at 20, so the 10 expected after it means the pin returns to its
    // authored turn and does not keep the latest one.
    struct Case {
        Vec2 at;
        float radius;
        Vec3 euler;
    } cases[] = {
        {{100, 0}, 100, {60, 10, 0}},    // fully right: the x range's maximum
        {{-100, 0}, 100, {-30, 10, 0}},  // fully left: its minimum, taken as it is
        {{0, 50}, 100, {0, 30, 0}},      // half up
        {{0, -50}, 100, {0, 20, 0}},     // half down: half of the minimum
        {{80, 80}, 0, {0, 10, 0}},       // a free handle has no reach: the pin stays as authored
    };
    for (const Case& c : cases) {
        point->draggableImage->limitToRadius = c.radius;
        handle().setAnchoredPosition(c.at);
        step();
        expectAngles(toy->find("Head")->transform().localEulerAngles(), c.euler, "case");
    }
    EXPECT_EQ(errors(), 0);
}

TEST_F(RotationPin, ProgressColoursScalesAndFinallyAutocompletesTheHandle) {
    behavior->value = 1;
    step();
    Image& image = *canvas->find("Handle")->getComponent<Image>();
    EXPECT_NEAR(image.color.g, 1, 1e-4f);
    EXPECT_NEAR(image.color.a, 0.5f, 1e-4f);  // colour from the ramp, alpha its own
    // Low enough to shrink the handle but not to finish it; 0.1 below does finish, so the
    // threshold lies between the two.
    behavior->value = 0.2f;
    step();
    EXPECT_LT(handle().localScale().x, 1);
    EXPECT_FALSE(point->autocompleted);
    behavior->value = 0.1f;
    step();
    EXPECT_TRUE(point->autocompleted);
    EXPECT_EQ(behavior->autocompletions, 1);
    EXPECT_FALSE(point->enabled());
    // The handle goes on fading after the point has disabled itself, so the fade must not depend
    // on the point staying enabled.
    step(40);
    EXPECT_NEAR(image.color.a, 0, 1e-4f);
}

}  // namespace
}  // namespace zel::game
