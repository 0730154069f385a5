#pragma once
// Switches a rig between following its animation (Puppet), going limp while the
// rig's weights stay as they are (Unpinned), and getting up again (GetUp: the
// pinning returns over a second, then it is a puppet again).

#include "engine/scene/component.hpp"

namespace zel {

class RagdollRig;

enum class PuppetState { Puppet = 0, Unpinned = 1, GetUp = 2 };

class PuppetBehaviour : public Script {
public:
    static void describe(TypeBuilder<PuppetBehaviour>& type);

    Ref<RagdollRig> puppet;
    float getUpDuration = 1;  ///< Seconds for the pinning to return.

    PuppetState state() const { return state_; }
    void setState(PuppetState state);

private:
    void onEnable() override { apply(); }
    void onDisable() override;
    void onUpdate() override;
    void apply();

    PuppetState state_ = PuppetState::Puppet;
    float getUpTime_ = 0;
};

}  // namespace zel
