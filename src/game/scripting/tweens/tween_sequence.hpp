#pragma once
// A sequence of the tween steps on its own object and its direct children, in
// hierarchy order, played one after another; `TweenDelay` steps are pauses.
// A sequence among the steps is a step too: its whole sequence plays in turn.

#include "game/scripting/tweens/tween_steps.hpp"

namespace zel::game {

class TweenSequence : public TweenBehavior {
public:
    static void describe(TypeBuilder<TweenSequence>& type);
    bool loop = false;
    int loopCount = -1;  ///< Loops when `loop` is set; -1 repeats without end.
    TweenUpdate updateType = TweenUpdate::Normal;
    bool autoDisableWhenDone = false;  ///< Deactivate this object at the end.
    bool killTweenWhenDisabled = false;

    /// Builds the sequence from the steps as they are now; their start values are taken now too.
    Tween getTween() override;

private:
    bool killsTweensWhenDisabled() const override { return killTweenWhenDisabled; }

    bool building = false;  // two sequences on one object would otherwise collect each other for ever
};

}  // namespace zel::game
