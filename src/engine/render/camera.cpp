/*
 * Converts between world, viewport and screen points, finds the cameras of the current world, and
 * tests boxes against a view. Cameras enter a shared list when constructed and leave it when
 * destroyed, which lets main() avoid a hierarchy search in the usual case. Conversions build on
 * pixelSize() and effectiveAspect(), so they follow the target texture when there is one and the
 * window size otherwise.
 */
#include "engine/render/camera.hpp"

#include "engine/input/screen_locator.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace zel {

namespace {
IntVec2 g_screen{540, 960};

// Every camera in being. Guide points, locators and each touch ask for the main camera many times a frame;
// it is looked for among these, not in the whole hierarchy.
std::vector<Camera*>& everyCamera() {
    // Built on first use, so a camera constructed during static initialization still finds a live
    // list.
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

IntVec2 Screen::size() { return g_screen; }
// At least 1 on each side, since the aspect and the screen conversions divide by these.
void Screen::setSize(IntVec2 size) { g_screen = {std::max(size.x, 1), std::max(size.y, 1)}; }

void RenderTexture::describe(TypeBuilder<RenderTexture>& type) {
    // Each setter passes the other side's present value to resize(), so loading width and height
    // in either order works.
    type.property(
            "width", [](const RenderTexture& t) { return t.drawWidth_; },
            [](RenderTexture& t, int w) { t.resize(w, t.drawHeight_); })
        .property(
            "height", [](const RenderTexture& t) { return t.drawHeight_; },
            [](RenderTexture& t, int h) { t.resize(t.drawWidth_, h); });
}

void RenderTexture::resize(int width, int height) {
    drawWidth_ = std::max(width, 1);
    drawHeight_ = std::max(height, 1);
    markChanged();
}

void Camera::describe(TypeBuilder<Camera>& type) {
    type.field("fieldOfView", &Camera::fieldOfView)
        .field("aspect", &Camera::aspect)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("clearFlags", &Camera::clearFlags)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("cullingMask", &Camera::cullingMask)
        .field("depth", &Camera::depth)
        .field("targetTexture", &Camera::targetTexture);
}

void CameraBlur::describe(TypeBuilder<CameraBlur>& type) {
    type.field("amount", &CameraBlur::amount)
        .field("material", &CameraBlur::material)
        .operation("setAmount", &CameraBlur::setAmount);
}

// Infinity gives 0 as well, not 1, because the finite test comes before the clamp.
void CameraBlur::setAmount(float value) { amount = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f; }

// Clamped again because `amount` can be set directly, past setAmount(). Half blur on a view 960
// high reaches 0.5 * 960 / 10 = 48 pixels.
float CameraBlur::radiusFor(int height) const { return std::clamp(amount, 0.0f, 1.0f) * float(height) / 10.0f; }

const CameraBlur* CameraBlur::of(const Camera& camera) {
    const CameraBlur* blur = camera.getComponent<CameraBlur>();
    return blur && blur->activeAndEnabled() && blur->amount > 0 ? blur : nullptr;
}

Camera::Camera() { everyCamera().push_back(this); }

Camera::~Camera() { std::erase(everyCamera(), this); }

Camera* Camera::main() {
    World* world = World::currentOrNull();
    if (!world) return nullptr;
    Camera* found = nullptr;
    for (Camera* c : everyCamera()) {
        // What a search of the world finds: on an object of this world outside the templates, enabled,
        // active in the hierarchy.
        if (!c->attached() || !c->enabled()) continue;
        const Object& o = c->object();
        if (&o.world() != world || o.isTemplate() || !o.activeInHierarchy() || o.tag() != "MainCamera") continue;
        // The list is in construction order, which says nothing of the hierarchy, so only a second
        // match pays for the full search.
        if (found) {
            // Two at once: the first in hierarchy order.
            for (Camera* first : world->findAll<Camera>())
                if (first->object().tag() == "MainCamera") return first;
        }
        found = c;
    }
    return found;
}

std::vector<Camera*> Camera::allCameras() {
    World* world = World::currentOrNull();
    if (!world) return {};
    auto all = world->findAll<Camera>();
    // Stable, so cameras of equal depth keep the order findAll() gave them.
    std::stable_sort(all.begin(), all.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return all;
}

IntVec2 Camera::pixelSize() const {
    if (RenderTexture* t = targetTexture.get()) return {t->drawWidth(), t->drawHeight()};
    return Screen::size();
}

float Camera::effectiveAspect() const {
    if (aspect > 0) return aspect;
    IntVec2 size = pixelSize();
    // A 540x960 window gives 0.5625.
    return float(size.x) / float(size.y);
}

Mat4 Camera::viewMatrix() const {
    // Scale on the camera's object must not squash the view.
    return Mat4::inverseTrs(transform().position(), transform().rotation(), Vec3::one());
}

Mat4 Camera::projectionMatrix() const {
    float a = effectiveAspect();
    // Keeps near above zero and far beyond near: near 5 with far 2 becomes 5 to 5.001.
    float n = std::max(nearClipPlane, 1e-4f), f = std::max(farClipPlane, n + 1e-3f);
    if (orthographic)
        return Mat4::orthographic(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize, n,
                                  f);
    return Mat4::perspective(std::clamp(fieldOfView, 1.0f, 179.0f), a, n, f);
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    Vec3 view = viewMatrix().multiplyPoint3x4(world);
    Vec4 clip = projectionMatrix() * Vec4{view.x, view.y, view.z, 1};
    float w = std::fabs(clip.w) < 1e-12f ? 1e-12f : clip.w;
    // Maps -1..1 to 0..1. The z is view depth rather than clip depth, which is what
    // viewportToWorldPoint() takes back.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vec3 Camera::viewportToWorldPoint(Vec3 viewport) const {
    // A point at the given distance along the ray through the viewport point, measured along the view axis.
    float x = viewport.x * 2 - 1, y = viewport.y * 2 - 1;
    Vec3 view;
    if (orthographic) {
        float a = effectiveAspect();
        // Depth does not widen an orthographic view: with size 5 and aspect 0.5, viewport x of 1
        // lies 2.5 units to the side at every z.
        view = {x * orthographicSize * a, y * orthographicSize, viewport.z};
    } else {
        // Tangent of half the vertical angle, with the same clamp as projectionMatrix() so both
        // directions agree. At 90 degrees it is 1, so the top edge at distance 10 is 10 units
        // above the axis.
        float t = std::tan(std::clamp(fieldOfView, 1.0f, 179.0f) * 0.017453292519943295f * 0.5f);
        view = {x * t * effectiveAspect() * viewport.z, y * t * viewport.z, viewport.z};
    }
    // Scale is left out here just as in viewMatrix(), or the round trip would not return the same
    // point.
    return transform().position() + transform().rotation() * view;
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    Vec3 v = worldToViewportPoint(world);
    IntVec2 size = pixelSize();
    return {v.x * float(size.x), v.y * float(size.y), v.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    IntVec2 size = pixelSize();
    return viewportToWorldPoint({screen.x / float(size.x), screen.y / float(size.y), screen.z});
}

Ray Camera::viewportPointToRay(Vec2 viewport) const {
    Vec3 nearPoint = viewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    // Orthographic rays are parallel and differ only in origin; perspective rays fan out from the
    // camera's position, starting at the near plane.
    if (orthographic) return {nearPoint, transform().forward()};
    return {nearPoint, nearPoint - transform().position()};
}

Ray Camera::screenPointToRay(Vec2 screen) const {
    IntVec2 size = pixelSize();
    return viewportPointToRay({screen.x / float(size.x), screen.y / float(size.y)});
}

void Camera::addScreenLocator() {
    ScreenLocators::add([](const Object& object) -> std::optional<Vec2> {
        // Layout rectangles are the canvas's to answer; plain objects are ours.
        const Transform& transform = object.transform();
        // Compares the exact dynamic type, so an object with any class derived from Transform is
        // declined.
        if (typeid(transform) != typeid(Transform)) return std::nullopt;
        Camera* camera = Camera::main();
        // Pixels of an off-screen picture are not places in the window.
        if (!camera || camera->targetTexture) return std::nullopt;
        Vec3 p = camera->worldToScreenPoint(transform.position());
        // Points level with or behind the camera would still yield x and y, so depth decides.
        if (p.z <= 0) return std::nullopt;
        return Vec2{p.x, p.y};
    });
}

bool Camera::seesBounds(const Bounds& box) const {
    Mat4 vp = viewProjectionMatrix();
    Vec3 lo = box.min(), hi = box.max();
    Vec4 corners[8];
    // The bits of i pick the sides: 5 is binary 101, giving hi.x, lo.y, hi.z.
    for (int i = 0; i < 8; ++i)
        corners[i] = vp * Vec4{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1};
    // Outside when all eight corners are beyond the same clip plane.
    for (int plane = 0; plane < 6; ++plane) {
        // Planes pair up as low and high side of x, y, z: plane 3 is axis 1 with sign +1, so a
        // corner is within it when y <= w. Comparing with w instead of dividing by it keeps
        // corners behind the camera from flipping sides.
        int axis = plane / 2;
        float sign = plane % 2 ? 1.0f : -1.0f;
        bool allOut = true;
        for (const Vec4& c : corners) {
            float v = axis == 0 ? c.x : axis == 1 ? c.y : c.z;
            if (sign * v <= c.w) {
                allOut = false;
                break;
            }
        }
        if (allOut) return false;
    }
    // No single plane has the whole box outside; a box near a corner of the view may pass while
    // lying outside it.
    return true;
}

}  // namespace zel
