/*
 * Passes each tween step class to `Types::get`, with the shared bases `TweenBehavior` and
 * `TransformTweenStep` placed ahead of the classes that derive from them.
 */
#include "game/game_types.hpp"
#include "game/scripting/tweens/tween_sequence.hpp"

namespace zel::game {

void registerTweensTypes() {
    Types::get<TweenBehavior>();
    Types::get<TweenSequence>();
    Types::get<TweenDelay>();
    Types::get<TransformTweenStep>();
    Types::get<TweenMoveTo>();
    Types::get<TweenMoveBy>();
    Types::get<TweenRotateTo>();
    Types::get<TweenRotateBy>();
    Types::get<TweenScaleTo>();
    Types::get<TweenRectTransformMove>();
    Types::get<TweenUIFadeIn>();
    Types::get<TweenGraphicColorTo>();
    Types::get<TweenLightColorTo>();
}

}  // namespace zel::game
