#pragma once
// Renderers draw a mesh with materials in indexed slots. Reading `material(i)`
// makes this renderer's own copy of the shared material the first time, so that
// a change shows on this renderer alone; `sharedMaterial(i)` never copies.

#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/scene/component.hpp"

#include <memory>
#include <vector>

namespace zel {

class Renderer : public Component {
public:
    static void describe(TypeBuilder<Renderer>& type);

    size_t materialCount() const { return materials_.size(); }
    Material* sharedMaterial(size_t slot = 0) const;
    void setSharedMaterial(size_t slot, Material* material);
    /// This renderer's own copy of the material in `slot`, made on first read; nullptr when the slot is empty.
    Material* material(size_t slot = 0);
    /// Whether `material(slot)` has made its copy yet.
    bool hasInstance(size_t slot) const;

    bool castShadows = true;
    bool receiveShadows = true;

    /// The mesh drawn, if any.
    virtual Mesh* drawnMesh() const = 0;
    /// Bounds in the object's own space.
    virtual Bounds localBounds() const;
    /// Bounds in world space, right at any time (also before the first draw).
    Bounds worldBounds() const;
    /// Enabled, active, and inside the view of some enabled camera that draws its layer. Needs no window.
    bool isVisible() const;

    /// Called by the render system before each camera draws it, for geometry that faces the eye
    /// (lines, trails, particles). Changes only what is drawn, never the scene.
    virtual void prepareDraw(Vec3 eye) const { (void)eye; }
    /// Whether the drawn mesh is already in world space (its transform is not applied again).
    virtual bool drawsInWorldSpace() const { return false; }
    /// Camera-facing effects draw among the see-through things whatever their material: after the opaque
    /// geometry, blended by alpha unless the material blends otherwise, and without writing depth.
    virtual bool drawsAsEffect() const { return false; }

protected:
    std::vector<Ref<Material>> materials_;

private:
    std::vector<std::unique_ptr<Material>> instances_;
};

class MeshRenderer : public Renderer {
public:
    static void describe(TypeBuilder<MeshRenderer>& type);

    Ref<Mesh> mesh;
    Mesh* drawnMesh() const override { return ownMesh_ ? ownMesh_.get() : mesh.get(); }
    /// This renderer's own copy of its mesh, made on first call (for writable vertex colours).
    Mesh* writableMesh();
    /// Draws a fresh copy of `source` from now on, owned by this renderer; `mesh` names the source.
    Mesh* useCopyOf(const Mesh& source);

private:
    std::unique_ptr<Mesh> ownMesh_;
};

/// A mesh bent by bones and blend shapes.
class SkinnedMeshRenderer : public Renderer {
public:
    static void describe(TypeBuilder<SkinnedMeshRenderer>& type);

    Ref<Mesh> mesh;
    /// One per bind pose of the mesh.
    std::vector<Ref<Transform>> bones;
    Ref<Transform> rootBone;

    Mesh* drawnMesh() const override { return mesh.get(); }
    Bounds localBounds() const override;

    int blendShapeCount() const;
    /// 0..100 per shape, read back as written.
    float blendShapeWeight(int index) const;
    void setBlendShapeWeight(int index, float weight);
    /// Every weight, one per blend shape of the mesh (shorter when some were never written).
    const std::vector<float>& blendShapeWeights() const { return weights_; }

private:
    std::vector<float> weights_;
};

}  // namespace zel
