/*
 * Bends layout coordinates along a path, and places existing objects on the nearest of several
 * paths. The transformer's methods go through `getPath`, which builds the path on first use and
 * keeps it; layout queries then read z as the distance along it. The generator gathers paths and
 * snappable objects below its level, works out the nearest orientation for each outermost object,
 * and lets that object apply it to itself. The road holder stands apart from both: it rebuilds a
 * collider and tests whether its path is straight.
 */
#include "game/variants/paths/path_snapping.hpp"

#include "engine/core/log.hpp"
#include "engine/path/path_component.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/object.hpp"
#include "game/common/search/transform_extensions.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/common/util/utils.hpp"
#include "game/flow/level/level.hpp"

#include <cmath>

namespace zel::game {

void RoadPathHolder::describe(TypeBuilder<RoadPathHolder>& type) {
    type.field("pathComponent", &RoadPathHolder::pathComponent)
        .operation("recreateMeshCollider", &RoadPathHolder::recreateMeshCollider)
        .operation("isStraightPath", &RoadPathHolder::isStraightPath);
}

void RoadPathHolder::recreateMeshCollider() {
    // The old colliders go before the new one is added, so this loop can't remove the replacement.
    for (Collider* c : object().getComponents<Collider>()) world().destroyNow(*c);
    auto& collider = object().addComponent<MeshCollider>();
    // Without a drawn mesh the new collider is given none, and the old ones are already gone.
    if (auto* r = getComponent<MeshRenderer>(); r && r->drawnMesh()) collider.setMesh(r->drawnMesh());
}

bool RoadPathHolder::isStraightPath() {
    if (!pathComponent) return false;
    Vec3 size = pathComponent->bezierPath().controlPointBounds().size();
    // The comparison with 0 is exact and made per axis. Bounds of (0, 0, 30) count as straight,
    // but a level line running diagonally, with bounds of (5, 0, 5), does not.
    return size.y == 0 && (size.x == 0 || size.z == 0);
}

void PathOrientationTransformer::describe(TypeBuilder<PathOrientationTransformer>& type) {
    type.field("pathComponent", &PathOrientationTransformer::pathComponent)
        .field("normalOffset", &PathOrientationTransformer::normalOffset)
        .operation("reset", &PathOrientationTransformer::reset);
}

// The result is cached, so changing `pathComponent` or `normalOffset` after the first call has no
// effect until `reset`. A missing component is not cached, so one assigned later is picked up.
const VertexPath* PathOrientationTransformer::getPath() {
    if (path) return &*path;
    if (!pathComponent) return nullptr;
    const VertexPath& source = pathComponent->path();
    if (normalOffset == 0) {
        path = source;
        return &*path;
    }
    std::vector<Vec3> shifted = source.localPoints;
    // Each local point moves along its own normal, so the shift follows the bends. The points stay
    // in local space and are then sampled with this object's transform, not the path component's.
    for (size_t i = 0; i < shifted.size(); ++i) shifted[i] = shifted[i] + source.localNormals[i] * normalOffset;
    // Fewer than two points can't make a curve, so the path is used unshifted.
    if (shifted.size() < 2) {
        path = source;
        return &*path;
    }
    BezierPath bezier(shifted, false, PathSpace::XYZ);
    path =
        VertexPath(bezier, Ref<Transform>(&transform()), pathComponent->maxAngleError, pathComponent->minVertexSpacing);
    return &*path;
}

Vec3 PathOrientationTransformer::transformPosition(Vec3 q) {
    const VertexPath* p = getPath();
    if (!p || p->numPoints() == 0) return q;
    // Before the start the layout is carried along by the first point. With that point at (1, 0,
    // 2), (0.5, 0, -3) becomes (1.5, 0, -1). At z = 0 both formulas agree, so there is no jump.
    if (q.z < 0) return q + p->getPoint(0);
    Vec3 at = p->getPointAtDistance(q.z, EndOfPath::Stop);
    // z has been used up as the distance, so the path's z replaces it, while x and y are added
    // along the world axes. (1, 0, 10) with a path point of (4, 0, 9) gives (5, 0, 9).
    return {q.x + at.x, q.y + at.y, at.z};
}

Vec3 PathOrientationTransformer::getTangent(Vec3 q) {
    const VertexPath* p = getPath();
    if (!p || q.z < 0) return Vec3::forward();
    return p->getDirectionAtDistance(q.z, EndOfPath::Stop);
}

Vec3 PathOrientationTransformer::getNormal(Vec3 q) {
    const VertexPath* p = getPath();
    if (!p || q.z < 0) return Vec3::forward();  // before the track starts the normal is +z, as levels expect
    return p->getNormalAtDistance(q.z, EndOfPath::Stop);
}

Quat PathOrientationTransformer::transformRotation(Vec3 q, Quat r) {
    const VertexPath* p = getPath();
    if (!p || q.z < 0) return r;
    // Reading from the right, the object's own rotation comes first, then a quarter roll about z,
    // then the path's rotation. Changing the order changes the result.
    return p->getRotationAtDistance(q.z, EndOfPath::Stop) * Quat::euler(0, 0, 90) * r;
}

// Here the point is compared with the bent path itself; its z is not read as a distance, as it is
// in `transformPosition`.
float PathOrientationTransformer::getDistance(Vec3 q) {
    const VertexPath* p = getPath();
    return p ? p->getClosestDistanceAlongPath(q) : 0;
}

Vec3 PathOrientationTransformer::getNormalAtDistance(float distance) {
    const VertexPath* p = getPath();
    return p ? p->getNormalAtDistance(distance, EndOfPath::Stop) : Vec3::right();
}

Vec3 PathOrientationTransformer::getTangentAtDistance(float distance) {
    const VertexPath* p = getPath();
    return p ? p->getDirectionAtDistance(distance, EndOfPath::Stop) : Vec3::forward();
}

Vec3 PathOrientationTransformer::getPositionAtDistance(float distance) {
    const VertexPath* p = getPath();
    return p ? p->getPointAtDistance(distance, EndOfPath::Stop) : Vec3::zero();
}

bool PathOrientationTransformer::isWithinAffinity(Vec3 q) {
    const VertexPath* p = getPath();
    if (!p) return false;
    Vec3 at = p->getPointAtDistance(getDistance(q), EndOfPath::Stop);
    float dx = q.x - at.x, dz = q.z - at.z;
    // Compares squares to avoid a root: the point must be less than 2 units away in x and z, and
    // height is ignored. Offsets of 1 and 1.5 give 3.25 and pass.
    return dx * dx + dz * dz < 4;
}

void PathSnappable::describe(TypeBuilder<PathSnappable>& type) {
    type.field("enableSnapping", &PathSnappable::enableSnapping);
}

void PathSnappable::snapToPath(const SnapToPathGenerator& generator, const PathOrientationRecord& o) {
    if (!enableSnapping) return;
    if (generator.snapPosition) {
        float r = RandomUtils::getRange(-1.0f, 1.0f);
        // The random shift runs along the path's normal, to either side: a draw of 0.5 with a
        // variance of 2 moves the object 1 unit. A variance of 0 puts it exactly on the path.
        transform().setPosition(o.position + o.normal * (r * generator.positionRandomVariance));
    }
    if (generator.snapRotation) {
        // A second draw keeps the turn independent of the shift. The object's earlier rotation is
        // replaced, not added to.
        float r = RandomUtils::getRange(-1.0f, 1.0f);
        transform().setRotation(o.rotation * Quat::euler(0, r * generator.rotationRandomVariance, 0));
    }
}

void SnapToPathGenerator::describe(TypeBuilder<SnapToPathGenerator>& type) {
    type.field("sidePathDistanceSnappingThreshold", &SnapToPathGenerator::sidePathDistanceSnappingThreshold)
        .field("positionRandomVariance", &SnapToPathGenerator::positionRandomVariance)
        .field("rotationRandomVariance", &SnapToPathGenerator::rotationRandomVariance)
        .field("snapPosition", &SnapToPathGenerator::snapPosition)
        .field("snapRotation", &SnapToPathGenerator::snapRotation);
}

void SnapToPathGenerator::setPathMode(const std::vector<PathComponent*>& paths, PathSpace space) {
    for (PathComponent* p : paths) p->space = space;
}

SnapToPathGenerator::PathOrientation SnapToPathGenerator::getPathOrientation(const VertexPath& path, Vec3 q) {
    PathOrientation o;
    // The record does not own the path, so it must not outlive it.
    o.path = &path;
    float d = path.getClosestDistanceAlongPath(q);
    o.position = path.getPointAtDistance(d, EndOfPath::Stop);
    // A distance in all three axes, so height above or below the path counts as well.
    o.sidePathDistance = (q - o.position).length();
    o.normal = path.getNormalAtDistance(d, EndOfPath::Stop);
    // Keeping only the yaw leaves objects upright where the path climbs or banks.
    o.rotation = Quat::euler(0, path.getRotationAtDistance(d, EndOfPath::Stop).eulerAngles().y, 0);
    o.forwardPathDistance = d;
    return o;
}

std::optional<SnapToPathGenerator::PathOrientation> SnapToPathGenerator::getClosestPathOrientation(
    const std::vector<const VertexPath*>& paths, Vec3 point) {
    const VertexPath* best = nullptr;
    float bestDistance = 0;
    for (const VertexPath* p : paths) {
        float d = (p->getClosestPointOnPath(point) - point).length();
        if (!best || d < bestDistance) {
            best = p;
            bestDistance = d;
        }
    }
    if (!best) return std::nullopt;
    return getPathOrientation(*best, point);
}

void SnapToPathGenerator::generate() {
    Level* level = TransformExtensions::findLevelParent(transform());
    if (!level) {
        logWarning("{}: snapping needs an enclosing level", object().path());
        return;
    }
    std::vector<PathComponent*> components;
    TransformUtils::findAll<PathComponent>(&level->transform(), components, 5, false);
    setPathMode(components, PathSpace::XYZ);
    // The destructor runs on each way out, including the early return below. The components end up
    // in XZ whatever space they had before.
    struct Flatten {
        std::vector<PathComponent*>& list;
        ~Flatten() { setPathMode(list, PathSpace::XZ); }  // also when a snap throws
    } flatten{components};
    std::vector<const VertexPath*> paths;
    // These pointers refer to the components' own paths, so the components must stay unchanged
    // while the list is in use.
    for (PathComponent* c : components) paths.push_back(&c->path());
    if (paths.empty()) {
        logWarning("{}: no path below the level to snap to", object().path());
        return;
    }
    std::vector<PathSnappable*> snappables;
    TransformUtils::findAll<PathSnappable>(&level->transform(), snappables, 5, false);
    for (PathSnappable* s : snappables) {
        bool nested = false;
        // An object below another snappable is skipped, because it moves with its ancestor and
        // would otherwise be displaced twice. The ancestor counts even when its own snapping is
        // turned off.
        for (Transform* up = s->transform().parent(); up && !nested; up = up->parent())
            nested = up->object().getComponent<PathSnappable>() != nullptr;
        if (nested) continue;
        auto o = getClosestPathOrientation(paths, s->transform().position());
        // With a threshold of 3, an object 2 units off the path stays put and one 4 units off is
        // snapped. A threshold of 0 lets all of them through.
        if (o && o->sidePathDistance >= sidePathDistanceSnappingThreshold) s->snapToPath(*this, *o);
    }
}

}  // namespace zel::game
