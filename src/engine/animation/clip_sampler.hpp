#pragma once
// Sampling clips, and writing them onto the transforms below an animated root.
// A writer binds each clip's paths once; it writes only what its clips key, and
// mixes several clips (a cross-fade) with the bones' rest pose standing in for
// a channel that only some of them key.

#include "engine/animation/clip.hpp"
#include "engine/core/entity.hpp"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace zel {

class Transform;
class SkinnedMeshRenderer;

/// A curve's value at `time` seconds; before the first key the first value, after the last the last.
Vec3 sampleVec3(const std::vector<float>& times, const std::vector<Vec3>& values, float time,
                Interpolation interpolation);
/// Rotations blend spherically, the short way.
Quat sampleQuat(const std::vector<float>& times, const std::vector<Quat>& values, float time,
                Interpolation interpolation);
float sampleFloat(const std::vector<float>& times, const std::vector<float>& values, float time);

/// The curve that keys the animated root itself (empty path), or nullptr.
const BoneCurve* rootCurve(const AnimationClip& clip);

class PoseWriter {
public:
    /// The transforms below `root` are the bones; the root itself is never written.
    void setRoot(Transform* root);
    /// Forgets every binding (a new rig, or clips replaced).
    void clear();

    /// Adds `clip` sampled at `time` seconds with `weight` 0..1 to this frame's mix.
    void add(const AnimationClip& clip, float time, float weight);
    /// Writes the mix and empties it.
    void apply();

private:
    struct Track {
        Ref<Transform> bone;
        Vec3 restPosition, restScale;
        Quat restRotation;
        Vec3 position, scale;
        Quat rotation;
        float weight[3] = {0, 0, 0};  // position, rotation, scale weight gathered this frame
        bool keyed[3] = {false, false, false};
        bool touched = false;
    };
    struct ShapeTrack {
        Ref<SkinnedMeshRenderer> renderer;
        int index = -1;
        float rest = 0, value = 0, weight = 0;
        bool touched = false;
    };
    struct Binding {
        std::vector<int> bones;   // track per bone curve; -1 when unbound or the root
        std::vector<int> shapes;  // shape track per blend-shape curve; -1 when unbound
    };

    const Binding& bind(const AnimationClip& clip);
    int boneTrack(Transform& bone);
    int shapeTrack(SkinnedMeshRenderer& renderer, int index);

    Ref<Transform> root_;
    std::unordered_map<std::uint64_t, Binding> bindings_;
    std::vector<Track> tracks_;
    std::vector<ShapeTrack> shapes_;
    std::vector<int> touched_, touchedShapes_;
};

}  // namespace zel
