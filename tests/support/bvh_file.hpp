#pragma once
// A small reader of motion-capture clips in the BVH text format: a joint hierarchy with offsets
// and rotation channels, then one line of channel values per frame. Enough for the solver tests
// and benchmarks to replay real human motion; throws std::runtime_error on anything it cannot read.

#include "engine/math/quat.hpp"

#include <string>
#include <vector>

namespace zel::testing {

struct BvhJoint {
    std::string name;
    int parent = -1;  ///< Index of the parent joint, -1 for the root.
    Vec3 offset;      ///< From the parent, in the parent's frame.
    /// Channel kinds in file order: 0..2 position x, y, z; 3..5 rotation about x, y, z (degrees).
    std::vector<int> channels;
    int firstChannel = 0;  ///< Column of the first channel in a frame line.
};

/// World poses of every joint of one frame.
struct BvhPose {
    std::vector<Vec3> position;
    std::vector<Quat> rotation;
};

struct BvhClip {
    std::vector<BvhJoint> joints;
    std::vector<std::vector<float>> frames;
    float frameTime = 0;  ///< Seconds.

    /// Index of the joint of that name; throws when there is none.
    int find(const std::string& name) const;
    /// The world pose of `frame`, or of the rest pose (every rotation zero) for -1. Mirrored z -> -z
    /// as the model import turns right-handed files into the game's space, and scaled by `scale`.
    BvhPose pose(int frame, float scale) const;
};

BvhClip readBvh(const std::string& path);

}  // namespace zel::testing
