#pragma once
// The toy figure's skeleton, in the game's space (metres, y up, facing +z, its left at -x).
// The generator builds the figure from it; the model tests compare the written file with it.

#include <array>

namespace zel::figure {

struct BoneSpec {
    const char* name;
    int parent;     ///< Index into kBones, -1 for the root.
    float x, y, z;  ///< Rest position in the model's space.
};

/// Parents come before their children. Elbows sit a little forward of the shoulder-to-wrist line
/// and knees a little forward of the hip-to-ankle line, so that limbs rest slightly bent.
inline constexpr std::array<BoneSpec, 21> kBones{{
    {"rig:Hips", -1, 0, 0.42f, 0},
    {"rig:Spine", 0, 0, 0.50f, 0},
    {"rig:Chest", 1, 0, 0.60f, 0},
    {"rig:Neck", 2, 0, 0.70f, 0},
    {"rig:Head", 3, 0, 0.74f, 0},
    {"rig:LeftEye", 4, -0.075f, 0.92f, 0.17f},
    {"rig:RightEye", 4, 0.075f, 0.92f, 0.17f},
    {"rig:LeftShoulder", 2, -0.06f, 0.66f, 0},
    {"rig:LeftUpperArm", 7, -0.14f, 0.65f, 0},
    {"rig:LeftLowerArm", 8, -0.22f, 0.52f, 0.025f},
    {"rig:LeftHand", 9, -0.29f, 0.39f, 0.01f},
    {"rig:RightShoulder", 2, 0.06f, 0.66f, 0},
    {"rig:RightUpperArm", 11, 0.14f, 0.65f, 0},
    {"rig:RightLowerArm", 12, 0.22f, 0.52f, 0.025f},
    {"rig:RightHand", 13, 0.29f, 0.39f, 0.01f},
    {"rig:LeftUpperLeg", 0, -0.08f, 0.38f, 0},
    {"rig:LeftLowerLeg", 15, -0.085f, 0.21f, 0.02f},
    {"rig:LeftFoot", 16, -0.09f, 0.06f, 0},
    {"rig:RightUpperLeg", 0, 0.08f, 0.38f, 0},
    {"rig:RightLowerLeg", 18, 0.085f, 0.21f, 0.02f},
    {"rig:RightFoot", 19, 0.09f, 0.06f, 0},
}};

inline constexpr const char* kBlendShapes[] = {"Smile", "Frown", "Blink", "Open"};
inline constexpr const char* kClips[] = {"Idle", "Walk", "Wave", "Cheer", "Stretch"};

}  // namespace zel::figure
