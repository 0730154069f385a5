#pragma once
// Kept tweens: a component that may have to stop what it started keeps the
// handles, in `tween` (each start replaces it) or `tweens` (each start adds
// one). Derive from `TweenKeeper` and answer `killsTweensWhenDisabled` with
// the component's own kill flag: disabling then kills every kept tween where
// it stands (the value keeps what it has, nothing completes) and forgets it.
// Self-disabling runs that at once. Tweens a component does not keep run on
// whatever happens to it, which is what camera, gravity and other objects'
// tweens must do.

#include "engine/scene/component.hpp"
#include "engine/tween/tween.hpp"

#include <vector>

namespace zel::game {

class TweenKeeper : public Script {
public:
    static void describe(TypeBuilder<TweenKeeper>&) {}

    /// Kills the kept tweens now and forgets them, whatever the flag says.
    void killTween();

    Tween tween;
    std::vector<Tween> tweens;

protected:
    virtual bool killsTweensWhenDisabled() const = 0;
    Tween& keep(Tween t) { return tween = t; }
    Tween& keepAlso(Tween t) { return tweens.emplace_back(t); }
    /// For a subclass that has its own disable handling: call this from it.
    void killTweensIfFlagged() {
        if (killsTweensWhenDisabled()) killTween();
    }

private:
    void onDisable() override { killTweensIfFlagged(); }
};

}  // namespace zel::game
