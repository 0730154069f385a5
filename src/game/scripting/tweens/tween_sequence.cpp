/*
 * Asks the steps found from this object at search depth 1 for their tweens, in the order found,
 * chains them into one sequence, then sets its end callback, update type and loops.
 */
#include "game/scripting/tweens/tween_sequence.hpp"

#include "game/common/search/transform_extensions.hpp"

namespace zel::game {

void TweenSequence::describe(TypeBuilder<TweenSequence>& type) {
    type.field("loop", &TweenSequence::loop)
        .field("loopCount", &TweenSequence::loopCount)
        .field("updateType", &TweenSequence::updateType)
        .field("autoDisableWhenDone", &TweenSequence::autoDisableWhenDone)
        .field("killTweenWhenDisabled", &TweenSequence::killTweenWhenDisabled);
}

Tween TweenSequence::getTween() {
    // Clears the flag on every way out, a step's exception included; a flag left set would make
    // other sequences skip this one from then on.
    struct Building {
        bool& flag;
        explicit Building(bool& f) : flag(f) { flag = true; }
        ~Building() { flag = false; }
    } mark(building);
    Sequence sequence = Tweens::sequence(*this);
    for (TweenBehavior* step : TransformExtensions::findAll<TweenBehavior>(transform(), 1)) {
        if (step == this) continue;
        if (auto* pause = dynamic_cast<TweenDelay*>(step)) {
            sequence.appendInterval(pause->duration);
            continue;
        }
        // With A and B on one object, A takes in B, while B, asked by A, leaves A out.
        if (auto* other = dynamic_cast<TweenSequence*>(step); other && other->building) continue;
        sequence.append(step->getTween().startNow());
    }
    if (autoDisableWhenDone) sequence.appendCallback(*this, [this] { object().setActive(false); });
    sequence.update(updateType);
    if (loop) sequence.loops(loopCount);
    keep(sequence);
    return sequence;
}

}  // namespace zel::game
