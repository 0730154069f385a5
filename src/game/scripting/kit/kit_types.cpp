/*
 * Requests the four base classes of the kit's script families from Types in one call; a new base
 * joins this list.
 */
#include "game/game_types.hpp"
#include "game/scripting/kit/delayed_action.hpp"
#include "game/scripting/kit/first_frame_override.hpp"
#include "game/scripting/kit/frame_wait.hpp"
#include "game/scripting/kit/kept_tweens.hpp"

namespace zel::game {

void registerKitTypes() {
    Types::get<DelayedAction>();
    Types::get<FrameWaitAction>();
    Types::get<TweenKeeper>();
    Types::get<FirstFrameOverride>();
}

}  // namespace zel::game
