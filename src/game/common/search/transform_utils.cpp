/*
 * Computes bounds, spacing, stepped paths and smoothing steps for components, and edits a
 * transform through chained calls. The helpers mostly depend on their arguments alone; the
 * smoothing ones also read the frame time from Clock, and the root list comes from the current
 * World. The editor is the stateful part: set() stores the target in one static instance, so it
 * has to come before the calls that change anything. Its single-axis calls go through world(),
 * local() or localScale(), which read the whole vector, replace one component and write it back.
 */
#include "game/common/search/transform_utils.hpp"

#include "engine/math/scalar.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/clock.hpp"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace zel::game {
namespace {

// An infinite limit leaves smoothTime and the frame time alone to shape each step.
constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();

// The velocity is dropped on return, so a step depends only on the two values, smoothTime and the
// frame time. A caller gets motion by feeding the result back in as the next `current`.
float damp(float current, float target, float smoothTime, bool angle) {
    float velocity = 0;  // the callers start from rest every time
    return angle ? math::smoothDampAngle(current, target, velocity, smoothTime, kNoSpeedLimit, Clock::deltaTime())
                 : math::smoothDamp(current, target, velocity, smoothTime, kNoSpeedLimit, Clock::deltaTime());
}

void collectBounds(const Transform& t, Bounds& out) {
    // An inactive object hides its whole subtree here, whereas the header's searches still descend
    // into inactive children.
    if (!t.object().activeInHierarchy()) return;
    for (Renderer* r : t.object().getComponents<Renderer>()) out.encapsulate(r->worldBounds());
    for (size_t i = 0; i < t.childCount(); ++i) collectBounds(t.child(i), out);
}

}  // namespace

const std::vector<Object*>& TransformUtils::rootsOfActiveScene() { return World::current().activeScene().roots(); }

bool TransformUtils::Approximately(float a, float b, float threshold) {
    return threshold > 0 ? std::fabs(a - b) <= threshold : math::approximately(a, b);
}

void TransformUtils::setLayerRecursively(Transform& t, int layer) {
    t.object().setLayer(layer);
    // Goes down without a depth limit and without an activity test, so inactive children change
    // layer too.
    for (size_t i = 0; i < t.childCount(); ++i) setLayerRecursively(t.child(i), layer);
}

Bounds TransformUtils::getMaxBounds(const Transform& transform) {
    // The transform's own position stays inside the result: at x 0 with one renderer spanning 10
    // to 12, the box spans 0 to 12. With no active renderer it stays a point.
    Bounds out{transform.position(), Vec3::zero()};
    collectBounds(transform, out);
    return out;
}

Bounds TransformUtils::getBounds(const std::vector<Vec2>& points) {
    if (points.empty()) throw std::invalid_argument("getBounds needs at least one point");
    // Starting both corners at the first point keeps the origin out: (2,3) and (5,1) give corners
    // (2,1) and (5,3).
    Vec2 lo = points[0], hi = points[0];
    for (Vec2 p : points) {
        lo = Vec2::min(lo, p);
        hi = Vec2::max(hi, p);
    }
    return Bounds::fromMinMax({lo.x, lo.y, 0}, {hi.x, hi.y, 0});
}

Bounds TransformUtils::encapsulateBounds(const std::vector<Bounds>& boundsList) {
    if (boundsList.empty()) throw std::invalid_argument("Required at least one bounds instance in provided list");
    Bounds union_{};
    for (const Bounds& b : boundsList) {
        // A running union of zero extents is replaced, so the origin never counts.
        if (union_.extents == Vec3::zero()) union_ = b;
        // Changes nothing when the union has just been replaced by this same box.
        union_.encapsulate(b);
    }
    return union_;
}

void TransformUtils::addMargin(Bounds& bounds, float margin) {
    // Each side moves out by the margin, so every dimension, depth included, grows by twice that:
    // a size of 4 with margin 1 becomes 6.
    bounds =
        Bounds::fromMinMax(bounds.min() - Vec3(margin, margin, margin), bounds.max() + Vec3(margin, margin, margin));
}

void TransformUtils::addMargin(Bounds& bounds, float left, float right, float down, float up) {
    Vec3 lo = bounds.min(), hi = bounds.max();
    // Unequal margins shift the centre: x from 0 to 4 with left 1 and right 3 becomes -1 to 7,
    // moving the centre from 2 to 3. Depth is left alone.
    bounds = Bounds::fromMinMax({lo.x - left, lo.y - down, lo.z}, {hi.x + right, hi.y + up, hi.z});
}

std::vector<float> TransformUtils::getEvenDistributionAroundCenter(float itemWidth, float gap, int count) {
    std::vector<float> out;
    float step = itemWidth + gap;
    // Half the total span to the left of zero, so the offsets balance. Width 2 and gap 1 make a
    // step of 3: three items land on -3, 0, 3 and two on -1.5, 1.5. A count of 0 or less skips the
    // loop and returns an empty list.
    float first = -step * float(count - 1) / 2;
    for (int i = 0; i < count; ++i) out.push_back(first + step * float(i));
    return out;
}

std::vector<Vec2> TransformUtils::pathAsSteps(const std::vector<Vec2>& path, float stepLength) {
    // With a zero step the distance test below would hold forever and the loop would never end.
    if (stepLength <= 0) throw std::invalid_argument("stepLength must be > 0");
    std::vector<Vec2> out;
    if (path.empty()) return out;
    out.push_back(path[0]);
    // `c` is the last point emitted and `i` the corner it is heading for. With step 2, the path
    // (0,0), (3,0), (3,3) yields (0,0), (2,0), (3,1), (3,3).
    Vec2 c = path[0];
    size_t i = 1;
    while (i < path.size()) {
        // Emits points towards the same corner until less than one step remains before it.
        if (Vec2::distance(c, path[i]) >= stepLength) {
            c = Vec2::moveTowards(c, path[i], stepLength);
            out.push_back(c);
            continue;
        }
        // What is left before the corner; only stepLength - r is then spent on the next segment.
        // In the example above r is 1, so the walk goes 1 past (3,0).
        float r = Vec2::distance(c, path[i]);
        ++i;
        // A remainder at the end of the path is dropped, so the last point appears only when a
        // step lands on it: (0,0), (3,0) with step 2 stops at (2,0).
        if (i >= path.size()) break;
        // The rest of the step carries over the corner.
        c = Vec2::moveTowards(path[i - 1], path[i], stepLength - r);
        out.push_back(c);
    }
    return out;
}

Vec3 TransformUtils::RotatePointAroundPivot(Vec3 point, Vec3 pivot, Quat rotation) {
    // Rotates the offset from the pivot, then shifts back: (2,0,0) turned 180 degrees about Y
    // around (1,0,0) lands on the origin.
    return pivot + rotation * (point - pivot);
}

Vec3 TransformUtils::RotatePointAroundPivot(Vec3 point, Vec3 pivot, Vec3 eulerAngles) {
    return RotatePointAroundPivot(point, pivot, Quat::euler(eulerAngles));
}

Quat TransformUtils::SmoothDampQuaternion(Quat current, Quat target, float smoothTime) {
    // Works on Euler angles axis by axis, so the turn need not follow the shortest arc between the
    // two rotations.
    return Quat::euler(SmoothDampEuler(current.eulerAngles(), target.eulerAngles(), smoothTime));
}

Vec3 TransformUtils::SmoothDampEuler(Vec3 current, Vec3 target, float smoothTime) {
    return {damp(current.x, target.x, smoothTime, true), damp(current.y, target.y, smoothTime, true),
            damp(current.z, target.z, smoothTime, true)};
}

Vec3 TransformUtils::SmoothDampVector(Vec3 current, Vec3 target, float smoothTime) {
    // Local for the same reason as in damp(): no speed is carried from one call to the next.
    Vec3 velocity;
    return math::smoothDamp(current, target, velocity, smoothTime, kNoSpeedLimit, Clock::deltaTime());
}

float TransformUtils::deltaAngle(float angle1, float angle2) {
    // Each angle is shifted by at most one turn, which brings inputs from -540 to 540 into -180 to
    // 180. For 350 and 10 the first becomes -10, and the result is 20.
    if (angle1 > 180) angle1 -= 360;
    if (angle2 > 180) angle2 -= 360;
    if (angle1 < -180) angle1 += 360;
    if (angle2 < -180) angle2 += 360;
    return std::fabs(angle1 - angle2);
}

// Zero matches either sign: only a strictly positive and a strictly negative number fail.
bool TransformUtils::sameSign(float num1, float num2) { return !((num1 > 0 && num2 < 0) || (num1 < 0 && num2 > 0)); }

std::vector<Vec2> TransformUtils::toV2(const std::vector<Vec3>& points) {
    std::vector<Vec2> out;
    for (Vec3 p : points) out.push_back({p.x, p.y});
    return out;
}

std::vector<Vec2> TransformUtils::toV2(const std::vector<IntVec2>& points) {
    std::vector<Vec2> out;
    for (IntVec2 p : points) out.push_back({float(p.x), float(p.y)});
    return out;
}

std::vector<Vec3> TransformUtils::toV3(const std::vector<Vec2>& points) {
    std::vector<Vec3> out;
    for (Vec2 p : points) out.push_back({p.x, p.y, 0});
    return out;
}

TransformEditor& TransformUtils::set(Transform& transform) {
    static TransformEditor instance;  // one shared editor: finish a chain before starting another
    // Retargets the shared instance, so an editor reference kept from an earlier set() now changes
    // this transform as well.
    instance.transform = &transform;
    return instance;
}

// `axis` is 0, 1 or 2 for x, y, z; `add` turns `v` from a new value into an offset. The other two
// components are written back as read.
TransformEditor& TransformEditor::world(int axis, float v, bool add) {
    Vec3 p = transform->position();
    p[axis] = add ? p[axis] + v : v;
    transform->setPosition(p);
    return *this;
}

TransformEditor& TransformEditor::local(int axis, float v, bool add) {
    Vec3 p = transform->localPosition();
    p[axis] = add ? p[axis] + v : v;
    transform->setLocalPosition(p);
    return *this;
}

TransformEditor& TransformEditor::localScale(int axis, float v) {
    Vec3 s = transform->localScale();
    s[axis] = v;
    transform->setLocalScale(s);
    return *this;
}

TransformEditor& TransformEditor::x(float v) { return world(0, v, false); }
TransformEditor& TransformEditor::y(float v) { return world(1, v, false); }
TransformEditor& TransformEditor::z(float v) { return world(2, v, false); }
TransformEditor& TransformEditor::localX(float v) { return local(0, v, false); }
TransformEditor& TransformEditor::localY(float v) { return local(1, v, false); }
TransformEditor& TransformEditor::localZ(float v) { return local(2, v, false); }
TransformEditor& TransformEditor::addX(float v) { return world(0, v, true); }
TransformEditor& TransformEditor::addY(float v) { return world(1, v, true); }
TransformEditor& TransformEditor::addZ(float v) { return world(2, v, true); }
TransformEditor& TransformEditor::addLocalX(float v) { return local(0, v, true); }
TransformEditor& TransformEditor::addLocalY(float v) { return local(1, v, true); }
TransformEditor& TransformEditor::addLocalZ(float v) { return local(2, v, true); }
TransformEditor& TransformEditor::localScaleX(float v) { return localScale(0, v); }
TransformEditor& TransformEditor::localScaleY(float v) { return localScale(1, v); }
TransformEditor& TransformEditor::localScaleZ(float v) { return localScale(2, v); }

TransformEditor& TransformEditor::add(Vec3 v) {
    // Moves along the world axes, whatever way the transform is turned.
    transform->translate(v, Space::World);
    return *this;
}

TransformEditor& TransformEditor::scale(float v) {
    // Overwrites all three axes, so order matters in a chain: scale(2).localScaleX(3) ends at
    // (3,2,2), the reverse at (2,2,2).
    transform->setLocalScale({v, v, v});
    return *this;
}

TransformEditor& TransformEditor::rotY(float v) {
    // Y is replaced, not added to; X and Z are whatever the current rotation reads as in Euler
    // angles.
    Vec3 e = transform->eulerAngles();
    transform->setRotation(Quat::euler(e.x, v, e.z));
    return *this;
}

}  // namespace zel::game
