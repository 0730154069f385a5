#pragma once
// The delay family: a component that acts some seconds of game time after it
// is enabled. A member derives from `DelayedAction` and says how long it waits
// (`nextDelay`, read once as the wait begins), what it does (`act`) and whether
// it then disables itself. Each enabling starts its own wait, so enabling twice
// within the delay acts twice; disabling does not cancel a wait, deactivating
// the object does.

#include "engine/scene/routine.hpp"

namespace zel::game {

class DelayedAction : public Script {
public:
    static void describe(TypeBuilder<DelayedAction>&) {}

protected:
    virtual float nextDelay() = 0;
    virtual void act() = 0;
    virtual bool disablesWhenFinished() const { return false; }

private:
    void onEnable() override { start(doAct(nextDelay())); }
    Routine doAct(float delay);
};

}  // namespace zel::game
