/*
 * Calls act after a counted wait that each enabling starts, or hands it to the after-update pass
 * through a flag.
 */
#include "game/scripting/kit/frame_wait.hpp"

#include <stdexcept>

namespace zel::game {

void FrameWaitAction::describe(TypeBuilder<FrameWaitAction>& type) {
    type.field("type", &FrameWaitAction::type)
        .field("frameCountToWait", &FrameWaitAction::frameCountToWait)
        .field("notes", &FrameWaitAction::notes);
}

void FrameWaitAction::onEnable() {
    beforeWait();
    start(doWait(type, frameCountToWait));
}

void FrameWaitAction::onAfterUpdate() {
    if (!updateOnPostUpdate) return;
    // Cleared before act, so a request made during act survives for a later pass.
    updateOnPostUpdate = false;
    act();
}

Routine FrameWaitAction::doWait(FrameUpdateType kind, int count) {
    for (int done = 0; done < count; ++done) {
        switch (kind) {
        case FrameUpdateType::Update: co_await nextFrame(); break;
        case FrameUpdateType::PhysicsUpdate: co_await nextPhysicsStep(); break;
        case FrameUpdateType::EndOFrame: co_await endOfFrame(); break;
        // Leaves on the first step, so any count above 0 means the same here.
        case FrameUpdateType::PostUpdate: updateOnPostUpdate = true; co_return;
        default: throw std::out_of_range("frame update type " + std::to_string(int(kind)) + " is out of range");
        }
    }
    act();
}

}  // namespace zel::game
