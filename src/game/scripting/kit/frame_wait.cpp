#include "game/scripting/kit/frame_wait.hpp"

#include "engine/scene/clock.hpp"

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
    updateOnPostUpdate = false;
    act();
}

// A frame wait begun in the per-frame pass would otherwise resume later in that same frame.
Routine FrameWaitAction::laterFrame() {
    auto begun = Clock::frameCount();
    do co_await nextFrame();
    while (Clock::frameCount() == begun);
}

Routine FrameWaitAction::doWait(FrameUpdateType kind, int count) {
    for (int done = 0; done < count; ++done) {
        switch (kind) {
        case FrameUpdateType::Update: co_await laterFrame(); break;
        case FrameUpdateType::PhysicsUpdate: co_await nextPhysicsStep(); break;
        case FrameUpdateType::EndOFrame: co_await endOfFrame(); break;
        case FrameUpdateType::PostUpdate: updateOnPostUpdate = true; co_return;
        default: throw std::out_of_range("frame update type " + std::to_string(int(kind)) + " is out of range");
        }
    }
    act();
}

}  // namespace zel::game
