/*
 * Turns a parsed glTF document into one object tree plus the textures, materials, meshes and clips
 * that go with it, all handed to Resources. importModel reads the file and gives the document to
 * an Importer, whose build works in a fixed order because later steps look up earlier results by
 * document index. Textures come before materials, and the whole node tree comes before renderers
 * and clips, since bones and curve paths may point anywhere in it. Positions, poses, bind poses
 * and keys pass through flip on the way, so that they agree on one left-handed space.
 */
#include "engine/model/model_import.hpp"

#include "engine/animation/clip.hpp"
#include "engine/assets/content_folder.hpp"
#include "engine/model/gltf_document.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/world.hpp"

#include <algorithm>
#include <map>

namespace zel {
namespace {

// The files are right-handed with +z toward the viewer; the game is left-handed with +z away. Mirroring z
// turns positions to (x, y, -z), rotations to (-x, -y, z, w), matrices to S M S, and turns every triangle over.
Vec3 flip(Vec3 v) { return {v.x, v.y, -v.z}; }
// A quarter turn about +y, (0, 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707): its axis lies in
// the mirror plane, so the turn runs the other way. A turn about z keeps its sense.
Quat flip(Quat q) { return {-q.x, -q.y, q.z, q.w}; }
// S is diag(1, 1, -1, 1), so an entry changes sign when it is in row 2 or column 2 but not in
// both; (2, 2) is negated twice and stays.
Mat4 flip(const Mat4& m) {
    Mat4 out = m;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if ((r == 2) != (c == 2)) out.at(r, c) = -m.at(r, c);
    return out;
}

std::string lowerExtension(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    // std::tolower is undefined for negative values, which a plain char can hold, hence the
    // unsigned char.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext;
}

/// A new asset with its type known, as loading and copying expect.
template <class T>
std::unique_ptr<T> make() {
    // The cast holds because the object was created through T's own type entry.
    return std::unique_ptr<T>(static_cast<T*>(Types::get<T>().create()));
}

// The state of one import. Its raw pointers refer to assets already passed to Resources and to
// objects made by the world, so the importer frees none of them. The document is held by reference
// and must outlive build.
class Importer {
public:
    Importer(Resources& res, const gltf::Document& doc, std::string key) : res_(res), doc_(doc), key_(std::move(key)) {}

    Object* build(const std::string& rootName) {
        makeTextures();
        makeMaterials();
        Object& root = res_.world().newObject(rootName, true);
        // Sized up front so that makeNode can store by document index. A node that no root reaches
        // keeps its null, which later steps test for.
        objects_.assign(doc_.nodes.size(), nullptr);
        for (int n : doc_.roots) makeNode(n, root.transform(), "");
        // A second pass, because a skinned node may come before its joints in the tree; adding
        // renderers on the way down would find those bones still null.
        for (size_t i = 0; i < doc_.nodes.size(); ++i)
            if (objects_[i]) addRenderer(int(i));
        makeClips();
        return &root;
    }

private:
    // Names the asset before handing it over, since the part is registered under that name. With
    // the key "figures/toy_model" a mesh "Body" becomes "figures/toy_model:Body"; with an empty
    // key it stays "Body" and is kept without being registered as a part.
    template <class T>
    T* keep(std::unique_ptr<T> asset, const std::string& name) {
        asset->setName(key_.empty() ? name : key_ + ":" + name);
        T* kept = static_cast<T*>(res_.keep(std::move(asset)));
        if (!key_.empty()) res_.addPart(kept->name(), kept);
        return kept;
    }

    // Adds exactly one entry per document texture, because materials index textures_ by document
    // number. Two textures over one image become two assets, as filter and wrap belong to the
    // asset.
    void makeTextures() {
        for (size_t i = 0; i < doc_.textures.size(); ++i) {
            const auto& src = doc_.textures[i];
            const auto& image = doc_.images[size_t(src.image)];
            auto t = make<Texture>();
            t->setPixels(image.width, image.height, image.rgba);
            t->filter = src.nearest ? TextureFilter::Nearest : TextureFilter::Linear;
            t->wrap = src.repeat ? TextureWrap::Repeat : TextureWrap::Clamp;
            textures_.push_back(keep(std::move(t), "Texture" + std::to_string(i)));
        }
    }

    void makeMaterials() {
        for (const auto& src : doc_.materials) {
            auto m = make<Material>();
            m->shader = src.shader;
            m->color = src.baseColor;
            m->emission = src.emissive;
            if (src.baseColorTexture >= 0) m->mainTexture = textures_[size_t(src.baseColorTexture)];
            // Blended surfaces mix as source * alpha + destination * (1 - alpha), and leave depth
            // unwritten so that they do not block surfaces behind them that are drawn later.
            if (src.alphaMode == gltf::AlphaMode::Blend) {
                m->srcBlend = BlendFactor::SrcAlpha;
                m->dstBlend = BlendFactor::OneMinusSrcAlpha;
                m->depthWrite = false;
                m->renderQueue = RenderQueue::Transparent;
            } else if (src.alphaMode == gltf::AlphaMode::Mask) {
                // Blending and depth writes keep the defaults of Material here; the cutoff travels
                // as a shader parameter.
                m->renderQueue = RenderQueue::AlphaTest;
                m->setFloat("_Cutoff", src.alphaCutoff);
            }
            materials_.push_back(keep(std::move(m), src.name));
        }
    }

    // Made on first need and then shared, so a file whose drawn primitives all name a material
    // gets no "Default" asset.
    Material* defaultMaterial() {
        if (!plain_) plain_ = keep(make<Material>(), "Default");
        return plain_;
    }

    void makeNode(int index, Transform& parent, const std::string& parentPath) {
        const gltf::Node& node = doc_.nodes[size_t(index)];
        Object& o = res_.world().newObject(node.name, true);
        World::linkChild(o.transform(), parent);
        // The pose is set after linking, so that the file's values, which are relative to the
        // parent, are the ones that stand.
        o.transform().setLocalPose(flip(node.translation), flip(node.rotation));
        // Scale is not flipped: S M S changes the sign of a diagonal z entry twice.
        o.transform().setLocalScale(node.scale);
        objects_[size_t(index)] = &o;
        // Paths start below the root that build makes: a top node "Hips" with a child "Spine"
        // gives "Hips" and "Hips/Spine". makeClips writes these into its curves.
        std::string path = parentPath.empty() ? node.name : parentPath + "/" + node.name;
        paths_[index] = path;
        for (int c : node.children) makeNode(c, o.transform(), path);
    }

    /// The mesh of a node; one per skin, since the bind poses belong to the mesh.
    Mesh* meshFor(int mesh, int skin) {
        auto found = meshes_.find({mesh, skin});
        if (found != meshes_.end()) return found->second;
        const gltf::MeshData& src = doc_.meshes[size_t(mesh)];
        auto m = make<Mesh>();
        // All primitives share one set of vertex arrays, so an attribute found in one of them is
        // filled in for the rest; otherwise its array would fall out of step with positions.
        bool anyNormals = false, allNormals = true, anyUvs = false, anyColors = false, anySkin = false;
        for (const auto& p : src.primitives) {
            anyNormals |= !p.normals.empty();
            allNormals &= !p.normals.empty();
            anyUvs |= !p.uvs.empty();
            anyColors |= !p.colors.empty();
            anySkin |= !p.joints.empty();
        }
        // Without a skin there are no bind poses, so any joints in the primitives are ignored.
        anySkin &= skin >= 0;
        m->blendShapes.resize(src.targetNames.size());
        for (size_t t = 0; t < src.targetNames.size(); ++t) m->blendShapes[t].name = src.targetNames[t];
        for (const auto& p : src.primitives) {
            // Indices count from the primitive's own first vertex and are shifted by what is
            // already stored: after a primitive of 24 vertices, index 5 becomes 29.
            auto base = std::uint32_t(m->positions.size());
            size_t n = p.positions.size();
            for (size_t i = 0; i < n; ++i) {
                m->positions.push_back(flip(p.positions[i]));
                if (anyNormals) m->normals.push_back(p.normals.empty() ? Vec3{} : flip(p.normals[i]));
                if (anyUvs) m->uvs.push_back(p.uvs.empty() ? Vec2{} : p.uvs[i]);
                if (anyColors) m->colors.push_back(p.colors.empty() ? Color::white() : p.colors[i]);
                if (anySkin) {
                    Vec4 w = p.joints.empty() ? Vec4{1, 0, 0, 0} : p.weights[i];
                    // Weights are scaled to sum to 1, so (2, 1, 1, 0) becomes (0.5, 0.25, 0.25,
                    // 0). A sum near zero cannot be scaled, and the vertex then follows its first
                    // joint alone.
                    float sum = w.x + w.y + w.z + w.w;
                    w = sum > 1e-6f ? w * (1 / sum) : Vec4{1, 0, 0, 0};
                    m->boneIndices.push_back(p.joints.empty() ? std::array<std::uint16_t, 4>{} : p.joints[i]);
                    m->boneWeights.push_back(w);
                }
            }
            for (size_t t = 0; t < p.targets.size(); ++t) {
                auto& shape = m->blendShapes[t];
                // Targets hold offsets from the base vertex. Mirroring is linear, so offsets flip
                // just as positions do.
                for (size_t i = 0; i < n; ++i) shape.positions.push_back(flip(p.targets[t].positions[i]));
                if (!p.targets[t].normals.empty() || !shape.normals.empty()) {
                    // Earlier primitives may have had no target normals; zeros up to base keep
                    // entry i matched to vertex i.
                    shape.normals.resize(base, Vec3{});
                    for (size_t i = 0; i < n; ++i)
                        shape.normals.push_back(p.targets[t].normals.empty() ? Vec3{} : flip(p.targets[t].normals[i]));
                }
            }
            std::vector<std::uint32_t> triangles;
            triangles.reserve(p.indices.size());
            // Swapping the last two corners restores the facing that mirroring reversed: (0, 1, 2)
            // becomes (0, 2, 1). Left-over indices that do not fill a triangle are dropped.
            for (size_t i = 0; i + 2 < p.indices.size(); i += 3)
                triangles.insert(triangles.end(),
                                 {base + p.indices[i], base + p.indices[i + 2], base + p.indices[i + 1]});
            // One submesh per primitive, in order, so that addRenderer can use the primitive's
            // number as the material slot.
            m->submeshes.push_back(std::move(triangles));
        }
        for (auto& shape : m->blendShapes)
            if (!shape.normals.empty()) shape.normals.resize(m->positions.size(), Vec3{});
        // Bind poses keep the order of the skin's joints. addRenderer fills the bones in that
        // order too, and boneIndices count along it.
        if (anySkin)
            for (const Mat4& ibm : doc_.skins[size_t(skin)].inverseBindMatrices) m->bindPoses.push_back(flip(ibm));
        // One primitive without normals is enough to recalculate over the whole mesh, which needs
        // the positions and triangles in place.
        if (!allNormals) m->recalculateNormals();
        m->recalculateBounds();
        std::string name = src.name;
        // Counted before the new entry goes into meshes_, so the first "Body" keeps its name and
        // the second, under another skin, becomes "Body_1".
        if (usesOf(mesh) > 0) name += "_" + std::to_string(usesOf(mesh));  // the same mesh under another skin
        Mesh* kept = keep(std::move(m), name);
        meshes_[{mesh, skin}] = kept;
        return kept;
    }

    size_t usesOf(int mesh) const {
        size_t n = 0;
        for (auto& [k, v] : meshes_) n += k.first == mesh;
        return n;
    }

    void addRenderer(int index) {
        const gltf::Node& node = doc_.nodes[size_t(index)];
        if (node.mesh < 0) return;
        const gltf::MeshData& src = doc_.meshes[size_t(node.mesh)];
        Object& o = *objects_[size_t(index)];
        bool skinned = node.skin >= 0;
        Mesh* mesh = meshFor(node.mesh, skinned ? node.skin : -1);
        Renderer* renderer = nullptr;
        // Blend shapes need this renderer even on a node without a skin; its bones are then left
        // empty.
        if (skinned || !src.targetNames.empty()) {
            auto& r = o.addComponent<SkinnedMeshRenderer>();
            r.mesh = mesh;
            if (skinned) {
                const gltf::Skin& skin = doc_.skins[size_t(node.skin)];
                // A joint outside the tree still takes a slot, as null, because leaving it out
                // would shift the bones after it.
                for (int j : skin.joints)
                    r.bones.push_back(objects_[size_t(j)] ? &objects_[size_t(j)]->transform() : nullptr);
                // The skeleton root is optional in glTF. The first joint stands in for it, so a
                // skin must have at least one.
                int rootBone = skin.skeleton >= 0 ? skin.skeleton : skin.joints[0];
                if (objects_[size_t(rootBone)]) r.rootBone = &objects_[size_t(rootBone)]->transform();
            }
            // Weights on the node win over those on the mesh. They are turned into percent: 0.25
            // is set as 25.
            const auto& weights = node.weights.empty() ? src.weights : node.weights;
            for (size_t t = 0; t < weights.size(); ++t)
                if (weights[t] != 0) r.setBlendShapeWeight(int(t), weights[t] * 100);
            renderer = &r;
        } else {
            auto& r = o.addComponent<MeshRenderer>();
            r.mesh = mesh;
            renderer = &r;
        }
        for (size_t p = 0; p < src.primitives.size(); ++p) {
            int material = src.primitives[p].material;
            renderer->setSharedMaterial(p, material >= 0 ? materials_[size_t(material)] : defaultMaterial());
        }
    }

    void makeClips() {
        for (const auto& anim : doc_.animations) {
            auto clip = make<AnimationClip>();
            // Gathers the translation, rotation and scale channels of a node into one BoneCurve.
            // It stores an index because growing clip->bones can move its elements.
            std::map<int, size_t> curveOf;
            for (const auto& ch : anim.channels) {
                auto path = paths_.find(ch.node);
                if (path == paths_.end()) continue;  // a node outside the scene shown
                size_t keys = ch.times.size();
                // The clip lasts until the latest final key among the channels it uses.
                if (keys) clip->length = std::max(clip->length, ch.times.back());
                if (ch.path == gltf::Path::Weights) {
                    const auto& names = doc_.meshes[size_t(doc_.nodes[size_t(ch.node)].mesh)].targetNames;
                    for (size_t t = 0; t < names.size(); ++t) {
                        BlendShapeCurve curve{path->second, names[t], ch.times, {}};
                        // Weights are stored key by key: with 3 targets, key 2 of target 1 is
                        // values[2 * 3 + 1], or values[7]. Each target gets a curve of its own.
                        for (size_t k = 0; k < keys; ++k)
                            curve.weights.push_back(ch.values[k * names.size() + t] * 100);
                        clip->blendShapes.push_back(std::move(curve));
                    }
                    continue;
                }
                auto [at, added] = curveOf.try_emplace(ch.node, clip->bones.size());
                if (added) {
                    clip->bones.emplace_back();
                    clip->bones.back().path = path->second;
                    clip->bones.back().interpolation =
                        ch.interpolation == gltf::Interp::Step ? Interpolation::Step : Interpolation::Linear;
                }
                BoneCurve& curve = clip->bones[at->second];
                // The tracks of a node share one interpolation, so Step survives only when all of
                // its channels are Step, in whatever order they come.
                if (ch.interpolation != gltf::Interp::Step) curve.interpolation = Interpolation::Linear;
                const float* v = ch.values.data();
                if (ch.path == gltf::Path::Rotation) {
                    curve.rotationTimes = ch.times;
                    for (size_t k = 0; k < keys; ++k) {
                        Quat q = flip(Quat{v[k * 4], v[k * 4 + 1], v[k * 4 + 2], v[k * 4 + 3]}.normalized());
                        // Neighbouring keys on the same side, so that blending between them takes the short way.
                        if (!curve.rotations.empty() && Quat::dot(curve.rotations.back(), q) < 0) q = q * -1.0f;
                        curve.rotations.push_back(q);
                    }
                } else {
                    auto& times = ch.path == gltf::Path::Translation ? curve.positionTimes : curve.scaleTimes;
                    auto& values = ch.path == gltf::Path::Translation ? curve.positions : curve.scales;
                    times = ch.times;
                    for (size_t k = 0; k < keys; ++k) {
                        Vec3 value{v[k * 3], v[k * 3 + 1], v[k * 3 + 2]};
                        values.push_back(ch.path == gltf::Path::Translation ? flip(value) : value);
                    }
                }
            }
            keep(std::move(clip), anim.name);
        }
    }

    Resources& res_;
    const gltf::Document& doc_;
    std::string key_;
    std::vector<Texture*> textures_;
    std::vector<Material*> materials_;
    Material* plain_ = nullptr;
    std::vector<Object*> objects_;
    // Holds only nodes that were built; makeClips drops a channel whose node is absent.
    std::map<int, std::string> paths_;
    // Keyed by mesh and skin index, with -1 for no skin.
    std::map<std::pair<int, int>, Mesh*> meshes_;
};

}  // namespace

bool isModelFile(const std::filesystem::path& file) {
    std::string ext = lowerExtension(file);
    return ext == ".gltf" || ext == ".glb";
}

Object* importModel(Resources& resources, const std::filesystem::path& file, const std::string& display,
                    const std::string& key, std::vector<ContentFault>& faults) {
    std::vector<std::string> messages;
    auto doc = gltf::readDocument(file, messages);
    // The importer starts only once a document has been read, so a failed read adds no objects or
    // assets.
    if (!doc) {
        for (auto& m : messages) faults.push_back({display + ": " + m});
        return nullptr;
    }
    return Importer(resources, *doc, key).build(file.stem().string());
}

void registerModelLoader() {
    Resources::addLoader(Types::get<Object>(), {".gltf", ".glb"},
                         [](Resources& res, const std::filesystem::path& file, const std::string& display,
                            std::vector<ContentFault>& faults) -> Entity* {
                             std::string key;
                             std::string path = display;
                             if (auto dot = path.rfind('.'); dot != std::string::npos) path.resize(dot);
                             // "figures/toy_model.gltf" gives the key "figures/toy_model". When
                             // the path cannot be normalised the key is emptied, and the model
                             // still loads, without registered parts.
                             if (!normaliseResourcePath(path, key)) key.clear();
                             return importModel(res, file, display, key, faults);
                         });
}

}  // namespace zel
