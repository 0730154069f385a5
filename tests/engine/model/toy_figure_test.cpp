/*
 * Checks the toy figure's template and clips against the tables in the figure namespace, which
 * supply the expected bones, shape names and clip names. The fixture points the world's resources
 * at the test content folder, and toy() loads and instantiates the template for the tests. From
 * there the skeleton and mesh are compared with the tables, the skinning sum is redone by hand at
 * rest, and the clip curves are walked before one clip poses the model. An index into kBones is
 * also an index into the renderer's bone list, so the two orders must agree.
 */
#include "../../../tools/figure/toy_rig.hpp"
#include "engine/animation/clip.hpp"
#include "engine/assets/content_folder.hpp"
#include "engine/render/renderer.hpp"
#include "support/paths.hpp"
#include "support/world_test.hpp"

namespace zel::testing {
namespace {

using figure::kBones;

class ToyFigureTest : public WorldTest {
protected:
    ToyFigureTest() { world.resources().setContentFolder(std::make_shared<ContentFolder>(zel::testing::contentDir())); }
    // An ASSERT macro can't be used in a function that returns a value, so a missing template
    // throws instead, and GoogleTest turns that into a failure. The fault list is checked first,
    // so load errors are reported even when the throw follows.
    Object& toy() {
        Ref<Object> t = world.resources().loadTemplate("figures/toy");
        EXPECT_TRUE(world.resources().faults().empty());
        if (!t) throw std::runtime_error("no toy");
        return instantiate(*t);
    }
    // Searches depth first, starting with the object itself, and gives the first match or null.
    // The place in the tree plays no part, so the caller checks the parent separately.
    static Object* named(Object& o, std::string_view name) {
        if (o.name() == name) return &o;
        for (size_t i = 0; i < o.childCount(); ++i)
            if (Object* found = named(o.child(i), name)) return found;
        return nullptr;
    }
    static Vec3 rest(size_t b) { return {kBones[b].x, kBones[b].y, kBones[b].z}; }
};

TEST_F(ToyFigureTest, TheCommittedFileHasTheGeneratorsSkeletonInTheGamesSpace) {
    Object& root = toy();
    Object* model = root.find("Model");
    ASSERT_TRUE(model);
    ASSERT_TRUE(root.find("Model/rig:Hips/rig:Spine/rig:Chest/rig:Neck/rig:Head"));
    std::vector<Object*> bones;
    for (size_t b = 0; b < kBones.size(); ++b) {
        Object* found = named(*model, kBones[b].name);
        ASSERT_TRUE(found) << kBones[b].name;
        Object* parent = found->parent();
        // A negative parent index marks a root bone, which must hang directly under Model;
        // otherwise the index leads to the parent's own table entry.
        EXPECT_EQ(parent->name(), kBones[b].parent < 0 ? "Model" : kBones[size_t(kBones[b].parent)].name);
        EXPECT_LT(Vec3::distance(found->transform().position(), rest(b)), 1e-5f) << kBones[b].name;
        bones.push_back(found);
    }
    // Facing +z with its left at -x; elbows and knees rest bent forward.
    auto at = [&](const char* name) { return root.find(std::string("Model/") + name); };
    EXPECT_LT(bones[10]->transform().position().x, 0);  // rig:LeftHand
    // Positive when the middle joint lies further along +z than the midpoint of the two ends: with
    // ends at z 0 and 0.02 and the middle at 0.05, the result is 0.04.
    auto bend = [](Vec3 a, Vec3 mid, Vec3 c) { return mid.z - (a.z + c.z) * 0.5f; };
    EXPECT_GT(
        bend(bones[8]->transform().position(), bones[9]->transform().position(), bones[10]->transform().position()),
        0.01f);
    EXPECT_GT(
        bend(bones[15]->transform().position(), bones[16]->transform().position(), bones[17]->transform().position()),
        0.01f);
    ASSERT_TRUE(at("Body"));
    auto* body = at("Body")->getComponent<SkinnedMeshRenderer>();
    ASSERT_TRUE(body && body->mesh);
    ASSERT_EQ(body->bones.size(), kBones.size());
    // Compares addresses, not names: vertex weights pick bones by index, so the renderer must list
    // these very transforms in table order.
    for (size_t b = 0; b < kBones.size(); ++b) EXPECT_EQ(body->bones[b].get(), &bones[b]->transform());
    std::vector<std::string> shapes;
    for (auto& s : body->mesh->blendShapes) shapes.push_back(s.name);
    EXPECT_EQ(shapes, (std::vector<std::string>(std::begin(figure::kBlendShapes), std::end(figure::kBlendShapes))));
    EXPECT_EQ(body->mesh->submeshes.size(), 6u);
    for (size_t i = 0; i < body->materialCount(); ++i) EXPECT_EQ(body->sharedMaterial(i)->shader, "Toon");
    float front = -1;
    for (Vec3 p : body->mesh->positions) front = std::max(front, p.z);
    EXPECT_GT(front, 0.15f);  // the face
}

TEST_F(ToyFigureTest, AtRestEverySkinnedVertexLiesOnTheMesh) {
    Object& root = toy();
    // A moved and turned root makes a mix-up of local and world space show up as distance, which
    // an identity pose would hide.
    root.transform().setLocalPose({2, 0, -1}, Quat::euler(0, 150, 0));
    auto* body = root.find("Model/Body")->getComponent<SkinnedMeshRenderer>();
    const Mesh& m = *body->mesh;
    float worst = 0;
    for (size_t v = 0; v < m.vertexCount(); ++v) {
        Vec3 sum;
        for (int k = 0; k < 4; ++k) {
            size_t b = m.boneIndices[v][size_t(k)];
            // The bind pose takes the vertex into the bone's space and the bone's matrix takes it
            // back out to the world; the four weights are read as consecutive floats starting at
            // x.
            sum = sum + (body->bones[b]->localToWorld() * m.bindPoses[b]).multiplyPoint3x4(m.positions[v]) *
                            (&m.boneWeights[v].x)[k];
        }
        worst = std::max(worst, Vec3::distance(sum, body->transform().transformPoint(m.positions[v])));
    }
    EXPECT_LT(worst, 1e-4f);
}

TEST_F(ToyFigureTest, ClipsLoopAndKeyBonesOfTheFigure) {
    Object& root = toy();
    Object& model = *root.find("Model");
    const float lengths[] = {2, 1, 1.6f, 1.2f, 3};
    for (size_t c = 0; c < std::size(figure::kClips); ++c) {
        std::string name = figure::kClips[c];
        Ref<AnimationClip> clip = world.resources().load<AnimationClip>("figures/toy_model:" + name);
        ASSERT_TRUE(clip) << name;
        EXPECT_FLOAT_EQ(clip->length, lengths[c]) << name;
        for (const BoneCurve& curve : clip->bones) {
            EXPECT_TRUE(model.find(curve.path)) << name << " " << curve.path;
            // Equal first and last keys let the clip wrap without a jump. A curve may leave out a
            // channel, so an empty one passes.
            EXPECT_TRUE(curve.rotations.empty() || curve.rotations.front() == curve.rotations.back())
                << name << " " << curve.path;
            EXPECT_TRUE(curve.positions.empty() || curve.positions.front() == curve.positions.back())
                << name << " " << curve.path;
        }
        for (const BlendShapeCurve& curve : clip->blendShapes) {
            EXPECT_TRUE(model.find(curve.path)) << name;
            EXPECT_EQ(curve.weights.front(), curve.weights.back()) << name << " " << curve.shape;
        }
    }
    // Waving raises the right hand above the shoulder: the clip's rotations came through in the right sense.
    Ref<AnimationClip> wave = world.resources().load<AnimationClip>("figures/toy_model:Wave");
    // Poses the model by hand with the second key of the rotation curves, leaving bones without
    // rotation keys as they were.
    for (const BoneCurve& curve : wave->bones)
        if (!curve.rotations.empty()) model.find(curve.path)->transform().setLocalRotation(curve.rotations[1]);
    Object* hand =
        model.find("rig:Hips/rig:Spine/rig:Chest/rig:RightShoulder/rig:RightUpperArm/rig:RightLowerArm/rig:RightHand");
    Object* shoulder = model.find("rig:Hips/rig:Spine/rig:Chest/rig:RightShoulder");
    ASSERT_TRUE(hand && shoulder);
    EXPECT_GT(hand->transform().position().y, shoulder->transform().position().y + 0.1f);
    EXPECT_GT(hand->transform().position().x, 0);
}

}  // namespace
}  // namespace zel::testing
