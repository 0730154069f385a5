/*
 * Checks a component that writes a fixed body weight to the solver each frame, remembers where the
 * restricted bones stood, and listens to the touch plane above it; the last test covers
 * LimbStretchHack on a forearm. Values are overwritten between frames, one frame is run, and the
 * result shows which write came last.
 */
#include "game/guide/ik/ik_bone_restriction.hpp"

#include "game/guide/ik/ik_bone_orientation.hpp"
#include "game/guide/touch/touch_plane.hpp"
#include "ik_test_scene.hpp"

namespace zel::game {
namespace {

constexpr const char* kLevel = R"(
name: Level
components: [Level]
children:
  - {use: figures/toy_ik, name: Toy}
  - name: Plane
    components: [TouchPlane]
    children:
      - name: Hold
        components: [{IKRestrictBoneMovement: {ik: /Toy/Model:FullBodyIK, restrictedTypes: [LeftFoot, RightFoot],
                      bodyPositionWeight: 0.3}}]
)";

class Restriction : public IKScene {
protected:
    Object& level = spawn(kLevel);
    IKRestrictBoneMovement& hold = *level.find("Plane/Hold")->getComponent<IKRestrictBoneMovement>();
    TouchPlane& plane = *level.find("Plane")->getComponent<TouchPlane>();
    FullBodyIK& ik = *level.find("Toy/Model")->getComponent<FullBodyIK>();
};

TEST_F(Restriction, TheBodyWeightHoldsWhateverWasSetDuringTheFrame) {
    step(1);
    ik.body.positionWeight = 1;  // as another script would during the updates
    step(1);
    EXPECT_FLOAT_EQ(ik.body.positionWeight, 0.3f);
    // The level names no plane for Hold; it is found among the objects above.
    EXPECT_EQ(hold.touchPlane.get(), &plane);
    EXPECT_EQ(errors(), 0);
}

TEST_F(Restriction, TheCacheKeepsTheFeetWhereTheyStoodOnTheFirstFrame) {
    step(1);
    ASSERT_TRUE(hold.restrictedCache);
    EXPECT_EQ(hold.restrictedCache->object().name(), "Orientation Cache");
    EXPECT_EQ(hold.restrictedCache->transform().parent(), &hold.transform());
    IKBoneOrientation* left = hold.restrictedCache->getCachedOrientation(BodyEffectorType::LeftFoot);
    ASSERT_TRUE(left);
    EXPECT_LT(Vec3::distance(left->transform().position(), ik.leftFoot->position()), 1e-5);
    EXPECT_TRUE(hold.restrictedCache->getCachedOrientation(BodyEffectorType::RightFoot));
    // The cache holds the listed foot types; a type outside the list, such as LeftHand, yields
    // null.
    EXPECT_FALSE(hold.restrictedCache->getCachedOrientation(BodyEffectorType::LeftHand));
}

TEST_F(Restriction, AfterADisableItStaysOffThePlaneButKeepsWritingOnceEnabled) {
    step(1);
    EXPECT_EQ(plane.touchToggleListeners.count(), 1u);
    hold.setEnabled(false);
    EXPECT_EQ(plane.touchToggleListeners.count(), 0u);
    EXPECT_EQ(plane.touchMovementListeners.count(), 0u);
    ik.body.positionWeight = 1;
    step(1);
    EXPECT_EQ(ik.body.positionWeight, 1) << "no write while disabled";
    hold.setEnabled(true);
    step(1);
    // Disabling takes both listeners off the plane and enabling does not put the toggle listener
    // back, while the weight is written again from the next frame.
    EXPECT_EQ(plane.touchToggleListeners.count(), 0u);
    EXPECT_FLOAT_EQ(ik.body.positionWeight, 0.3f);
}

TEST_F(Restriction, WithoutAPlaneAboveItIsATemplateFault) {
    spawn("name: Lost\ncomponents: [IKRestrictBoneMovement]");
    step(2);
    EXPECT_TRUE(log.contains("has no touch plane", LogLevel::Error));
    EXPECT_EQ(errors(), 1);
}

TEST_F(Restriction, TheStretchUndoKeepsTheForearmOnItsUpperArm) {
    Transform& forearm = *ik.rightForearm;
    forearm.object().addComponent<LimbStretchHack>();
    Vec3 authored = forearm.localPosition();
    step(1);
    ik.rightHandEffector.position = ik.rightHand->position() + Vec3(5, 3, 0);
    ik.rightHandEffector.positionWeight = 1;
    for (int i = 0; i < 5; ++i) {
        // The solver is pulling the hand to a far target at full weight as well. The position must
        // return to the authored one, and five rounds show that the 0.3 nudges neither add up nor
        // become the new rest position.
        forearm.setLocalPosition(authored + Vec3(0.3f, 0, 0));  // a nudge from some script during the update
        step(1);
        EXPECT_LT(Vec3::distance(forearm.localPosition(), authored), 1e-6);
    }
}

}  // namespace
}  // namespace zel::game
