/*
 * Keeps the registered rigs and calls them from two places: a physics callback that runs their
 * drives, and solve(), which updates only started, enabled ones. Dead references are swept out in
 * animate().
 */
#include "engine/ragdoll/ragdoll_system.hpp"

#include "engine/physics/physics.hpp"
#include "engine/ragdoll/ragdoll_rig.hpp"
#include "engine/scene/clock.hpp"

#include <algorithm>

namespace zel {

RagdollSystem& RagdollSystem::of(World& world) {
    if (auto* s = world.system<RagdollSystem>()) return *s;
    return world.addSystem(std::make_unique<RagdollSystem>());
}

void RagdollSystem::add(RagdollRig& rig) {
    if (std::find(rigs_.begin(), rigs_.end(), &rig) == rigs_.end()) rigs_.emplace_back(&rig);
    // One hook serves all rigs; a second would drive each rig twice per step.
    if (!hooked_) {
        hooked_ = true;
        PhysicsSystem::of(rig.world()).addDrive([this](float dt) { drive(dt); });
    }
}

void RagdollSystem::remove(RagdollRig& rig) { std::erase(rigs_, Ref<RagdollRig>(&rig)); }

void RagdollSystem::drive(float dt) {
    for (size_t i = 0; i < rigs_.size(); ++i)
        if (RagdollRig* rig = rigs_[i].get()) rig->drive(dt);
}

void RagdollSystem::animate(World&) {
    std::erase_if(rigs_, [](auto& r) { return !r; });
}

void RagdollSystem::solve(World&) {
    float dt = Clock::deltaTime();
    for (size_t i = 0; i < rigs_.size(); ++i)
        if (RagdollRig* rig = rigs_[i].get(); rig && rig->activeAndEnabled() && rig->started()) {
            // The goal is stored before map() moves the bones, so it holds the animated pose.
            rig->storeGoal(dt);
            rig->map();
        }
}

}  // namespace zel
