#pragma once
// A captured human skeleton as the full-body solver's pose: the joints of a CMU-style BVH clip
// put into the biped's slots, with each frame's captured pose and the targets it gives the
// hips, wrists and ankles. Shared by the solver tests and the benchmarks.

#include "engine/ik/biped_solver.hpp"
#include "support/bvh_file.hpp"

#include <array>
#include <string>

namespace zel::testing {

/// Where the capture clips used by the solver tests live (Debian's assimp-testmodels package).
inline std::string captureFile(const char* name) { return std::string("/usr/share/assimp/models/BVH/") + name; }

struct CaptureBiped {
    static constexpr float kScale = 0.056f;  // the clips' units to metres, about

    BvhClip clip;
    std::array<int, BipedPose::kBoneCount> joint{};  ///< Clip joint of each slot, -1 for none.
    BipedPose rest;
    std::array<float, kLimbCount> limbLength{};

    explicit CaptureBiped(BvhClip c) : clip(std::move(c)) {
        using P = BipedPose;
        joint.fill(-1);
        joint[P::kPelvis] = clip.find("Hips");
        const char* spine[] = {"LowerBack", "Spine", "Spine1", "Neck", "Neck1"};
        for (int i = 0; i < 5; ++i) joint[size_t(P::kSpine + i)] = clip.find(spine[i]);
        joint[P::kHead] = clip.find("Head");
        const char* limbs[kLimbCount][3] = {{"LeftArm", "LeftForeArm", "LeftHand"},
                                            {"RightArm", "RightForeArm", "RightHand"},
                                            {"LeftUpLeg", "LeftLeg", "LeftFoot"},
                                            {"RightUpLeg", "RightLeg", "RightFoot"}};
        for (int l = 0; l < kLimbCount; ++l)
            for (int j = 0; j < 3; ++j) joint[size_t(P::limbBone(l, j))] = clip.find(limbs[l][j]);
        rest.spineCount = 5;
        for (int i = 0; i < P::kBoneCount; ++i) {
            rest.present[size_t(i)] = joint[size_t(i)] >= 0;
            rest.parent[size_t(i)] = -1;
            if (!rest.present[size_t(i)]) continue;
            // The nearest ancestor among the slots; the joints between ride along rigidly.
            for (int up = clip.joints[size_t(joint[size_t(i)])].parent; up >= 0 && rest.parent[size_t(i)] < 0;
                 up = clip.joints[size_t(up)].parent)
                for (int s = 0; s < i; ++s)
                    if (joint[size_t(s)] == up) rest.parent[size_t(i)] = std::int8_t(s);
        }
        take(-1, rest);
        for (int l = 0; l < kLimbCount; ++l)
            limbLength[size_t(l)] =
                Vec3::distance(rest.position[size_t(P::limbBone(l, 0))], rest.position[size_t(P::limbBone(l, 1))]) +
                Vec3::distance(rest.position[size_t(P::limbBone(l, 1))], rest.position[size_t(P::limbBone(l, 2))]);
    }

    int frameCount() const { return int(clip.frames.size()); }

    /// The captured pose of `frame` (-1: the rest pose) into the slots of `pose`.
    void take(int frame, BipedPose& pose) const {
        BvhPose p = clip.pose(frame, kScale);
        for (int i = 0; i < BipedPose::kBoneCount; ++i) {
            if (joint[size_t(i)] < 0) continue;
            pose.position[size_t(i)] = p.position[size_t(joint[size_t(i)])];
            pose.rotation[size_t(i)] = p.rotation[size_t(joint[size_t(i)])];
        }
    }

    /// Goals that pin the hips (position and rotation), wrists and ankles where the capture has them.
    static BipedGoals pinned(const BipedPose& captured) {
        BipedGoals g;
        EffectorGoal& body = g.effectors[size_t(BodyEffectorType::Body)];
        body = {captured.position[BipedPose::kPelvis], captured.rotation[BipedPose::kPelvis], 1, 1};
        for (int l = 0; l < kLimbCount; ++l) {
            int tip = BipedPose::limbBone(l, 2);
            g.effectors[size_t(limbTip(l))] = {captured.position[size_t(tip)], captured.rotation[size_t(tip)], 1, 0};
        }
        return g;
    }
};

}  // namespace zel::testing
