/*
 * Samples keyed curves at a time and mixes the samples of several clips onto bones and blend
 * shapes. Each add() binds its clip on first use, turning curve paths into track indices, and
 * folds weighted samples into those tracks. apply() then writes the touched tracks and resets them
 * for the next mix. Tracks are shared between clips, so a cross-fade meets in one place, and they
 * keep the rest pose seen when they were created.
 */
#include "engine/animation/clip_sampler.hpp"

#include "engine/render/renderer.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"

#include <algorithm>

namespace zel {
namespace {

/// The keys around `time`: the one at or before it, and the blend toward the next (0 for a step).
struct Segment {
    size_t key = 0;
    float t = 0;
};

// Times must ascend. Only the part that both lists cover is used, so the returned key is a valid
// index into the values. For times 0, 1, 2 and time 1.25, `next` is 2 and the result is key 1 with
// blend 0.25.
Segment locate(const std::vector<float>& times, float time, Interpolation interpolation, size_t count) {
    size_t n = std::min(times.size(), count);
    if (n == 0 || time <= times[0]) return {0, 0};
    if (time >= times[n - 1]) return {n - 1, 0};
    // The early returns leave a time strictly between the first and last key, so `next` lies in
    // 1..n-1. A time exactly on a key selects that key with blend 0.
    size_t next = size_t(std::upper_bound(times.begin(), times.begin() + long(n), time) - times.begin());
    size_t key = next - 1;
    if (interpolation == Interpolation::Step) return {key, 0};
    float span = times[next] - times[key];
    return {key, span > 0 ? (time - times[key]) / span : 0};
}

bool keyed(const std::vector<float>& times, size_t valueCount) { return !times.empty() && valueCount > 0; }

// A running weighted average: weights 0.25 then 0.75 blend by 1 and then by 0.75, giving a quarter
// of the first sample and three quarters of the second. The first sample of a mix has fraction 1
// and replaces whatever value was left from the last one.
void blendInto(Vec3& value, float& weight, Vec3 v, float w) {
    float total = weight + w;
    value = total > 0 ? Vec3::lerpUnclamped(value, v, w / total) : v;
    weight = total;
}

// With three or more rotations the result can depend on the order they are added in, since the
// slerps are chained.
void blendInto(Quat& value, float& weight, Quat v, float w) {
    float total = weight + w;
    value = total > 0 ? Quat::slerp(value, v, w / total) : v;
    weight = total;
}

// At full weight the sample itself, bit for bit.
Vec3 mix(Vec3 rest, Vec3 v, float w) { return w >= 1 ? v : Vec3::lerp(rest, v, w); }
Quat mix(Quat rest, Quat v, float w) { return w >= 1 ? v : Quat::slerp(rest, v, w); }

}  // namespace

Vec3 sampleVec3(const std::vector<float>& times, const std::vector<Vec3>& values, float time,
                Interpolation interpolation) {
    if (values.empty()) return {};
    Segment s = locate(times, time, interpolation, values.size());
    // Blend 0 covers steps, both ends and an exact hit; the second test keeps key + 1 inside the
    // list.
    if (s.t <= 0 || s.key + 1 >= values.size()) return values[s.key];
    return Vec3::lerpUnclamped(values[s.key], values[s.key + 1], s.t);
}

Quat sampleQuat(const std::vector<float>& times, const std::vector<Quat>& values, float time,
                Interpolation interpolation) {
    if (values.empty()) return {};
    Segment s = locate(times, time, interpolation, values.size());
    if (s.t <= 0 || s.key + 1 >= values.size()) return values[s.key];
    return Quat::slerp(values[s.key], values[s.key + 1], s.t);
}

float sampleFloat(const std::vector<float>& times, const std::vector<float>& values, float time) {
    if (values.empty()) return 0;
    Segment s = locate(times, time, Interpolation::Linear, values.size());
    if (s.t <= 0 || s.key + 1 >= values.size()) return values[s.key];
    return values[s.key] + (values[s.key + 1] - values[s.key]) * s.t;
}

const BoneCurve* rootCurve(const AnimationClip& clip) {
    for (const BoneCurve& c : clip.bones)
        if (c.path.empty()) return &c;
    return nullptr;
}

// The same root returns at once, so this can be called every frame without losing bindings.
// Another root drops them, as tracks refer to the old bones.
void PoseWriter::setRoot(Transform* root) {
    if (root_.get() == root) return;
    clear();
    root_ = root;
}

// Bindings and touched lists hold indices into the tracks, so all of them must be emptied
// together. Samples added but not yet applied are lost.
void PoseWriter::clear() {
    bindings_.clear();
    tracks_.clear();
    shapes_.clear();
    touched_.clear();
    touchedShapes_.clear();
}

int PoseWriter::boneTrack(Transform& bone) {
    for (size_t i = 0; i < tracks_.size(); ++i)
        if (tracks_[i].bone.get() == &bone) return int(i);
    Track t;
    t.bone = bone;
    // The rest pose is whatever the bone holds when its track is made, not a pose taken from the
    // rig; clear() makes it be taken again.
    t.restPosition = bone.localPosition();
    t.restRotation = bone.localRotation();
    t.restScale = bone.localScale();
    tracks_.push_back(t);
    return int(tracks_.size() - 1);
}

int PoseWriter::shapeTrack(SkinnedMeshRenderer& renderer, int index) {
    for (size_t i = 0; i < shapes_.size(); ++i)
        if (shapes_[i].renderer.get() == &renderer && shapes_[i].index == index) return int(i);
    ShapeTrack s;
    s.renderer = renderer;
    s.index = index;
    s.rest = renderer.blendShapeWeight(index);
    shapes_.push_back(s);
    return int(shapes_.size() - 1);
}

// One index is pushed per curve, -1 included, because add() walks curves and bindings in step. A
// path that was not found stays unbound until clear().
const PoseWriter::Binding& PoseWriter::bind(const AnimationClip& clip) {
    RefBase key;
    key.assign(&clip);
    auto found = bindings_.find(key.key());
    if (found != bindings_.end()) return found->second;
    Binding b;
    Transform* root = root_.get();
    for (const BoneCurve& c : clip.bones) {
        // Bone curves with an empty path are left out here, while a blend-shape curve with an
        // empty path means a renderer on the root itself.
        Transform* bone = root && !c.path.empty() ? root->find(c.path) : nullptr;
        b.bones.push_back(bone ? boneTrack(*bone) : -1);
    }
    for (const BlendShapeCurve& c : clip.blendShapes) {
        Transform* at = root ? (c.path.empty() ? root : root->find(c.path)) : nullptr;
        auto* renderer = at ? at->getComponent<SkinnedMeshRenderer>() : nullptr;
        int index = renderer && renderer->mesh ? renderer->mesh->blendShapeIndex(c.shape) : -1;
        b.shapes.push_back(index >= 0 ? shapeTrack(*renderer, index) : -1);
    }
    return bindings_.emplace(key.key(), std::move(b)).first->second;
}

void PoseWriter::add(const AnimationClip& clip, float time, float weight) {
    const Binding& b = bind(clip);
    for (size_t i = 0; i < clip.bones.size(); ++i) {
        if (b.bones[i] < 0) continue;
        const BoneCurve& c = clip.bones[i];
        Track& t = tracks_[size_t(b.bones[i])];
        // Listed once per mix however many clips key the bone, so apply() writes it once.
        if (!t.touched) touched_.push_back(b.bones[i]);
        t.touched = true;
        if (keyed(c.positionTimes, c.positions.size())) {
            blendInto(t.position, t.weight[0], sampleVec3(c.positionTimes, c.positions, time, c.interpolation), weight);
            // Kept apart from the weight: a channel keyed at weight 0 is still written, with its
            // rest value.
            t.keyed[0] = true;
        }
        if (keyed(c.rotationTimes, c.rotations.size())) {
            blendInto(t.rotation, t.weight[1], sampleQuat(c.rotationTimes, c.rotations, time, c.interpolation), weight);
            t.keyed[1] = true;
        }
        if (keyed(c.scaleTimes, c.scales.size())) {
            blendInto(t.scale, t.weight[2], sampleVec3(c.scaleTimes, c.scales, time, c.interpolation), weight);
            t.keyed[2] = true;
        }
    }
    for (size_t i = 0; i < clip.blendShapes.size(); ++i) {
        if (b.shapes[i] < 0) continue;
        const BlendShapeCurve& c = clip.blendShapes[i];
        ShapeTrack& s = shapes_[size_t(b.shapes[i])];
        if (!s.touched) touchedShapes_.push_back(b.shapes[i]);
        s.touched = true;
        float v = sampleFloat(c.times, c.weights, time);
        float total = s.weight + weight;
        // The same running average as blendInto, for a single float.
        s.value = total > 0 ? s.value + (v - s.value) * (weight / total) : v;
        s.weight = total;
    }
}

void PoseWriter::apply() {
    // A channel keyed with less than full weight (only some clips of a cross-fade key it) takes the rest from
    // the rest pose; channels that no clip keys are left as they are.
    for (int index : touched_) {
        Track& t = tracks_[size_t(index)];
        if (Transform* bone = t.bone.get()) {
            if (t.keyed[0]) bone->setLocalPosition(mix(t.restPosition, t.position, t.weight[0]));
            if (t.keyed[1]) bone->setLocalRotation(mix(t.restRotation, t.rotation, t.weight[1]));
            if (t.keyed[2]) bone->setLocalScale(mix(t.restScale, t.scale, t.weight[2]));
        }
        // Clearing the weights is what makes the next mix start afresh, so it happens even when
        // the bone is gone.
        std::fill(std::begin(t.weight), std::end(t.weight), 0.0f);
        std::fill(std::begin(t.keyed), std::end(t.keyed), false);
        t.touched = false;
    }
    for (int index : touchedShapes_) {
        ShapeTrack& s = shapes_[size_t(index)];
        // Below full weight the rest fills in: rest 20, value 80 and weight 0.5 give 50.
        if (SkinnedMeshRenderer* r = s.renderer.get())
            r->setBlendShapeWeight(s.index,
                                   s.weight >= 1 ? s.value : s.rest + (s.value - s.rest) * std::max(s.weight, 0.0f));
        s.value = s.weight = 0;
        s.touched = false;
    }
    touched_.clear();
    touchedShapes_.clear();
}

}  // namespace zel
