#pragma once
// A biped made of plain transforms for the solver tests, in several shapes:
// bones are placed in world space, so any local axes and proportions can be asked for.

#include "engine/ik/full_body_ik.hpp"
#include "engine/math/random.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"

#include <array>
#include <vector>

namespace zel::testing {

struct BipedShape {
    const char* name = "ours";
    float upperArm = 0.28f, forearm = 0.26f, thigh = 0.42f, calf = 0.40f;
    bool straightLimbs = false;  ///< T-pose: arms level and straight, legs straight down.
    bool oddAxes = false;        ///< Every bone gets a random local frame.
};

inline const std::array<BipedShape, 4>& bipedShapes() {
    static const std::array<BipedShape, 4> shapes = {{
        {"ours", 0.28f, 0.26f, 0.42f, 0.40f, false, false},
        {"longArms", 0.5f, 0.46f, 0.32f, 0.3f, false, false},
        {"tPose", 0.3f, 0.3f, 0.45f, 0.45f, true, false},
        {"oddAxes", 0.25f, 0.3f, 0.4f, 0.44f, false, true},
    }};
    return shapes;
}

/// The figure: its bones in the order of `bones`, each with its parent's index.
struct BipedFigure {
    Object* character = nullptr;
    FullBodyIK* ik = nullptr;
    std::vector<Transform*> bones;
    std::vector<int> parents;
    std::vector<Quat> restLocal;
    std::vector<float> lengths;  ///< Distance to the parent in the rest pose (world).

    Transform& bone(const char* name) const {
        for (Transform* t : bones)
            if (t->object().name() == name) return *t;
        throw std::runtime_error(name);
    }

    /// Each bone turned from its rest pose by a random rotation of up to its own range.
    void randomPose(Random& random, float pelvisShift) const {
        for (size_t i = 0; i < bones.size(); ++i) {
            float range = ranges[i];
            Quat turn = Quat::angleAxis(random.range(-range, range), random.onUnitSphere());
            bones[i]->setLocalRotation(restLocal[i] * turn);
        }
        bones[0]->setLocalPosition(restPelvis + random.insideUnitSphere() * pelvisShift);
    }

    void restPose() const {
        for (size_t i = 0; i < bones.size(); ++i) bones[i]->setLocalRotation(restLocal[i]);
        bones[0]->setLocalPosition(restPelvis);
    }

    std::vector<float> ranges;
    Vec3 restPelvis;
};

/// Builds the figure under a new character object placed at `place`, turned by `turn` and scaled by `scale`.
inline BipedFigure makeBiped(World& world, const BipedShape& shape, Vec3 place = {}, Quat turn = {}, float scale = 1,
                             uint64_t seed = 1) {
    BipedFigure f;
    f.character = &world.createObject("Character");
    Transform& root = f.character->transform();
    root.setPosition(place);
    root.setRotation(turn);
    root.setLocalScale(Vec3::one() * scale);
    Random random(seed);
    auto add = [&](const char* name, int parent, Vec3 local, float range) {
        Transform* up = parent < 0 ? &root : f.bones[size_t(parent)];
        Object& o = world.createObject(name, up);
        o.transform().setPosition(root.transformPoint(local));
        o.transform().setRotation(turn * (shape.oddAxes ? random.rotation() : Quat{}));
        f.bones.push_back(&o.transform());
        f.parents.push_back(parent);
        f.ranges.push_back(range);
        return int(f.bones.size()) - 1;
    };
    auto limbDir = [&](Vec3 bent, Vec3 straight) { return (shape.straightLimbs ? straight : bent).normalized(); };
    int hips = add("rig:Hips", -1, {0, 1, 0}, 25);
    int spine = add("rig:Spine", hips, {0, 1.1f, 0.01f}, 15);
    int chest = add("rig:Spine1", spine, {0, 1.25f, 0.02f}, 15);
    int neck = add("rig:Neck", chest, {0, 1.45f, 0.01f}, 15);
    add("rig:Head", neck, {0, 1.55f, 0.02f}, 30);
    for (float side : {-1.0f, 1.0f}) {
        bool left = side < 0;
        int clavicle = add(left ? "rig:LeftShoulder" : "rig:RightShoulder", chest, {0.05f * side, 1.42f, 0}, 0);
        Vec3 shoulder{0.18f * side, 1.42f, 0};
        Vec3 elbow = shoulder + limbDir({0.1f * side, -1, -0.15f}, {side, 0, 0}) * shape.upperArm;
        Vec3 hand = elbow + limbDir({0.05f * side, -1, 0.25f}, {side, 0, 0}) * shape.forearm;
        int upper = add(left ? "rig:LeftArm" : "rig:RightArm", clavicle, shoulder, 110);
        int fore = add(left ? "rig:LeftForeArm" : "rig:RightForeArm", upper, elbow, 120);
        add(left ? "rig:LeftHand" : "rig:RightHand", fore, hand, 40);
        Vec3 hip{0.1f * side, 0.95f, 0};
        Vec3 knee = hip + limbDir({0.02f * side, -1, 0.12f}, {0, -1, 0}) * shape.thigh;
        Vec3 ankle = knee + limbDir({0, -1, -0.1f}, {0, -1, 0}) * shape.calf;
        int thigh = add(left ? "rig:LeftUpLeg" : "rig:RightUpLeg", hips, hip, 60);
        int calf = add(left ? "rig:LeftLeg" : "rig:RightLeg", thigh, knee, 100);
        add(left ? "rig:LeftFoot" : "rig:RightFoot", calf, ankle, 30);
    }
    for (size_t i = 0; i < f.bones.size(); ++i) {
        f.restLocal.push_back(f.bones[i]->localRotation());
        int p = f.parents[i];
        f.lengths.push_back(p < 0 ? 0 : Vec3::distance(f.bones[i]->position(), f.bones[size_t(p)]->position()));
    }
    f.restPelvis = f.bones[0]->localPosition();
    f.ik = &f.character->addComponent<FullBodyIK>();
    f.ik->detectReferences();
    return f;
}

}  // namespace zel::testing
