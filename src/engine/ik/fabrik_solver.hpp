#pragma once
// A chain of bones bent toward a target by forward and backward reaching.
// Plain arithmetic on world poses; the FabrikChain component feeds it bones.

#include "engine/math/quat.hpp"

#include <span>

namespace zel {

/// Bends a chain so that its tip goes toward `target`, starting from the given pose.
/// `positions` and `rotations` are the joints' world poses, base first, the last one the tip;
/// only rotations change (the base stays, every bone keeps its length) and positions follow.
/// `weight` 0..1 blends the target from the tip's own place. A target out of reach straightens
/// the chain toward it; a straight chain folds toward a target on its own axis.
void solveFabrik(std::span<Vec3> positions, std::span<Quat> rotations, Vec3 target, float weight);

}  // namespace zel
