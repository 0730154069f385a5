/*
 * Starts the end-of-frame loop on enabling; the loop asks stepPass every frame, so mode changes
 * need no re-enabling.
 */
#include "game/scripting/follow/stepper.hpp"

namespace zel::game {

void ModeStepper::onEnable() {
    whenEnabled();
    endOfFrameLoop = start(everyEndOfFrame());
}

Routine ModeStepper::everyEndOfFrame() {
    for (;;) {
        co_await endOfFrame();
        if (stepPass() == StepPass::EndOfFrame) step();
    }
}

}  // namespace zel::game
