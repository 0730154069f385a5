#pragma once
// Distance tests of the *when close* and *vicinity* components: the difference
// of two world positions, less the axes the component leaves out, measured
// against its distance. Plain `ignoreX` bools zero the flagged axes; a
// `FlagsVector3` field goes through `FlagsVector3::strip`, which keeps them.

#include "engine/scene/transform.hpp"
#include "game/common/util/utils.hpp"

namespace zel::game {

class KitDistance {
public:
    static Vec3 between(const Transform& a, const Transform& b) { return a.position() - b.position(); }
    static Vec3 ignoring(Vec3 v, bool ignoreX, bool ignoreY, bool ignoreZ) {
        return {ignoreX ? 0 : v.x, ignoreY ? 0 : v.y, ignoreZ ? 0 : v.z};
    }
    /// Strictly less than `distance`.
    static bool isClose(Vec3 difference, float distance) { return difference.length() < distance; }
    /// Strictly greater than `distance`.
    static bool isFar(Vec3 difference, float distance) { return difference.length() > distance; }
};

}  // namespace zel::game
