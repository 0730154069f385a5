#pragma once
// A chain of bones bent toward a target by forward and backward reaching.
// Plain arithmetic on world poses; the FabrikChain component feeds it bones.

#include "engine/math/quat.hpp"

#include <span>

namespace zel {

/// How a pass iterates, and which way the chain prefers to bend.
struct FabrikSettings {
    int iterations = 30;      ///< Most forward-and-back rounds in a pass.
    float tolerance = 1e-5f;  ///< Of the chain's length: a tip this close to its goal is done.
    bool hasBendGoal = false;
    Vec3 bendGoal;  ///< World point the chain bends toward, when it has one.
};

/// The bend a chain was last given, kept from pass to pass so that it never flips over.
struct FabrikBend {
    Quat frame;  ///< Set before each pass: the world rotation the kept bend turns with (the base's parent's).
    Vec3 axis;   ///< In `frame`: base to goal, unit.
    Vec3 bend;   ///< In `frame`: unit, across the axis, the side the chain's middle goes.
    bool known = false;
};

/// Bends a chain so that its tip goes toward `target`, starting from the given pose.
/// `positions` and `rotations` are the joints' world poses, base first, the last one the tip;
/// only rotations change (the base stays, every bone keeps its length) and positions follow.
/// `weight` 0..1 blends the target from the tip's own place. A target out of reach straightens
/// the chain toward it; a straight chain folds toward a target on its own axis.
///
/// A chain of two bones is solved exactly in one step; longer ones iterate.
/// The chain bends the way its start pose does, toward the bend goal when it has one, and, with
/// `bend`, the way it bent last pass, coming round to the preferred side only gradually.
void solveFabrik(std::span<Vec3> positions, std::span<Quat> rotations, Vec3 target, float weight,
                 const FabrikSettings& settings = {}, FabrikBend* bend = nullptr);

}  // namespace zel
