#pragma once
// Runs the solvers in the frame's solve phase: full-body solvers first, then
// chains, parents first. Every bone a solver writes is noted, so that the next
// frame's animation phase starts from the animated pose again.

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

    /// Puts back the local pose of every bone written last frame that still holds what was written.
    void undoWrites();
    /// Notes a bone just written by a solver, with its local pose from before the write.
    void noteWrite(Transform& bone, Vec3 localPositionBefore, Quat localRotationBefore);

private:
    void animate(World&) override { undoWrites(); }
    void solve(World&) override;

    struct Write {
        Ref<Transform> bone;
        Vec3 beforePosition, afterPosition;
        Quat beforeRotation, afterRotation;
    };
    std::vector<FullBodyIK*> solvers_;
    std::vector<FabrikChain*> chains_;
    std::vector<HeadEffector*> heads_;
    std::vector<Write> writes_;
};

/// Writes a solved bone's world rotation (and position, for the pelvis) and notes the write.
void writeSolvedBone(Transform& bone, Quat rotation);
void writeSolvedBone(Transform& bone, Vec3 position, Quat rotation);

}  // namespace zel
