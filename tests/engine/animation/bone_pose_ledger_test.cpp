/*
 * Checks that a bone rotation written through the ledger is taken back before the next frame's
 * animation, unless something else has posed the bone since. A helper script plays both sides: one
 * callback writes during the frame's updates, the other after them, where a solver would. The
 * arm's final yaw shows which write lasted.
 */
#include "engine/animation/bone_pose_ledger.hpp"

#include "animation_fixture.hpp"
#include "engine/scene/object.hpp"

#include <functional>

namespace zel::testing {
namespace {

/// Stands in for a solver (after the frame's updates) and for whatever writes bones in the frame's updates.
class BoneWriter : public Script {
public:
    // Either callback may be left empty, and is then skipped.
    std::function<void()> update, afterUpdate;

private:
    void onUpdate() override {
        if (update) update();
    }
    void onAfterUpdate() override {
        if (afterUpdate) afterUpdate();
    }
};

class Ledger : public AnimationTest {
protected:
    Ledger() : toy(rig()), arm(*toy.transform().find("Hips/Arm")), writer(toy.addComponent<BoneWriter>()) {
        Types::get<BoneWriter>();
    }
    /// Bends the arm 30 degrees further than the pose it finds, as a solver starting from the animated pose.
    void solve() { BonePoseLedger::of(world).setLocalRotation(arm, arm.localRotation() * Quat::euler(0, 30, 0)); }

    Object& toy;
    Transform& arm;
    BoneWriter& writer;
};

TEST_F(Ledger, ASolversWriteIsUndoneBeforeTheNextAnimationButSeenBeforeIt) {
    bool solving = true;
    float seenInUpdate = -1;
    writer.update = [&] { seenInUpdate = yaw(arm); };
    writer.afterUpdate = [&] {
        if (solving) solve();
    };
    step(5);
    EXPECT_NEAR(yaw(arm), 30, 1e-3) << "each frame starts again from the pose before the solver";
    solving = false;
    step();
    EXPECT_NEAR(seenInUpdate, 30, 1e-3) << "the frame's updates see last frame's final pose";
    EXPECT_NEAR(yaw(arm), 0, 1e-3);
    // With no solver write in the last frame, the ledger has nothing left to take back.
    EXPECT_EQ(BonePoseLedger::of(world).size(), 0u);
}

TEST_F(Ledger, APoseWrittenOnPurposeSinceIsKept) {
    int frame = 0;
    writer.update = [&] {
        if (++frame == 3) arm.setLocalRotation(Quat::euler(0, 20, 0));  // a stored pose assigned to the bone
    };
    writer.afterUpdate = [&] {
        if (frame < 3) solve();
    };
    step(3);
    EXPECT_NEAR(yaw(arm), 20, 1e-3);
    // One more frame without a solver shows that the assigned pose is not replaced late either.
    step();
    EXPECT_NEAR(yaw(arm), 20, 1e-3);
}

TEST_F(Ledger, AManualAnimatorUpdateAfterTheSolverIsKept) {
    AnimatorController& c = controller();
    c.states = {state("Raise", turn("Raise", "Hips/Arm", 80))};
    Animator& anim = animator(toy);
    anim.setController(c);
    anim.setEnabled(false);
    int frame = 0;
    writer.update = [&] {
        // Half of the clip's 80 degrees is 40. This is written over the solver's result of frame 1
        // and must outlast frame 3.
        if (++frame == 2) anim.update(0.5f);
    };
    writer.afterUpdate = [&] {
        if (frame < 2) solve();
    };
    step(3);
    EXPECT_NEAR(yaw(arm), 40, 1e-3);
}

TEST_F(Ledger, ANudgeOnASolvedBoneDoesNotBuildUp) {
    writer.afterUpdate = [&] {
        solve();
        // The second write builds on the first within the frame, 30 and 5 making 35, and both are
        // taken back together. Left to build up, 100 frames would add 3500 degrees.
        BonePoseLedger::of(world).setLocalRotation(arm, arm.localRotation() * Quat::euler(0, 5, 0));
    };
    step(100);
    EXPECT_NEAR(yaw(arm), 35, 1e-3);
    EXPECT_NEAR(arm.localPosition().x, 0, 1e-6);
}

}  // namespace
}  // namespace zel::testing
