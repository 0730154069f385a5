#pragma once
// An animation clip: keyed curves for bones (by path below the animated root)
// and for blend-shape weights. Made by the model import or written by tools.

#include "engine/assets/data_asset.hpp"
#include "engine/math/quat.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace zel {

enum class Interpolation { Linear = 0, Step = 1 };

/// One bone's keys; any of the three channels may be empty (not keyed).
/// An empty path keys the animated root itself: its motion is root motion.
struct BoneCurve {
    static void describe(TypeBuilder<BoneCurve>& type);
    std::string path;  ///< Names below the animated root, '/'-separated ("rig:Hips/rig:Spine").
    std::vector<float> positionTimes;
    std::vector<Vec3> positions;
    std::vector<float> rotationTimes;
    std::vector<Quat> rotations;
    std::vector<float> scaleTimes;
    std::vector<Vec3> scales;
    Interpolation interpolation = Interpolation::Linear;
};

/// A blend-shape weight (0..100) over time, on the renderer at `path`.
struct BlendShapeCurve {
    static void describe(TypeBuilder<BlendShapeCurve>& type);
    std::string path;
    std::string shape;
    std::vector<float> times;
    std::vector<float> weights;
};

class AnimationClip : public DataAsset {
public:
    static void describe(TypeBuilder<AnimationClip>& type);

    float length = 0;  ///< Seconds.
    bool loop = true;
    std::vector<BoneCurve> bones;
    std::vector<BlendShapeCurve> blendShapes;

    /// The name states and players know the clip by: its resource path after the last '/' or '#'
    /// ("figures/toy#Wave" is "Wave").
    std::string_view shortName() const;
};

}  // namespace zel
