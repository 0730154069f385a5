/*
 * Checks how values are read between and beyond the keys of a curve, then how whole clips are
 * written to a rig. The pose tests give a writer its root, add clips with a time and a weight, and
 * call apply to put the blend on the bones. What a clip does not key has to keep its value or
 * blend with the rest pose.
 */
#include "engine/animation/clip_sampler.hpp"

#include "animation_fixture.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/object.hpp"

namespace zel::testing {
namespace {

TEST(ClipSampling, LinearAndStepBetweenAndBeyondKeys) {
    // The keys are unevenly spaced on purpose: time 2 is halfway between 1 and 3, so y comes out
    // as 2. Times before the first or after the last key take that key's value, and Step holds a
    // key until the next one is reached, so 2.9 still reads the key at 1.
    std::vector<float> times = {0, 1, 3};
    std::vector<Vec3> values = {{0, 0, 0}, {2, 0, 0}, {2, 4, 0}};
    struct Case {
        float time;
        Interpolation interpolation;
        Vec3 expected;
    } cases[] = {
        {-1, Interpolation::Linear, {0, 0, 0}}, {0.5f, Interpolation::Linear, {1, 0, 0}},
        {2, Interpolation::Linear, {2, 2, 0}},  {9, Interpolation::Linear, {2, 4, 0}},
        {0.5f, Interpolation::Step, {0, 0, 0}}, {1, Interpolation::Step, {2, 0, 0}},
        {2.9f, Interpolation::Step, {2, 0, 0}}, {3, Interpolation::Step, {2, 4, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sampleVec3(times, values, c.time, c.interpolation), c.expected)
            << "t=" << c.time << " step=" << int(c.interpolation);
    EXPECT_FLOAT_EQ(sampleFloat({0, 2}, {0, 100}, 0.5f), 25);
}

TEST(ClipSampling, RotationsBlendTheShortWay) {
    // 170 to -170 degrees about Y is 20 degrees through 180, not 340 through 0; the second key is also
    // written with the opposite sign, which must not send the blend the long way either.
    Quat a = Quat::euler(0, 170, 0), b = Quat::euler(0, -170, 0) * -1.0f;
    Quat mid = sampleQuat({0, 1}, {a, b}, 0.5f, Interpolation::Linear);
    EXPECT_NEAR(Quat::angle(mid, Quat::euler(0, 180, 0)), 0, 1e-3);
    // A quarter of the 20 degrees is 5, so 170 becomes 175. Comparing by angle leaves the sign of
    // the quaternion out of it, as both signs are the same rotation.
    EXPECT_NEAR(Quat::angle(sampleQuat({0, 1}, {a, b}, 0.25f, Interpolation::Linear), Quat::euler(0, 175, 0)), 0, 1e-3);
}

class PoseWriting : public AnimationTest {};

TEST_F(PoseWriting, WritesOnlyWhatTheClipKeys) {
    Object& toy = spawn(
        "name: Toy\nposition: [5, 0, 0]\nchildren: [{name: Hips, position: [0, 1, 0], children: "
        "[{name: Arm, position: [1, 0, 0], scale: [2, 2, 2]}]}]");
    Transform& hips = *toy.transform().find("Hips");
    Transform& arm = *toy.transform().find("Hips/Arm");
    AnimationClip& c = turn("wave", "Hips/Arm", 90);
    BoneCurve root;  // keys the root itself: never written as a pose
    root.positionTimes = {0};
    root.positions = {{9, 9, 9}};
    c.bones.push_back(root);
    BoneCurve missing;  // a bone this rig lacks
    missing.path = "Tail";
    missing.positionTimes = {0};
    missing.positions = {{1, 1, 1}};
    c.bones.push_back(missing);

    PoseWriter writer;
    writer.setRoot(&toy.transform());
    // Half of the clip's second at full weight turns the arm by 45 of its 90 degrees.
    writer.add(c, 0.5f, 1);
    writer.apply();
    EXPECT_NEAR(yaw(arm), 45, 1e-3);
    // The arm's curve keys rotation alone, so position and scale must stay as spawned.
    EXPECT_EQ(arm.localPosition(), Vec3(1, 0, 0));
    EXPECT_EQ(arm.localScale(), Vec3(2, 2, 2));
    EXPECT_EQ(hips.localPosition(), Vec3(0, 1, 0));
    EXPECT_EQ(toy.transform().position(), Vec3(5, 0, 0));
}

TEST_F(PoseWriting, AChannelOnlyOneClipKeysBlendsWithTheRestPose) {
    Object& toy = spawn("name: Toy\nchildren: [{name: Hips, position: [0, 1, 0]}]");
    Transform& hips = *toy.transform().find("Hips");
    AnimationClip& lift = clip("lift", 1);
    BoneCurve b;
    b.path = "Hips";
    b.positionTimes = {0};
    b.positions = {{0, 3, 0}};
    lift.bones.push_back(b);
    AnimationClip& spin = turn("spin", "Hips", 90);

    PoseWriter writer;
    writer.setRoot(&toy.transform());
    writer.add(spin, 1, 0.5f);
    // Lift has a single key, at height 3, and the bone rests at 1. With half the weight each that
    // gives 2. Spin keys no position and therefore counts with the rest pose, just as lift does
    // for the rotation: half of 90 is 45.
    writer.add(lift, 0, 0.5f);
    writer.apply();
    EXPECT_EQ(hips.localPosition(), Vec3(0, 2, 0));
    EXPECT_NEAR(yaw(hips), 45, 1e-3);
    // Bound once: the rest pose stays the one found then, not the one just written.
    writer.add(lift, 0, 0.5f);
    // Had the rest pose been read again from the bone, now at 2, the result would be 2.5.
    writer.apply();
    EXPECT_EQ(hips.localPosition(), Vec3(0, 2, 0));
}

TEST_F(PoseWriting, BlendShapeCurvesReachTheRendererBelowTheRoot) {
    // The plain pointer stays usable after the next line, where the world's resources take over
    // ownership.
    auto* mesh = static_cast<Mesh*>(Types::get<Mesh>().create());
    world.resources().keep(std::unique_ptr<Entity>(mesh));
    mesh->positions = {{0, 0, 0}};
    mesh->blendShapes = {{"Frown", {{0, 1, 0}}, {}}, {"Smile", {{0, 1, 0}}, {}}};
    Object& toy = spawn("name: Toy\nchildren: [{name: Face, components: [SkinnedMeshRenderer]}]");
    auto& face = *toy.child(0).getComponent<SkinnedMeshRenderer>();
    face.mesh = *mesh;
    AnimationClip& c = clip("smile", 1);
    // The mesh has no shape called Wink, so that curve must pass without effect. Smile is the
    // second shape, index 1, and goes from 0 to 100 over 1 s.
    c.blendShapes = {{"Face", "Smile", {0, 1}, {0, 100}}, {"Face", "Wink", {0}, {50}}};

    PoseWriter writer;
    writer.setRoot(&toy.transform());
    writer.add(c, 0.25f, 1);
    writer.apply();
    EXPECT_FLOAT_EQ(face.blendShapeWeight(1), 25);
    EXPECT_FLOAT_EQ(face.blendShapeWeight(0), 0);
}

}  // namespace
}  // namespace zel::testing
