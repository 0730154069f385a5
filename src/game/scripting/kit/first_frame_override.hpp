#pragma once
// Restore on disable, for the components that change a scene-wide value on
// their first frame (skybox, ambient light): derive from `FirstFrameOverride`,
// remember and set the value in `apply`, put it back in `restore`, and answer
// `restoresOnDisable` with the restore flag. It restores at most once, on the
// first disabling after its first frame; a component disabled before its first
// frame changes nothing and restores nothing. Components that apply when
// enabled (fog, gravity) restore in their own disable handling instead.

#include "engine/scene/component.hpp"

namespace zel::game {

class FirstFrameOverride : public Script {
public:
    static void describe(TypeBuilder<FirstFrameOverride>&) {}

    /// The value is applied and not yet handed back.
    bool wasSet() const { return applied && !settled; }

protected:
    virtual void apply() = 0;
    virtual void restore() = 0;
    virtual bool restoresOnDisable() const = 0;

private:
    void onFirstFrame() override {
        applied = true;
        apply();
    }
    void onDisable() override {
        if (!applied || settled) return;
        settled = true;
        if (restoresOnDisable()) restore();
    }

    bool applied = false;
    bool settled = false;  // the one disabling after the first frame has been handled
};

}  // namespace zel::game
