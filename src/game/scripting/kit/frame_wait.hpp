#pragma once
// The frame-wait family: a component that acts some frames, physics steps or
// ends of frame after it is enabled, or in its next after-update pass. A member
// derives from `FrameWaitAction` and says only what it does (`act`) and, if it
// must, what it does at once on enabling (`beforeWait`). Each enabling starts
// its own wait; disabling does not cancel one, deactivating the object does.

#include "engine/scene/routine.hpp"
#include "game/scripting/util/update_types.hpp"

#include <string>

namespace zel::game {

class FrameWaitAction : public Script {
public:
    static void describe(TypeBuilder<FrameWaitAction>& type);

    FrameUpdateType type = FrameUpdateType::Update;
    int frameCountToWait = 1;  ///< Wait steps; 0 or less acts inside the enabling, whatever the kind.
    std::string notes;         ///< For designers; never read.

    bool isWaitingForPostUpdate() const { return updateOnPostUpdate; }

protected:
    virtual void beforeWait() {}
    virtual void act() = 0;

private:
    void onEnable() override;
    void onAfterUpdate() override;
    Routine doWait(FrameUpdateType kind, int count);

    bool updateOnPostUpdate = false;
};

}  // namespace zel::game
