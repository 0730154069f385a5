/*
 * Turns the puppet state into one number, the pin scale handed to the rig: 1 for Puppet, 0 for
 * Unpinned and a rising ramp for GetUp. The scale is pushed on enabling, on state changes while
 * enabled, and each frame of getting up.
 */
#include "engine/ragdoll/puppet_behaviour.hpp"

#include "engine/ragdoll/ragdoll_rig.hpp"
#include "engine/scene/clock.hpp"

#include <algorithm>

namespace zel {

void PuppetBehaviour::describe(TypeBuilder<PuppetBehaviour>& type) {
    type.field("puppet", &PuppetBehaviour::puppet)
        .field("getUpDuration", &PuppetBehaviour::getUpDuration)
        .property("state", &PuppetBehaviour::state, &PuppetBehaviour::setState)
        .operationWith<PuppetState>("setState", [](PuppetBehaviour& b, PuppetState s) { b.setState(s); });
}

void PuppetBehaviour::setState(PuppetState s) {
    // Asking for GetUp again midway does not restart the ramp.
    if (s == PuppetState::GetUp && state_ != PuppetState::GetUp) getUpTime_ = 0;
    state_ = s;
    if (activeAndEnabled()) apply();
}

void PuppetBehaviour::onDisable() {
    // Otherwise a rig left unpinned would stay limp with nothing driving it.
    if (RagdollRig* rig = puppet.get()) rig->setBehaviourPinScale(1);
}

void PuppetBehaviour::onUpdate() {
    if (state_ != PuppetState::GetUp) return;
    getUpTime_ += Clock::deltaTime();
    // Changed before apply(), so the last push is exactly 1.
    if (getUpTime_ >= getUpDuration) state_ = PuppetState::Puppet;
    apply();
}

void PuppetBehaviour::apply() {
    RagdollRig* rig = puppet.get();
    if (!rig) return;
    float scale = 1;
    if (state_ == PuppetState::Unpinned) scale = 0;
    if (state_ == PuppetState::GetUp)
        scale = getUpDuration > 0 ? std::clamp(getUpTime_ / getUpDuration, 0.0f, 1.0f) : 1;
    rig->setBehaviourPinScale(scale);
}

}  // namespace zel
