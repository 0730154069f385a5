#pragma once
// Fitting content to a level's paths: a transformer that bends a straight track
// layout along a path, a design-time generator that snaps marked objects onto
// the nearest path, and the holder a road mesh keeps its path in.

#include "engine/math/quat.hpp"
#include "engine/path/vertex_path.hpp"
#include "game/scripting/layout/orientation.hpp"
#include "game/variants/generation/generator.hpp"

#include <optional>
#include <vector>

namespace zel {
class PathComponent;
}

namespace zel::game {

/// Sits on the object that carries a road mesh and names the path the mesh was swept along.
class RoadPathHolder : public Script {
public:
    static void describe(TypeBuilder<RoadPathHolder>& type);
    Ref<PathComponent> pathComponent;

    /// While playing: replaces every collider of this object with one mesh collider of its drawn mesh.
    void recreateMeshCollider();
    /// Whether the path's control points lie on a straight level line (no height, no width across x or z).
    bool isStraightPath();
};

/// Bends the straight layout (x across, y up, z along the track) along a path, shifted sideways by `normalOffset`.
class PathOrientationTransformer : public OrientationTransformer {
public:
    static void describe(TypeBuilder<PathOrientationTransformer>& type);
    Ref<PathComponent> pathComponent;
    float normalOffset = 0;
    std::optional<VertexPath> path;  ///< Kept until `reset`.

    Vec3 transformPosition(Vec3 q) override;
    Vec3 getTangent(Vec3 q) override;
    Vec3 getNormal(Vec3 q) override;
    Quat transformRotation(Vec3 q, Quat r) override;
    float getDistance(Vec3 q) override;
    Vec3 getNormalAtDistance(float distance) override;
    Vec3 getTangentAtDistance(float distance) override;
    Vec3 getPositionAtDistance(float distance) override;
    bool isWithinAffinity(Vec3 q) override;

    void reset() { path.reset(); }
    /// The path, shifted along its normals when `normalOffset` is set; nullptr without a path component.
    const VertexPath* getPath();
};

class SnapToPathGenerator;

/// Where a point meets a path: the closest point, the path's frame there and how far off the point lay.
struct PathOrientationRecord {
    const VertexPath* path = nullptr;
    Vec3 position;
    Vec3 normal;
    Quat rotation;  ///< The path's heading, as a turn about the vertical axis only.
    float forwardPathDistance = 0;
    float sidePathDistance = 0;
};

/// Marks an object that the snapping generator may put onto the nearest path.
class PathSnappable : public Script {
public:
    static void describe(TypeBuilder<PathSnappable>& type);
    bool enableSnapping = true;

    virtual void snapToPath(const SnapToPathGenerator& generator, const PathOrientationRecord& orientation);
};

/// Snaps every `PathSnappable` of its level that lies at least a threshold off the nearest path onto that path.
class SnapToPathGenerator : public Generator {
public:
    using PathOrientation = PathOrientationRecord;
    static void describe(TypeBuilder<SnapToPathGenerator>& type);
    float sidePathDistanceSnappingThreshold = 0;
    float positionRandomVariance = 0;
    float rotationRandomVariance = 0;  ///< Degrees.
    bool snapPosition = true;
    bool snapRotation = true;

    void generate() override;

    static void setPathMode(const std::vector<PathComponent*>& paths, PathSpace space);
    /// The orientation on the nearest of `paths` (the earlier on a tie); none without paths.
    static std::optional<PathOrientation> getClosestPathOrientation(const std::vector<const VertexPath*>& paths,
                                                                    Vec3 point);
    static PathOrientation getPathOrientation(const VertexPath& path, Vec3 point);
};

}  // namespace zel::game
