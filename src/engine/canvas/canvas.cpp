#include "engine/canvas/canvas.hpp"

#include "engine/canvas/canvas_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/object.hpp"

#include <algorithm>
#include <cmath>

namespace zel {

void Canvas::describe(TypeBuilder<Canvas>& type) {
    type.field("sortOrder", &Canvas::sortOrder)
        .field("scaleRule", &Canvas::scaleRule)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("match", &Canvas::match)
        .field("renderMode", &Canvas::renderMode)
        .field("worldCamera", &Canvas::worldCamera);
}

Canvas* canvasOf(const Object& object) {
    for (const Object* o = &object; o; o = o->parent())
        if (auto* c = o->getComponent<Canvas>()) return c;
    return nullptr;
}

RectTransform& Canvas::rectTransform() const { return static_cast<RectTransform&>(transform()); }

bool Canvas::isRoot() const { return !enclosing(); }

Canvas* Canvas::enclosing() const { return object().parent() ? canvasOf(*object().parent()) : nullptr; }

bool Canvas::drawsApart() const {
    Canvas* above = enclosing();
    return !above || above->sortOrder != sortOrder;
}

namespace {

const Canvas& rootOf(const Canvas& canvas) {
    const Canvas* c = &canvas;
    while (const Canvas* above = c->enclosing()) c = above;
    return *c;
}

/// Screen pixels that one world unit covers at a point seen by a camera, across the view; 0 behind it.
float pixelsAcross(const Camera& camera, Vec3 at) {
    Vec3 p = camera.worldToScreenPoint(at);
    if (p.z <= 1e-4f) return 0;
    Vec3 q = camera.worldToScreenPoint(at + camera.transform().right());
    return Vec2::distance({p.x, p.y}, {q.x, q.y});
}

}  // namespace

bool Canvas::inWorld() const { return rootOf(*this).renderMode == CanvasRenderMode::WorldSpace; }

Camera* Canvas::eventCamera() const {
    const Canvas& root = rootOf(*this);
    if (root.renderMode != CanvasRenderMode::WorldSpace) return nullptr;
    if (Camera* c = root.worldCamera.get()) return c;
    return Camera::main();
}

float Canvas::pixelsPerWorldUnit() const {
    if (!inWorld()) return 1;
    Camera* camera = eventCamera();
    float across = camera ? pixelsAcross(*camera, rootOf(*this).rectTransform().position()) : 0;
    return across > 1e-6f ? across : 1;
}

void Canvas::onCreate() {
    // A canvas is a rectangle; a plain transform is swapped for one, keeping pose and children.
    if (!dynamic_cast<RectTransform*>(&transform())) object().addComponent<RectTransform>();
    CanvasSystem::of(world());
}

void Canvas::onEnable() { CanvasSystem::of(world()).addCanvas(*this); }

void Canvas::onDisable() {
    if (auto* s = world().system<CanvasSystem>()) s->removeCanvas(*this);
}

void Canvas::fitScreen(IntVec2 screen) {
    if (inWorld()) {
        // A canvas in the world keeps its pose; its pixels per unit are what its camera makes of it, for text
        // sharp at the distance it is seen from.
        float unit = std::fabs(rectTransform().lossyScale().x);
        float placed = unit * pixelsPerWorldUnit();
        scaleFactor_ = placed > 1e-12f ? placed : 1;
        if (isRoot()) rectTransform().layoutTree();
        return;
    }
    if (!isRoot()) {
        // World space is screen pixels, so the scale placed on this rectangle is its pixels per unit.
        float placed = std::fabs(rectTransform().lossyScale().x);
        scaleFactor_ = placed > 1e-12f ? placed : 1;
        return;
    }
    Vec2 s{float(std::max(screen.x, 1)), float(std::max(screen.y, 1))};
    Vec2 ref{std::max(referenceResolution.x, 1.0f), std::max(referenceResolution.y, 1.0f)};
    switch (scaleRule) {
    case CanvasScale::Expand: scaleFactor_ = std::min(s.x / ref.x, s.y / ref.y); break;
    case CanvasScale::Match: {
        float m = std::clamp(match, 0.0f, 1.0f);
        scaleFactor_ = std::exp2((1 - m) * std::log2(s.x / ref.x) + m * std::log2(s.y / ref.y));
        break;
    }
    case CanvasScale::ConstantPixelSize: scaleFactor_ = 1; break;
    }
    RectTransform& rt = rectTransform();
    rt.anchorMin_ = rt.anchorMax_ = Vec2::zero();
    rt.pivot_ = {0.5f, 0.5f};
    rt.sizeDelta_ = s / scaleFactor_;
    // The canvas's world space is the screen in pixels, whatever lies above it.
    rt.setPosition({s.x / 2, s.y / 2, 0});
    rt.setRotation(Quat::identity());
    Vec3 above = rt.parent() ? rt.parent()->lossyScale() : Vec3::one();
    auto safe = [](float v) { return std::fabs(v) < 1e-12f ? 1.0f : v; };
    rt.setLocalScale({scaleFactor_ / safe(above.x), scaleFactor_ / safe(above.y), 1 / safe(above.z)});
    rt.layoutTree();
}

}  // namespace zel
