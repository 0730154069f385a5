#include "engine/animation/animation_system.hpp"

#include "engine/scene/clock.hpp"

#include <algorithm>
#include <stdexcept>

namespace zel {

void AnimationComponent::onEnable() { AnimationSystem::of(world()).active_.push_back(*this); }

void AnimationComponent::onDisable() {
    if (auto* system = world().system<AnimationSystem>())
        std::erase_if(system->active_, [this](const Ref<AnimationComponent>& a) { return a.get() == this || !a; });
}

AnimationSystem& AnimationSystem::of(World& world) {
    auto* system = world.system<AnimationSystem>();
    if (!system) throw std::logic_error("this world has no animation system");
    return *system;
}

void AnimationSystem::installInEveryWorld() {
    World::onReset([] {
        World* w = World::currentOrNull();
        if (w && !w->tearingDown() && !w->system<AnimationSystem>()) w->addSystem(std::make_unique<AnimationSystem>());
    });
}

void AnimationSystem::animate(World& world) {
    ledger_.restore();
    float dt = world.clock().deltaTime;
    // A copy: an animator's state behaviours may enable or disable others.
    std::vector<Ref<AnimationComponent>> now = active_;
    for (auto& ref : now) {
        AnimationComponent* a = ref.get();
        if (!a || !a->activeAndEnabled()) continue;
        world.runGuarded(*a, "animation", [&] { a->animateFrame(dt); });
    }
}

}  // namespace zel
