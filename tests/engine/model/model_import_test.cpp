/*
 * Builds a small glTF model in memory, writes it to a temporary folder and loads it through the
 * world's resources, as a game would. The tests then compare the resulting objects, mesh, material
 * and clip with values converted by hand to the left-handed space. Other tests start from the same
 * JSON and change one part of it, for instance to get a cubic curve, an outside buffer file or a
 * damaged model. A failed load returns a null reference and leaves its reason in the fault list,
 * which the assertions print or search. Since so many cases index into that JSON, its numbering of
 * views, accessors and nodes must stay stable.
 */
#include "engine/animation/clip.hpp"
#include "engine/animation/clip_sampler.hpp"
#include "engine/assets/content_folder.hpp"
#include "engine/render/renderer.hpp"
#include "support/temp_folder.hpp"
#include "support/world_test.hpp"

#include <nlohmann/json.hpp>

#include <cstring>

namespace zel::testing {
namespace {

using json = nlohmann::json;

// Packs three bytes into 24 bits and writes them as four groups of six. Missing bytes at the end
// count as zero bits and their characters become =, so the single byte 0x01 gives AQ==.
std::string base64(const std::vector<std::uint8_t>& bytes) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t v = std::uint32_t(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= std::uint32_t(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) v |= bytes[i + 2];
        out += abc[(v >> 18) & 63];
        out += abc[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? abc[(v >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? abc[v & 63] : '=';
    }
    return out;
}

template <class T>
void append(std::vector<std::uint8_t>& buf, std::initializer_list<T> values) {
    // Copies each value's bytes in the machine's own order. glTF buffers are little-endian, so the
    // model is valid only when built on a little-endian machine. Callers name T explicitly, since
    // it decides how many bytes each value takes.
    for (T v : values) {
        std::uint8_t b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T));
        buf.insert(buf.end(), b, b + sizeof(T));
    }
}

/// One skinned, morphing, animated triangle, in the file's right-handed space, with its buffer in a data URI.
json tinyModel() {
    // The offsets noted here are repeated in the view table below, so adding or resizing a block
    // means updating both.
    std::vector<std::uint8_t> buf;
    append<float>(buf, {0, 0, 1, 1, 0, 1, 0, 1, 1});                        // 0: positions, 36 bytes
    // Three indices take 6 bytes and end at 42; the fourth pads to 44, because the floats that
    // follow must start on a multiple of four.
    append<std::uint16_t>(buf, {0, 1, 2, 0});                               // 36: indices (padded)
    // Only the third vertex moves, by 0.5 along z, so a mirrored sign is visible in the imported
    // shape.
    append<float>(buf, {0, 0, 0, 0, 0, 0, 0, 0, 0.5f});                     // 44: morph target
    // Together with the weights below: the first vertex follows joint 0, the third follows joint
    // 1, and the second is shared half and half.
    append<std::uint8_t>(buf, {0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0});        // 80: joints
    append<float>(buf, {1, 0, 0, 0, 0.5f, 0.5f, 0, 0, 1, 0, 0, 0});         // 92: weights
    // Matrices are stored column by column, so the translation is in the last four numbers. The
    // second one, (-1, -2, -3), undoes the position of the Tip node, which puts the vertices at
    // rest where the plain mesh has them.
    append<float>(buf, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0,  0,  0,  1,  // 140: inverse binds
                        1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, -2, -3, 1});
    append<float>(buf, {0, 1});                                        // 268: key times
    // A quarter turn about x at time 0, then no rotation at time 1.
    append<float>(buf, {0.70710678f, 0, 0, 0.70710678f, 0, 0, 0, 1});  // 276: rotations
    append<float>(buf, {0, 1});                                        // 308: weights keys
    json views = json::array();
    // Accessor n below reads view n, so the order of this table is also the numbering the
    // accessors use.
    for (auto [offset, length] : std::initializer_list<std::pair<int, int>>{
             {0, 36}, {36, 6}, {44, 36}, {80, 12}, {92, 48}, {140, 128}, {268, 8}, {276, 32}, {308, 8}})
        views.push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", length}});
    // nlohmann reads a braced list as an object when each element is a pair starting with a
    // string, and as an array otherwise, so the depth of the braces decides the shape of the JSON.
    // Nodes refer to each other by position: 0 is Shape, 1 is Root with children 2 and 3, 2 is Tip
    // and 3 is Spin.
    return {
        {"asset", {{"version", "2.0"}}},
        {"buffers", {{{"byteLength", buf.size()}, {"uri", "data:application/octet-stream;base64," + base64(buf)}}}},
        {"bufferViews", views},
        {"accessors",
         {{{"bufferView", 0},
           {"componentType", 5126},
           {"count", 3},
           {"type", "VEC3"},
           {"min", {0, 0, 1}},
           {"max", {1, 1, 1}}},
          {{"bufferView", 1}, {"componentType", 5123}, {"count", 3}, {"type", "SCALAR"}},
          {{"bufferView", 2},
           {"componentType", 5126},
           {"count", 3},
           {"type", "VEC3"},
           {"min", {0, 0, 0}},
           {"max", {0, 0, 0.5}}},
          {{"bufferView", 3}, {"componentType", 5121}, {"count", 3}, {"type", "VEC4"}},
          {{"bufferView", 4}, {"componentType", 5126}, {"count", 3}, {"type", "VEC4"}},
          {{"bufferView", 5}, {"componentType", 5126}, {"count", 2}, {"type", "MAT4"}},
          {{"bufferView", 6}, {"componentType", 5126}, {"count", 2}, {"type", "SCALAR"}, {"min", {0}}, {"max", {1}}},
          {{"bufferView", 7}, {"componentType", 5126}, {"count", 2}, {"type", "VEC4"}},
          {{"bufferView", 8}, {"componentType", 5126}, {"count", 2}, {"type", "SCALAR"}}}},
        {"materials",
         {{{"name", "Paint"},
           {"pbrMetallicRoughness", {{"baseColorFactor", {1, 0.5, 0.25, 1}}}},
           {"extras", {{"shader", "Toon"}}}}}},
        {"meshes",
         {{{"name", "Tri"},
           {"primitives",
            {{{"attributes", {{"POSITION", 0}, {"JOINTS_0", 3}, {"WEIGHTS_0", 4}}},
              {"indices", 1},
              {"material", 0},
              {"targets", {{{"POSITION", 2}}}}}}},
           {"extras", {{"targetNames", {"Puff"}}}}}}},
        {"skins", {{{"joints", {1, 2}}, {"inverseBindMatrices", 5}}}},
        {"nodes",
         {{{"name", "Shape"}, {"mesh", 0}, {"skin", 0}},
          {{"name", "Root"}, {"children", {2, 3}}},
          {{"name", "Tip"}, {"translation", {1, 2, 3}}},
          {{"name", "Spin"}, {"rotation", {0.5, 0.5, 0.5, 0.5}}}}},
        {"scenes", {{{"nodes", {0, 1}}}}},
        {"animations",
         {{{"name", "Turn"},
           {"samplers", {{{"input", 6}, {"output", 7}}, {{"input", 6}, {"output", 8}}}},
           {"channels",
            {{{"sampler", 0}, {"target", {{"node", 2}, {"path", "rotation"}}}},
             {{"sampler", 1}, {"target", {{"node", 0}, {"path", "weights"}}}}}}}}},
    };
}

class ModelImportTest : public WorldTest {
protected:
    void useFolder(const std::filesystem::path& root) {
        world.resources().setContentFolder(std::make_shared<ContentFolder>(root));
    }
    // Writes the model, makes the folder the content root and loads by path without the extension.
    // The result is null when the import fails, and faultText then tells why.
    Ref<Object> loadTiny(const json& model, const std::string& name = "props/tiny.gltf") {
        content.write(name, model.dump());
        useFolder(content.path());
        return world.resources().loadTemplate("props/tiny");
    }
    // Joins the fault lines so that an assertion can print them or compare them with an empty
    // text.
    std::string faultText() {
        std::string all;
        for (auto& f : world.resources().faults()) all += f.line + "\n";
        return all;
    }
    TempFolder content;
};

/// Where a vertex lands in the world when skinned by the current pose.
Vec3 skinned(const SkinnedMeshRenderer& r, size_t v) {
    const Mesh& m = *r.mesh;
    Vec3 sum;
    // Reads the four weights as an array starting at x, so they must lie next to each other in
    // memory.
    const float* w = &m.boneWeights[v].x;
    for (int k = 0; k < 4; ++k)
        if (w[k] > 0) {
            // The bind pose takes the vertex from mesh space into the bone's space, and the bone's
            // matrix takes it from there to the world. The weighted results add up to the final
            // position.
            size_t b = m.boneIndices[v][size_t(k)];
            sum = sum + (r.bones[b]->localToWorld() * m.bindPoses[b]).multiplyPoint3x4(m.positions[v]) * w[k];
        }
    return sum;
}

TEST_F(ModelImportTest, ConvertsToTheGamesLeftHandedSpace) {
    Ref<Object> root = loadTiny(tinyModel());
    ASSERT_TRUE(root) << faultText();
    EXPECT_EQ(faultText(), "");
    EXPECT_EQ(root->name(), "tiny");
    Object* tip = root->find("Root/Tip");
    ASSERT_TRUE(tip);
    // Changing handedness mirrors the z axis, so 3 becomes -3.
    EXPECT_EQ(tip->transform().localPosition(), Vec3(1, 2, -3));
    // Mirroring z flips the sign of a rotation's x and y parts and keeps z and w.
    EXPECT_EQ(root->find("Root/Spin")->transform().localRotation(), Quat(-0.5f, -0.5f, 0.5f, 0.5f));

    auto* r = root->find("Shape")->getComponent<SkinnedMeshRenderer>();
    ASSERT_TRUE(r && r->mesh);
    const Mesh& mesh = *r->mesh;
    EXPECT_EQ(mesh.positions, (std::vector<Vec3>{{0, 0, -1}, {1, 0, -1}, {0, 1, -1}}));
    ASSERT_EQ(mesh.submeshes.size(), 1u);
    EXPECT_EQ(mesh.submeshes[0], (std::vector<std::uint32_t>{0, 2, 1}));  // turned over with the mirror
    ASSERT_EQ(mesh.blendShapes.size(), 1u);
    EXPECT_EQ(mesh.blendShapes[0].name, "Puff");
    // Morph targets hold offsets, and these must be mirrored along with the positions or the shape
    // would push the wrong way.
    EXPECT_EQ(mesh.blendShapes[0].positions[2], Vec3(0, 0, -0.5f));
    // Bind poses mirrored like everything else: at rest each skinned vertex lies where the plain one does.
    ASSERT_EQ(r->bones.size(), 2u);
    // The skin lists nodes 1 and 2, so its second bone must be the Tip.
    EXPECT_EQ(r->bones[1].get(), &tip->transform());
    // Works on a copy so as to check that its renderer uses the copy's own bones. Were they still
    // the template's, moving the copy would leave the skinned vertices behind and the comparison
    // below would fail.
    Object& copy = instantiate(*root);
    auto* live = copy.find("Shape")->getComponent<SkinnedMeshRenderer>();
    // Moves and turns only the root of the copy. The bones keep their rest pose relative to it, so
    // skinned and plain vertices must still agree.
    copy.transform().setLocalPose({5, 0, 0}, Quat::euler(0, 40, 0));
    for (size_t v = 0; v < 3; ++v)
        EXPECT_EQ(skinned(*live, v), live->transform().transformPoint(mesh.positions[v])) << v;

    Material* paint = r->sharedMaterial(0);
    ASSERT_TRUE(paint);
    // The shader name comes from the material's extras, where the model can carry values glTF has
    // no field for.
    EXPECT_EQ(paint->shader, "Toon");
    EXPECT_EQ(paint->color, Color(1, 0.5f, 0.25f, 1));

    // Parts of a model are addressed as the model's path, a colon and the part's name.
    Ref<AnimationClip> clip = world.resources().load<AnimationClip>("props/tiny:Turn");
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->length, 1);
    ASSERT_EQ(clip->bones.size(), 1u);
    // Curves find their target by a path of names below the model's root, which is itself left
    // out.
    EXPECT_EQ(clip->bones[0].path, "Root/Tip");
    EXPECT_EQ(clip->bones[0].rotations[0], Quat(-0.70710678f, 0, 0, 0.70710678f));
    ASSERT_EQ(clip->blendShapes.size(), 1u);
    EXPECT_EQ(clip->blendShapes[0].path, "Shape");
    EXPECT_EQ(clip->blendShapes[0].shape, "Puff");
    // glTF weights run from 0 to 1, while the clip holds percentages, so 1 becomes 100.
    EXPECT_EQ(clip->blendShapes[0].weights, (std::vector<float>{0, 100}));
    // Compares pointers: loading the mesh by name must give the very object the renderer uses, not
    // a second copy.
    EXPECT_EQ(world.resources().load<Mesh>("props/tiny:Tri").get(), r->mesh.get());
    EXPECT_FALSE(world.resources().load<AnimationClip>("props/tiny:Nothing"));
}

TEST_F(ModelImportTest, CubicCurvesPlayTheirShapeNotAStraightLine) {
    // The blend-shape curve eases in and out: flat tangents at both keys.
    json model = tinyModel();
    std::vector<std::uint8_t> cubic;
    // A cubic sampler stores three numbers per key, so two keys need six. All tangents are 0 and
    // the values go from 0 to 1.
    append<float>(cubic, {0, 0, 0, 0, 1, 0});  // in-tangent, value, out-tangent per key
    // The curve gets its own buffer at index 1, which leaves the offsets of the first one alone.
    // The new view and accessor both land at index 9.
    model["buffers"].push_back(
        {{"byteLength", cubic.size()}, {"uri", "data:application/octet-stream;base64," + base64(cubic)}});
    model["bufferViews"].push_back({{"buffer", 1}, {"byteOffset", 0}, {"byteLength", cubic.size()}});
    model["accessors"].push_back({{"bufferView", 9}, {"componentType", 5126}, {"count", 6}, {"type", "SCALAR"}});
    // Sampler 1 drives the blend-shape weight. It keeps the key times of accessor 6 and only takes
    // its values from the new accessor.
    model["animations"][0]["samplers"][1] = {{"input", 6}, {"output", 9}, {"interpolation", "CUBICSPLINE"}};
    ASSERT_TRUE(loadTiny(model)) << faultText();
    Ref<AnimationClip> clip = world.resources().load<AnimationClip>("props/tiny:Turn");
    ASSERT_TRUE(clip);
    ASSERT_EQ(clip->blendShapes.size(), 1u);
    const BlendShapeCurve& c = clip->blendShapes[0];
    // With flat tangents the curve is 3t^2 - 2t^3, which at 0.25 is 0.1875 - 0.03125 = 0.15625. A
    // straight line would give 25 instead of about 15.6; the middle check alone could not tell
    // them apart, as both pass through 50.
    EXPECT_NEAR(sampleFloat(c.times, c.weights, 0.25f), 100 * 0.15625f, 0.5f);
    EXPECT_NEAR(sampleFloat(c.times, c.weights, 0.5f), 50, 0.5f);
    EXPECT_NEAR(sampleFloat(c.times, c.weights, 1), 100, 1e-4);
}

TEST_F(ModelImportTest, ATemplateCanUseAModel) {
    // The child takes its content from the model and is named Model, so that name stands in for
    // the model's root in the path looked up below.
    content.write("props/holder.yaml", "name: Holder\nchildren:\n  - use: props/tiny\n    name: Model\n");
    Ref<Object> model = loadTiny(tinyModel());
    ASSERT_TRUE(model) << faultText();
    Ref<Object> holder = world.resources().loadTemplate("props/holder");
    ASSERT_TRUE(holder) << faultText();
    EXPECT_TRUE(holder->find("Model/Root/Tip")) << faultText();
}

// One way to damage the model: spoil edits a new copy of the valid JSON, and name labels the case
// in failure messages.
struct Hostile {
    const char* name;
    std::function<void(json&)> spoil;
    const char* fault;  ///< Part of the fault line.
};

TEST_F(ModelImportTest, DamagedOrHostileModelsAreClearFaults) {
    // Each case breaks one thing in an otherwise valid model, so the expected text shows that the
    // importer found that very problem.
    const Hostile cases[] = {
        {"index past the vertices",
         [](json& m) {
             // Points the index accessor at the float weights and reads them as 32-bit integers.
             // The first, 1.0f, has the bits 0x3F800000 and so becomes index 1065353216, far past
             // the three vertices.
             m["accessors"][1]["bufferView"] = 4;
             m["accessors"][1]["componentType"] = 5125;
         },
         "is past the 3 vertices"},
        {"short accessor", [](json& m) { m["accessors"][0]["count"] = 100; }, "do not fit in buffer view 0"},
        {"view past its buffer", [](json& m) { m["bufferViews"][0]["byteLength"] = 4000; },
         "runs past the end of buffer 0"},
        {"nodes in a loop", [](json& m) { m["nodes"][2]["children"] = {1}; }, "node 1 is its own ancestor"},
        {"node with two parents", [](json& m) { m["nodes"][0]["children"] = {2}; }, "node 2 has two parents"},
        {"node its own child", [](json& m) { m["nodes"][2]["children"] = {2}; }, "own child"},
        {"missing buffer file", [](json& m) { m["buffers"][0]["uri"] = "missing.bin"; }, "missing.bin"},
        {"no such buffer", [](json& m) { m["bufferViews"][3]["buffer"] = 4; }, "buffer 4"},
        {"wrong accessor type", [](json& m) { m["accessors"][0]["type"] = "VEC2"; }, "is VEC2, expected VEC3"},
        {"wrong component type", [](json& m) { m["accessors"][4]["componentType"] = 5125; }, "component type"},
        {"accessor out of range", [](json& m) { m["meshes"][0]["primitives"][0]["attributes"]["POSITION"] = 42; },
         "accessor 42 does not exist"},
        {"joint past the skin", [](json& m) { m["skins"][0]["joints"] = {1}; }, "past the 1 joints"},
        {"mesh out of range", [](json& m) { m["nodes"][0]["mesh"] = 9; }, "mesh 9"},
        {"material out of range", [](json& m) { m["meshes"][0]["primitives"][0]["material"] = 3; }, "material 3"},
        {"key times going back",
         [](json& m) {
             // Takes the rotation values as key times; they begin 0.707, 0, so the second key lies
             // before the first.
             m["accessors"][6]["bufferView"] = 7;
             m["accessors"][6]["count"] = 2;
         },
         "times"},
        {"uri leaving the folder", [](json& m) { m["buffers"][0]["uri"] = "../../etc/passwd"; },
         "outside the model's folder"},
        {"absolute uri", [](json& m) { m["buffers"][0]["uri"] = "/etc/passwd"; }, "passwd"},
        {"position beyond a float",
         [](json& m) {
             // The largest float is about 3.4e38. JSON numbers are read as doubles, so 1e39 parses
             // well but would turn into infinity when narrowed.
             m["nodes"][1]["translation"] = {0, 1e39, 0};
         },
         "node 1 translation: 1e+39 is not a number a float can hold"},
        {"rotation beyond a float",
         [](json& m) {
             m["nodes"][0]["rotation"] = {0, 0, 0, -1e300};
         },
         "node 0 rotation: -1e+300 is not"},
        {"matrix beyond a float",
         [](json& m) { m["nodes"][0]["matrix"] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 4e38, 0, 0, 1}; },
         "node 0 matrix: 4e+38 is not"},
        {"colour beyond a float",
         [](json& m) {
             m["materials"][0]["pbrMetallicRoughness"]["baseColorFactor"] = {1, 1, 1e39, 1};
         },
         "material 0 base colour: 1e+39 is not"},
        {"not a model",
         [](json& m) {
             // Replaces the whole document with an array. It is still valid JSON, so the case
             // needs an importer that checks for an object first, and the fault only has to name
             // the file.
             m = json::array({1, 2});
         },
         "props/tiny.gltf:"},
    };
    for (const Hostile& c : cases) {
        // Each case gets its own folder and world, so that neither faults nor loaded resources
        // carry over from the case before.
        TempFolder folder;
        json model = tinyModel();
        c.spoil(model);
        folder.write("props/tiny.gltf", model.dump());
        World fresh;
        fresh.resources().setContentFolder(std::make_shared<ContentFolder>(folder.path()));
        Ref<Object> root = fresh.resources().loadTemplate("props/tiny");
        EXPECT_FALSE(root) << c.name;
        std::string text;
        for (auto& f : fresh.resources().faults()) text += f.line + "\n";
        // The expected part may appear in any of the collected fault lines.
        EXPECT_NE(text.find(c.fault), std::string::npos) << c.name << ": " << text;
        // rfind with position 0 matches only at the start, so the first fault line must begin with
        // the file's path. That tells the reader of the log which model to look at.
        EXPECT_EQ(text.rfind("props/tiny.gltf: ", 0), 0u) << c.name << ": " << text;
    }
}

TEST_F(ModelImportTest, OutsideFilesMayComeFromTheModelsOwnFolder) {
    json model = tinyModel();
    std::string uri = model["buffers"][0]["uri"];
    // A data URI has its base64 text after the first comma.
    std::string data = uri.substr(uri.find(',') + 1);
    // The same bytes, as a file beside the model.
    std::vector<std::uint8_t> bytes;
    // The reverse of the alphabet in base64: A to Z are 0 to 25, a to z 26 to 51, the digits 52 to
    // 61, + is 62, and what remains counts as 63.
    auto value = [](char ch) -> int {
        return ch >= 'A' && ch <= 'Z'   ? ch - 'A'
               : ch >= 'a' && ch <= 'z' ? ch - 'a' + 26
               : ch >= '0' && ch <= '9' ? ch - '0' + 52
               : ch == '+'              ? 62
                                        : 63;
    };
    for (size_t i = 0; i + 3 < data.size() + 1 && data[i] != '='; i += 4) {
        std::uint32_t v = 0;
        int have = 0;
        for (int k = 0; k < 4; ++k) {
            // Padding adds zero bits, so v holds 24 bits for each group, while have counts the
            // real characters.
            bool pad = i + size_t(k) >= data.size() || data[i + size_t(k)] == '=';
            v = (v << 6) | std::uint32_t(pad ? 0 : value(data[i + size_t(k)]));
            have += !pad;
        }
        // A group with n real characters carries n - 1 bytes, taken from the top. The buffer's 316
        // bytes are 105 groups of three plus one, so the last group has two characters and gives a
        // single byte.
        for (int k = 0; k < have - 1; ++k) bytes.push_back(std::uint8_t(v >> (16 - 8 * k)));
    }
    content.write("props/tiny.bin", std::string(bytes.begin(), bytes.end()));
    // The name is resolved against the folder of the model, props, not the content root. The
    // byteLength in the JSON still fits, as the file holds the same bytes.
    model["buffers"][0]["uri"] = "tiny.bin";
    EXPECT_TRUE(loadTiny(model)) << faultText();
}

}  // namespace
}  // namespace zel::testing
