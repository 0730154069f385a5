#pragma once
// Runs the solvers in the frame's solve phase: full-body solvers first, then
// chains, parents first. Every bone a solver writes goes in the animation's
// bone-pose ledger, so that the next frame's animation phase starts from the
// animated pose again.

#include "engine/scene/world.hpp"

#include <vector>

namespace zel {

class FullBodyIK;
class FabrikChain;
class HeadEffector;

class IkSystem : public WorldSystem {
public:
    /// The world's solver system, made on first use.
    static IkSystem& of(World& world);

    void add(FullBodyIK& solver);
    void remove(FullBodyIK& solver);
    void add(FabrikChain& chain);
    void remove(FabrikChain& chain);
    void add(HeadEffector& head);
    void remove(HeadEffector& head);
    /// The first enabled head effector acting on `solver`, or nullptr.
    HeadEffector* headFor(const FullBodyIK& solver) const;

private:
    void solve(World&) override;

    std::vector<FullBodyIK*> solvers_;
    std::vector<FabrikChain*> chains_;
    std::vector<HeadEffector*> heads_;
};

/// Writes a solved bone's world rotation (and position, for the pelvis) and notes the write.
void writeSolvedBone(Transform& bone, Quat rotation);
void writeSolvedBone(Transform& bone, Vec3 position, Quat rotation);

}  // namespace zel
