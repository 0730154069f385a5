/*
 * Keeps the list of enabled animation components and runs it once a frame: a component joins when
 * enabled and leaves when disabled, and the pass first restores the bone ledger, then advances
 * whatever is still alive and active.
 */
#include "engine/animation/animation_system.hpp"

#include "engine/scene/clock.hpp"

#include <algorithm>

namespace zel {

void AnimationComponent::onEnable() { AnimationSystem::of(world()).active_.push_back(*this); }

// Asks for the system without making one, so disabling never creates it; dead refs are swept out
// in the same pass.
void AnimationComponent::onDisable() {
    if (auto* system = world().system<AnimationSystem>())
        std::erase_if(system->active_, [this](const Ref<AnimationComponent>& a) { return a.get() == this || !a; });
}

AnimationSystem& AnimationSystem::of(World& world) {
    if (auto* s = world.system<AnimationSystem>()) return *s;
    return world.addSystem(std::make_unique<AnimationSystem>());
}

void AnimationSystem::animate(World& world) {
    ledger_.restore();
    float dt = world.clock().deltaTime;
    // A copy, kept between frames: an animator's state behaviours may enable or disable others.
    batch_.assign(active_.begin(), active_.end());
    for (auto& ref : batch_) {
        AnimationComponent* a = ref.get();
        if (!a || !a->activeAndEnabled()) continue;
        World::runGuarded(*a, "animation", [&] { a->animateFrame(dt); });
    }
}

}  // namespace zel
