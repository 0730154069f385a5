#pragma once
// The followers and constraints step in the pass their update mode names:
// every frame, every physics step, after every frame's updates, or at the end
// of every frame. The end-of-frame loop runs from enabling to disabling, and
// each enabling starts one new loop. A member derives from `ModeStepper` and
// says which pass it wants now (`stepPass`) and what one step does (`step`).

#include "engine/scene/routine.hpp"
#include "engine/scene/transform.hpp"
#include "game/scripting/camera/framing_camera.hpp"
#include "game/scripting/util/update_types.hpp"

namespace zel::game {

enum class StepPass { Update, PhysicsStep, EndOfFrame, AfterUpdate, Never };

inline StepPass passOf(SmoothFollowUpdateType type) {
    switch (type) {
    case SmoothFollowUpdateType::Update: return StepPass::Update;
    case SmoothFollowUpdateType::PhysicsUpdate: return StepPass::PhysicsStep;
    case SmoothFollowUpdateType::EndOfFrame: return StepPass::EndOfFrame;
    case SmoothFollowUpdateType::PostUpdate: return StepPass::AfterUpdate;
    }
    return StepPass::Never;
}

inline StepPass passOf(FramingCamera::UpdateType type) {
    switch (type) {
    case FramingCamera::UpdateType::Update: return StepPass::Update;
    case FramingCamera::UpdateType::PhysicsUpdate: return StepPass::PhysicsStep;
    case FramingCamera::UpdateType::EndOfFrame: return StepPass::EndOfFrame;
    }
    return StepPass::Never;
}

class ModeStepper : public Script {
public:
    static void describe(TypeBuilder<ModeStepper>&) {}

protected:
    virtual StepPass stepPass() const = 0;
    virtual void step() = 0;
    /// What a member does on enabling, before its loop starts.
    virtual void whenEnabled() {}

private:
    void onEnable() override;
    void onDisable() override { stop(endOfFrameLoop); }
    void onUpdate() override { stepIn(StepPass::Update); }
    void onPhysicsStep() override { stepIn(StepPass::PhysicsStep); }
    void onAfterUpdate() override { stepIn(StepPass::AfterUpdate); }
    void stepIn(StepPass pass) {
        if (stepPass() == pass) step();
    }
    Routine everyEndOfFrame();

    RoutineHandle endOfFrameLoop;
};

}  // namespace zel::game
