/*
 * Runs a list of bone transforms through solveFabrik and writes the resulting rotations back, one
 * pass for each solve call, and is registered with the world's IkSystem from enabling until
 * disabling or destruction. The working arrays are members, so later passes reuse their storage;
 * the bend is the only solver result that one pass hands to the next.
 */
#include "engine/ik/fabrik_chain.hpp"

#include "engine/ik/fabrik_solver.hpp"
#include "engine/ik/ik_system.hpp"

#include <algorithm>

namespace zel {

void FabrikChain::describe(TypeBuilder<FabrikChain>& type) {
    type.field("bones", &FabrikChain::bones)
        .field("bendGoal", &FabrikChain::bendGoal)
        .field("iterations", &FabrikChain::iterations)
        .field("tolerance", &FabrikChain::tolerance)
        .property("weight", &FabrikChain::weight, &FabrikChain::setWeight)
        .property("target", &FabrikChain::target, &FabrikChain::setTarget);
}

void FabrikChain::setWeight(float w) { weight_ = std::clamp(w, 0.0f, 1.0f); }

Vec3 FabrikChain::target() const {
    if (targetSet_) return target_;
    Transform* tip = tipBone();
    return tip ? tip->position() : Vec3{};
}

void FabrikChain::setTarget(Vec3 p) {
    target_ = p;
    targetSet_ = true;
}

void FabrikChain::onEnable() {
    bend_ = {};
    IkSystem::of(world()).add(*this);
}
void FabrikChain::onDisable() { IkSystem::of(world()).remove(*this); }
void FabrikChain::onDestroy() { IkSystem::of(world()).remove(*this); }

void FabrikChain::solve() {
    // Without a written target or a positive weight the list stays empty and the size test ends
    // the pass. Unset bones are skipped, so their neighbours are solved as one longer bone.
    chain_.clear();
    if (targetSet_ && weight_ > 0)
        for (const Ref<Transform>& b : bones)
            if (Transform* t = b.get()) chain_.push_back(t);
    if (chain_.size() < 2) {
        bend_ = {};
        return;
    }
    positions_.resize(chain_.size());
    rotations_.resize(chain_.size());
    for (size_t i = 0; i < chain_.size(); ++i) {
        positions_[i] = chain_[i]->position();
        rotations_[i] = chain_[i]->rotation();
    }
    FabrikSettings settings{iterations, tolerance, false, {}};
    if (Transform* goal = bendGoal.get()) {
        settings.hasBendGoal = true;
        settings.bendGoal = goal->position();
    }
    // The bend is kept relative to the base's parent, so it turns along with the body; solveFabrik
    // reads this frame, so it must be current before the call.
    Transform* parent = chain_.front()->parent();
    bend_.frame = parent ? parent->rotation() : Quat{};
    solveFabrik(positions_, rotations_, target_, weight_, settings, &bend_);
    // The tip only rides along; its own rotation is left to its parent.
    for (size_t i = 0; i + 1 < chain_.size(); ++i) writeSolvedBone(*chain_[i], rotations_[i]);
}

}  // namespace zel
