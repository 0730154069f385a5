/*
 * Builds road meshes by placing a ring of vertices at each path vertex in a chosen range and
 * joining neighbouring rings with triangles. AssignMeshComponents() must run first, since it
 * creates the mesh and finds or makes the holder's renderer; AssignMaterials() then fills the
 * renderer's slots, and CreateRoadMesh() computes the vertices and ends in finishMesh(). The flat
 * builder runs the three in that order from PathUpdated(). The curved builder leaves each ring to
 * a RoadSurfaceDefinition, which writes through a RoadVertexContext into the builder's arrays.
 * Material slots and submeshes must keep one order: top, bottom, sides.
 */
#include "game/variants/paths/road_surfaces.hpp"

#include "engine/core/log.hpp"
#include "engine/path/path_component.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/variants/paths/path_snapping.hpp"

#include <cmath>

namespace zel::game {

void PathToolBase::describe(TypeBuilder<PathToolBase>& type) {
    type.field("onDestroyed", &PathToolBase::onDestroyed)
        .field("pathComponent", &PathToolBase::pathComponent)
        .field("autoUpdate", &PathToolBase::autoUpdate)
        .operation("PathUpdated", &PathToolBase::PathUpdated)
        .operation("TriggerUpdate", &PathToolBase::TriggerUpdate)
        .operation("TriggerManualUpdate", &PathToolBase::TriggerManualUpdate);
}

// A transformer that yields no path gives an empty result instead of falling back to the
// component's path. Each call resets the transformer again and returns a copy.
std::optional<VertexPath> PathToolBase::path() {
    if (auto* bend = getComponent<PathOrientationTransformer>()) {
        bend->reset();
        if (const VertexPath* p = bend->getPath()) return *p;
        return std::nullopt;
    }
    if (!pathComponent) return std::nullopt;
    return pathComponent->path();
}

void RoadBuilderSettings::describe(TypeBuilder<RoadBuilderSettings>& type) {
    type.field("fadeZoneTemplate", &RoadBuilderSettings::fadeZoneTemplate)
        .field("curveSurface", &RoadBuilderSettings::curveSurface)
        .field("MeshHolderName", &RoadBuilderSettings::MeshHolderName)
        .field("roadWidth", &RoadBuilderSettings::roadWidth)
        .field("thickness", &RoadBuilderSettings::thickness)
        .field("flattenSurface", &RoadBuilderSettings::flattenSurface)
        .field("roadMaterial", &RoadBuilderSettings::roadMaterial)
        .field("undersideMaterial", &RoadBuilderSettings::undersideMaterial)
        .field("textureTiling", &RoadBuilderSettings::textureTiling)
        .field("createMeshTop", &RoadBuilderSettings::createMeshTop)
        .field("createMeshBottom", &RoadBuilderSettings::createMeshBottom)
        .runTimeField("meshFilter", &RoadBuilderSettings::meshFilter)
        .runTimeField("meshRenderer", &RoadBuilderSettings::meshRenderer)
        .field("startIndex", &RoadBuilderSettings::startIndex)
        .field("endIndex", &RoadBuilderSettings::endIndex)
        .operation("AssignMeshComponents", &RoadBuilderSettings::AssignMeshComponents)
        .operation("AssignMaterials", &RoadBuilderSettings::AssignMaterials);
}

// With 10 path vertices, an endIndex of 4 gives 5, while 0, 9 and 12 each give 10. An empty path
// gives 0, which the builders reject as a range.
int RoadBuilderSettings::getEndIndexExclusive() {
    auto p = path();
    int v = p ? p->numPoints() : 0;
    return endIndex >= 1 && endIndex < v ? endIndex + 1 : v;
}

Object* RoadBuilderSettings::meshHolder() {
    Transform* parent = transform().parent();
    if (!parent) return nullptr;
    Transform* hit = TransformUtils::find<Transform>(parent, MeshHolderName, 2);
    return hit ? &hit->object() : nullptr;
}

void RoadBuilderSettings::AssignMeshComponents() {
    logInfo("AssignMeshComponents");
    Object* holder = meshHolder();
    if (!holder) {
        holder = &world().createObject(MeshHolderName, transform().parent());
        holder->addComponent<RoadPathHolder>().pathComponent = pathComponent;
    }
    // The mesh is built in world positions.
    Transform& t = holder->transform();
    // This sets the world position: under a parent at (5, 0, 0), a local zero would shift the road
    // by 5.
    t.setPosition(Vec3::zero());
    t.setRotation(Quat::identity());
    t.setLocalScale(Vec3::one());
    MeshRenderer* r = holder->getComponent<MeshRenderer>();
    if (!r) r = &holder->addComponent<MeshRenderer>();
    meshFilter = r;
    meshRenderer = r;
    if (!mesh) mesh = std::make_shared<Mesh>();
}

void RoadBuilderSettings::AssignMaterials() {
    if (!roadMaterial || !undersideMaterial || !meshRenderer) return;
    std::vector<Material*> list;
    if (createMeshTop) list.push_back(roadMaterial.get());
    if (createMeshBottom) list.push_back(undersideMaterial.get());
    list.push_back(undersideMaterial.get());
    MeshRenderer& r = *meshRenderer;
    // Runs over the old slots too, so that a slot left from a build with more parts is cleared.
    for (size_t k = 0; k < std::max(list.size(), r.materialCount()); ++k)
        r.setSharedMaterial(k, k < list.size() ? list[k] : nullptr);
    // Tiling and offsets go on this renderer's own copies: the shared materials are other roads' too.
    size_t k = 0;
    if (createMeshTop) {
        auto p = path();
        float length = p ? p->length() : 0;
        int end = getEndIndexExclusive();
        // A restricted range is measured by itself; the other tests keep both indices inside the
        // array, and if they fail the whole path's length stays. With 20 at startIndex and 70 at
        // the last vertex the length is 50, so a textureTiling of 1 gives a scale of 1.
        if (p && (startIndex != 0 || endIndex != 0) && startIndex >= 0 && end - 1 < p->numPoints() &&
            startIndex <= end - 1)
            length =
                p->cumulativeLengthAtEachVertex[size_t(end - 1)] - p->cumulativeLengthAtEachVertex[size_t(startIndex)];
        r.material(k++)->mainTextureScale = {1, length * textureTiling / 50};
    }
    for (; k < list.size(); ++k) {
        Material* m = r.material(k);
        // The flat builder's wall uv runs from 0 at the top edge to 1 at the bottom, so the x
        // scale repeats the texture with depth: a thickness of 5 gives scale 2.5 and, after the
        // wrap, offset 0.5. The y scale of 0 stops the texture varying along the path.
        m->mainTextureOffset = {std::fmod(thickness * 0.5f, 1.0f), 0};
        m->mainTextureScale = {thickness * 0.5f, 0};
    }
}

// Flattening applies to XYZ paths alone and keeps right level, so the slab does not bank: a
// tangent of (0, 0, 1) gives right (1, 0, 0). Otherwise the path's normal serves as right, and up
// is worked out from it and the tangent.
RoadBuilderSettings::Frame RoadBuilderSettings::frameAt(const VertexPath& p, int i) const {
    if (p.space() != PathSpace::XYZ || !flattenSurface) {
        Vec3 n = p.getNormal(i);
        return {n, Vec3::cross(p.getTangent(i), n)};
    }
    Vec3 up = Vec3::up();
    return {Vec3::cross(up, p.getTangent(i)), up};
}

void RoadBuilderSettings::finishMesh(std::vector<Vec3> verts, std::vector<Vec2> uvs, std::vector<Vec3> normals,
                                     std::vector<std::uint32_t> top, std::vector<std::uint32_t> bottom,
                                     std::vector<std::uint32_t> sides) {
    Mesh& m = *mesh;
    m.submeshes.clear();
    m.colors.clear();
    m.positions = std::move(verts);
    m.uvs = std::move(uvs);
    m.normals = std::move(normals);
    // These flags must be the same as when AssignMaterials() ran, or the materials land on the
    // wrong parts.
    if (createMeshTop) m.submeshes.push_back(std::move(top));
    if (createMeshBottom) m.submeshes.push_back(std::move(bottom));
    m.submeshes.push_back(std::move(sides));
    m.recalculateBounds();
    m.markChanged();
    if (meshRenderer) meshRenderer->useCopyOf(m);
}

void RoadMeshBuilder::describe(TypeBuilder<RoadMeshBuilder>& type) {
    type.operation("CreateRoadMesh", &RoadMeshBuilder::CreateRoadMesh);
}

void RoadMeshBuilder::PathUpdated() {
    if (!pathComponent) return;
    AssignMeshComponents();
    AssignMaterials();
    CreateRoadMesh();
}

void RoadMeshBuilder::CreateRoadMesh() {
    auto p = path();
    if (!p || !mesh) return;
    int end = getEndIndexExclusive();
    int count = end - startIndex;
    // An empty path or a startIndex past the end gives a count of 0 or less. The test also keeps
    // each startIndex + i below inside the path.
    if (startIndex < 0 || count <= 0) {
        logWarning("{}: no path vertices between {} and {} to build a road on", object().path(), startIndex, end - 1);
        return;
    }
    bool loop = p->isClosedLoop();
    // T counts the triangles of the top alone: two per segment, plus two for a loop's closing
    // segment. For 3 open path vertices T is 4, giving 12 top indices, 30 side indices (24 for the
    // walls, 6 for the cap) and 28 vertices.
    int T = 2 * (count - 1) + (loop ? 2 : 0);
    size_t vertexCount = size_t(8 * count + 4);
    std::vector<Vec3> verts(vertexCount), normals(vertexCount);
    std::vector<Vec2> uvs(vertexCount);
    std::vector<std::uint32_t> top(size_t(3 * T)), bottom(size_t(3 * T)), sides(size_t(6 * T + 6));
    // Offsets from a ring's first vertex; 8 and above lie in the next ring. The first six of
    // sideMap form the left wall, the last six the right.
    const int topMap[6] = {0, 8, 1, 1, 8, 9};
    const int sideMap[12] = {4, 6, 14, 12, 4, 14, 5, 15, 7, 13, 15, 5};
    // A negative width would swap left and right and turn the faces over.
    float width = std::abs(roadWidth);
    int M = 8 * count;
    for (int i = 0; i < count; ++i) {
        int pi = startIndex + i, v = 8 * i, t = 6 * i;
        Frame f = frameAt(*p, pi);
        Vec3 a = p->getPoint(pi) - f.right * width, b = p->getPoint(pi) + f.right * width;
        Vec3 down = f.up * thickness;
        const Vec3 ring[4] = {a, b, a - down, b - down};
        // Each corner is stored twice, since a vertex has one normal: 0 to 3 carry the up and down
        // normals, 4 to 7 the sideways ones, which keeps the edges sharp.
        for (int k = 0; k < 4; ++k) verts[size_t(v + k)] = verts[size_t(v + 4 + k)] = ring[k];
        const Vec3 n[8] = {f.up, f.up, -f.up, -f.up, -f.right, f.right, -f.right, f.right};
        for (int k = 0; k < 8; ++k) normals[size_t(v + k)] = n[k];
        float tau = p->times[size_t(pi)];
        uvs[size_t(v)] = {0, tau};
        uvs[size_t(v + 1)] = {1, tau};
        uvs[size_t(v + 4)] = {0, tau};
        uvs[size_t(v + 5)] = {0, tau};
        uvs[size_t(v + 6)] = {1, tau};
        uvs[size_t(v + 7)] = {1, tau};
        if (i < count - 1 || loop) {
            for (int j = 0; j < 6; ++j) {
                // The wrap matters on a loop's closing segment: with 3 rings M is 24, and the last
                // ring's 16 + 8 becomes 0, the first ring. Reading topMap backwards reverses the
                // winding, so the bottom faces down.
                top[size_t(t + j)] = std::uint32_t((v + topMap[j]) % M);
                bottom[size_t(t + j)] = std::uint32_t((v + 2 + topMap[5 - j]) % M);
            }
            for (int j = 0; j < 12; ++j) sides[size_t(2 * t + j)] = std::uint32_t((v + sideMap[j]) % M);
        }
        // Closes the slab's start with four vertices of its own, as they need a backward normal.
        // They lie after the last ring, from index M on, so capTris must not be wrapped by M.
        if (i == count - 1) {
            Frame s = frameAt(*p, startIndex);
            Vec3 sa = p->getPoint(startIndex) - s.right * width, sb = p->getPoint(startIndex) + s.right * width;
            Vec3 sd = s.up * thickness;
            const Vec3 cap[4] = {sa, sb, sa - sd, sb - sd};
            const Vec2 capUv[4] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
            Vec3 back = -p->getTangent(startIndex);
            for (int k = 0; k < 4; ++k) {
                verts[size_t(v + 8 + k)] = cap[k];
                uvs[size_t(v + 8 + k)] = capUv[k];
                normals[size_t(v + 8 + k)] = back;
            }
            // After every segment's walls, the closing one's included.
            size_t at = size_t(6 * T);
            const int capTris[6] = {8, 11, 10, 8, 9, 11};
            for (int j = 0; j < 6; ++j) sides[at + size_t(j)] = std::uint32_t(v + capTris[j]);
        }
    }
    finishMesh(std::move(verts), std::move(uvs), std::move(normals), std::move(top), std::move(bottom),
               std::move(sides));
}

void CurvedRoadMeshBuilder::describe(TypeBuilder<CurvedRoadMeshBuilder>& type) {
    type.field("surfaceDefinition", &CurvedRoadMeshBuilder::surfaceDefinition)
        .operation("CreateRoadMesh", &CurvedRoadMeshBuilder::CreateRoadMesh);
}

void CurvedRoadMeshBuilder::CreateRoadMesh() {
    auto p = path();
    if (!p || !mesh) return;
    if (!surfaceDefinition || surfaceDefinition->points.empty()) {
        logWarning("{}: a curved road needs a cross-section to sweep", object().path());
        return;
    }
    int end = getEndIndexExclusive();
    int count = end - startIndex;
    if (startIndex < 0 || count <= 0) {
        logWarning("{}: no path vertices between {} and {} to build a road on", object().path(), startIndex, end - 1);
        return;
    }
    int n = int(surfaceDefinition->points.size());
    bool loop = p->isClosedLoop();
    // A ring has four blocks of n profile points plus four edge vertices, and a segment's top has
    // 4n - 2 triangles. With n = 3 that is 16 vertices and 30 indices, so ring 2 starts at vertex
    // 32 and index 60.
    size_t vertexCount = size_t((4 * n + 4) * count);
    std::vector<Vec3> verts(vertexCount), normals(vertexCount);
    std::vector<Vec2> uvs(vertexCount);
    size_t faces = size_t(3 * ((4 * n - 2) * (count - 1) + (loop ? 2 : 0)));
    std::vector<std::uint32_t> top(faces), bottom(faces), sides(size_t(3 * (4 * (count - 1) + (loop ? 2 : 0))));
    for (int i = 0; i < count; ++i) {
        int pi = startIndex + i;
        Frame f = frameAt(*p, pi);
        RoadVertexContext c{
            verts, normals,        uvs, top, bottom, sides, (4 * n + 4) * i, 3 * (4 * n - 2) * i, f.right,
            f.up,  p->getPoint(pi)};
        surfaceDefinition->populateVertices(c);
        // A loop's closing segment would join the last ring to one past the arrays: it is left open.
        if (i < count - 1) surfaceDefinition->populateTriangles(c);
    }
    finishMesh(std::move(verts), std::move(uvs), std::move(normals), std::move(top), std::move(bottom),
               std::move(sides));
}

void RoadSurfaceDefinition::describe(TypeBuilder<RoadSurfaceDefinition>& type) {
    type.field("points", &RoadSurfaceDefinition::points)
        .runTimeField("normals", &RoadSurfaceDefinition::normals)
        .field("uvs", &RoadSurfaceDefinition::uvs)
        .field("height", &RoadSurfaceDefinition::height)
        .operation("calculateNormals", &RoadSurfaceDefinition::calculateNormals);
}

// Adds the steps from the previous point and to the next, then turns the normalised sum a quarter
// turn left. Points must therefore run outward for the normals to face up: (0, 0) to (1, 0) gives
// (0, 1). The longer step weighs more. A single point has no direction and gets straight up.
void RoadSurfaceDefinition::calculateNormals() {
    normals.clear();
    if (points.size() == 1) {
        normals.push_back({0, 1});
        return;
    }
    for (size_t k = 0; k < points.size(); ++k) {
        Vec2 d =
            (k > 0 ? points[k] - points[k - 1] : Vec2()) + (k + 1 < points.size() ? points[k + 1] - points[k] : Vec2());
        Vec2 t = d.normalized();
        normals.push_back({-t.y, t.x});
    }
}

void RoadSurfaceDefinition::populateVertex(RoadVertexContext& c, Vec3 position, Vec3 normal) {
    c.verts[size_t(c.offset)] = position;
    c.normals[size_t(c.offset)] = normal;
    ++c.offset;
}

// Writes the ring in the order populateTriangles() counts on: top left, top right, bottom left,
// bottom right, then the four edge vertices. The normals are recomputed first so that there is one
// for each point.
void RoadSurfaceDefinition::populateVertices(RoadVertexContext& c) {
    calculateNormals();
    int start = c.offset;
    Vec3 P = c.pathPointPosition, R = c.localRight, U = c.localUp;
    // Here side mirrors the profile across the centre line, drop lowers it, and flip turns the
    // normal over for the underside.
    auto block = [&](float side, float drop, float flip) {
        for (size_t k = 0; k < points.size(); ++k) {
            Vec2 p = points[k], m = normals[k];
            populateVertex(c, P + R * (side * p.x) + U * (p.y - drop), (R * (side * m.x) + U * m.y) * flip);
        }
    };
    block(-1, 0, 1);
    block(1, 0, 1);
    block(-1, height, -1);
    block(1, height, -1);
    int n = int(points.size());
    const float sideOf[4] = {-1, 1, -1, 1};
    // Repeats each block's outermost point with a sideways normal. With n = 3 and start 0,
    // vertices 2, 5, 8 and 11 are copied to 12 to 15.
    for (int b = 0; b < 4; ++b) populateVertex(c, c.verts[size_t(start + n * (b + 1) - 1)], R * sideOf[b]);
    // populateVertex() has moved the offset past the ring, but populateTriangles() needs it at the
    // ring's first vertex.
    c.offset = start;
}

void RoadSurfaceDefinition::populateTriangles(RoadVertexContext& c) {
    auto u = [](int i) { return std::uint32_t(i); };
    int n = int(points.size());
    int o = c.offset, N = o + 4 * n + 4;
    size_t at = size_t(c.triOffset);
    auto quad = [&](std::vector<std::uint32_t>& list, size_t& w, std::initializer_list<int> six) {
        for (int i : six) list[w++] = u(i);
    };
    size_t w = at;
    // Joins the two halves at their innermost points; the strip has no width when the profile
    // starts at x = 0.
    quad(c.trianglesTop, w, {o, N, o + n, o + n, N, N + n});
    // The halves run outward in opposite directions, so they need opposite vertex orders to face
    // the same way.
    for (int j = 0; j + 1 < n; ++j) quad(c.trianglesTop, w, {N + j + 1, N + j, o + j, o + j, o + j + 1, N + j + 1});
    for (int k = 0; k + 1 < n; ++k)
        quad(c.trianglesTop, w, {o + n + k, N + n + k, N + n + k + 1, N + n + k + 1, o + n + k + 1, o + n + k});
    int b2 = o + 2 * n, b3 = o + 3 * n, N2 = N + 2 * n, N3 = N + 3 * n;
    // The bottom fills the same index range in its own list, with the windings reversed to face
    // down.
    w = at;
    quad(c.trianglesBottom, w, {b3, N2, b2, N3, N2, b3});
    for (int j = 0; j + 1 < n; ++j)
        quad(c.trianglesBottom, w, {b2 + j, N2 + j, N2 + j + 1, N2 + j + 1, b2 + j + 1, b2 + j});
    for (int k = 0; k + 1 < n; ++k)
        quad(c.trianglesBottom, w, {N3 + k + 1, N3 + k, b3 + k, b3 + k, b3 + k + 1, N3 + k + 1});
}

}  // namespace zel::game
