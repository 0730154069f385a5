#pragma once
// Road slabs swept along a path: a flat rectangular slab, or a cross-section
// profile mirrored about the centre line. The meshes are in world space and are
// drawn by a holder object beside the builder.

#include "engine/path/vertex_path.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"

#include <memory>
#include <string>
#include <vector>

namespace zel {
class Material;
class Mesh;
class MeshRenderer;
class Object;
class PathComponent;
}  // namespace zel

namespace zel::game {

/// What both road builders share: the path they follow and when they rebuild.
class PathToolBase : public Script {
public:
    static void describe(TypeBuilder<PathToolBase>& type);
    Event<> onDestroyed;
    Ref<PathComponent> pathComponent;
    bool autoUpdate = false;  ///< Rebuild whenever the path changes.

    virtual void PathUpdated() = 0;
    void TriggerUpdate() {
        if (autoUpdate) PathUpdated();
    }
    void TriggerManualUpdate() { PathUpdated(); }
    /// A path transformer on this object shifts the path (its cache is dropped first); else the component's path.
    /// Empty without either.
    std::optional<VertexPath> path();

private:
    void onDestroy() override { onDestroyed.invoke(); }
};

/// The settings and mesh plumbing the two builders have alike.
class RoadBuilderSettings : public PathToolBase {
public:
    static void describe(TypeBuilder<RoadBuilderSettings>& type);
    Ref<Object> fadeZoneTemplate;
    bool curveSurface = false;
    std::string MeshHolderName = "Road Mesh Holder";
    float roadWidth = 0.4f;  ///< Half the road's width; its size counts.
    float thickness = 0.15f;
    bool flattenSurface = false;
    Ref<Material> roadMaterial;
    Ref<Material> undersideMaterial;
    float textureTiling = 1;
    bool createMeshTop = true;
    bool createMeshBottom = true;
    Ref<MeshRenderer> meshFilter;  ///< The holder's renderer carries its mesh.
    Ref<MeshRenderer> meshRenderer;
    std::shared_ptr<Mesh> mesh;  ///< What the last build made; the holder draws a copy.
    int startIndex = 0;
    int endIndex = 0;  ///< Inclusive; 0 or less runs to the last vertex.

    void AssignMeshComponents();
    void AssignMaterials();
    int getEndIndexExclusive();
    /// The holder object by name on the builder's parent or up to two levels below it; nullptr when there is none.
    Object* meshHolder();

protected:
    struct Frame {
        Vec3 right, up;
    };
    Frame frameAt(const VertexPath& path, int i) const;
    /// Hands the finished mesh to the holder's renderer.
    void finishMesh(std::vector<Vec3> verts, std::vector<Vec2> uvs, std::vector<Vec3> normals,
                    std::vector<std::uint32_t> top, std::vector<std::uint32_t> bottom,
                    std::vector<std::uint32_t> sides);
};

/// Sweeps a flat slab `roadWidth` each side of the path and `thickness` deep.
class RoadMeshBuilder : public RoadBuilderSettings {
public:
    static void describe(TypeBuilder<RoadMeshBuilder>& type);
    void PathUpdated() override;
    void CreateRoadMesh();
};

class RoadSurfaceDefinition;

/// Sweeps the cross-section of `surfaceDefinition` along the path.
class CurvedRoadMeshBuilder : public RoadBuilderSettings {
public:
    static void describe(TypeBuilder<CurvedRoadMeshBuilder>& type);
    Ref<RoadSurfaceDefinition> surfaceDefinition;
    /// Rebuilds nothing: the sweep runs from the editing tools alone.
    void PathUpdated() override {}
    void CreateRoadMesh();
};

/// One ring of a profile sweep, as the profile fills it.
struct RoadVertexContext {
    std::vector<Vec3>& verts;
    std::vector<Vec3>& normals;
    std::vector<Vec2>& uvs;
    std::vector<std::uint32_t>& trianglesTop;
    std::vector<std::uint32_t>& trianglesBottom;
    std::vector<std::uint32_t>& trianglesSide;
    int offset = 0;     ///< The ring's first vertex.
    int triOffset = 0;  ///< The segment's first index in the top and bottom lists.
    Vec3 localRight, localUp, pathPointPosition;
};

/// Half a road's top surface from the centre line outward (x across, y up); the other half mirrors it.
class RoadSurfaceDefinition : public Script {
public:
    static void describe(TypeBuilder<RoadSurfaceDefinition>& type);
    std::vector<Vec2> points;
    std::vector<Vec2> normals;  ///< Worked out from `points` by every sweep.
    std::vector<Vec2> uvs;
    float height = 0;  ///< Depth of the slab below the top surface.

    void calculateNormals();
    void populateVertices(RoadVertexContext& c);
    void populateTriangles(RoadVertexContext& c);

    static Vec3 getLastPoint(const RoadVertexContext& c) { return c.verts[size_t(c.offset - 1)]; }
    static void populateVertex(RoadVertexContext& c, Vec3 position, Vec3 normal);
    Vec3 getRightTopPoint(const std::vector<Vec3>& verts, int ring) const { return corner(verts, ring, 1); }
    Vec3 getLeftTopPoint(const std::vector<Vec3>& verts, int ring) const { return corner(verts, ring, 2); }
    Vec3 getRightBottomPoint(const std::vector<Vec3>& verts, int ring) const { return corner(verts, ring, 3); }
    Vec3 getLeftBottomPoint(const std::vector<Vec3>& verts, int ring) const { return corner(verts, ring, 4); }

private:
    Vec3 corner(const std::vector<Vec3>& verts, int ring, int block) const {
        return verts[size_t(ring + int(points.size()) * block - 1)];
    }
};

}  // namespace zel::game
