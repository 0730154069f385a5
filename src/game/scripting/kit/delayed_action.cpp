/*
 * Waits out the delay, acts, then disables itself if the subclass asks.
 */
#include "game/scripting/kit/delayed_action.hpp"

namespace zel::game {

Routine DelayedAction::doAct(float delay) {
    co_await seconds(delay);
    act();
    if (disablesWhenFinished()) setEnabled(false);
}

}  // namespace zel::game
