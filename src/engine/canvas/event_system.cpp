#include "engine/canvas/event_system.hpp"

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/canvas_system.hpp"
#include "engine/canvas/graphic.hpp"
#include "engine/canvas/mask.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/world.hpp"

#include <algorithm>
#include <cmath>

namespace zel {
namespace {

/// Where the point is against the masks above: `clear` when it is inside every mask but the innermost, and
/// `inside` when it is inside the innermost too (or there is none).
struct MaskState {
    bool clear = true;
    bool inside = true;
    bool masked = false;
};

// The last graphic drawn under the point wins, as it is drawn on top. A mask hides its children's graphics
// outside it, and those drawn outside the mask are hit only there, as they are seen.
void collectHit(Object& o, Vec2 p, Graphic*& hit, MaskState state, const Object& start) {
    if (!o.activeInHierarchy()) return;
    if (&o != &start)
        if (auto* c = o.getComponent<Canvas>(); c && c->enabled() && c->drawsApart()) return;  // tested on its own
    const Graphic* maskGraphic = nullptr;
    for (size_t i = 0; i < o.componentCount(); ++i) {
        auto* g = dynamic_cast<Graphic*>(&o.component(i));
        if (!g || !g->enabled()) continue;
        if (!maskGraphic) maskGraphic = g;
        bool seen = state.masked && g->outsideMask ? state.clear && !state.inside : state.clear && state.inside;
        if (seen && g->raycastTarget && g->hitTest(p)) hit = g;
    }
    MaskState below = state;
    if (auto* mask = o.getComponent<Mask>(); mask && mask->enabled() && maskGraphic) {
        below.clear = state.clear && state.inside;
        below.inside = maskGraphic->hitTest(p);
        below.masked = true;
    }
    for (size_t i = 0; i < o.childCount(); ++i) collectHit(o.child(i), p, hit, below, start);
}

template <class H>
bool hasHandler(const Object& o) {
    for (size_t i = 0; i < o.componentCount(); ++i)
        if (dynamic_cast<H*>(&o.component(i)) && o.component(i).enabled()) return true;
    return false;
}

template <class H, class F>
void send(const Ref<Object>& target, F call) {
    if (!target || !target->activeInHierarchy()) return;
    Object& o = *target;
    for (size_t i = 0; i < o.componentCount(); ++i) {
        Component& c = o.component(i);
        auto* h = dynamic_cast<H*>(&c);
        if (!h || !c.enabled()) continue;
        World::runGuarded(c, "pointer event", [&] { call(*h); });
        if (!target) return;  // a handler may destroy its own object
    }
}

}  // namespace

template <class H>
Object* handlerObject(Object* from) {
    for (Object* o = from; o; o = o->parent())
        if (hasHandler<H>(*o)) return o;
    return nullptr;
}

Graphic* EventSystem::raycast(CanvasSystem& system, Vec2 point) const {
    if (Graphic* onScreen = raycast(system.canvases(false), point)) return onScreen;
    // Canvases in the world lie under the screen's; of those the pointer meets, the nearest wins.
    Graphic* nearest = nullptr;
    float nearestDistance = 0;
    for (Canvas* c : system.canvases(true)) {
        Graphic* hit = raycast({c}, point);
        Camera* camera = c->eventCamera();
        Vec3 at;
        if (!hit || !camera || !hit->rectTransform() || !screenToWorld(*hit->rectTransform(), point, at)) continue;
        float distance = Vec3::distance(at, camera->transform().position());
        if (!nearest || distance < nearestDistance) {
            nearest = hit;
            nearestDistance = distance;
        }
    }
    return nearest;
}

Graphic* EventSystem::raycast(const std::vector<Canvas*>& canvases, Vec2 point) {
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Graphic* hit = nullptr;
        // A nested canvas drawn apart is still clipped by the masks above it.
        MaskState state;
        for (const Graphic* shape : CanvasSystem::masksAbove(**it)) {
            state.clear = state.clear && state.inside;
            state.inside = shape->hitTest(point);
            state.masked = true;
        }
        collectHit((*it)->object(), point, hit, state, (*it)->object());
        if (hit) return hit;
    }
    return nullptr;
}

void EventSystem::process(CanvasSystem& system, const std::vector<Touch>& touches) {
    for (const Touch& t : touches) {
        // The wheel's made-up fingers pinch the view; they press no button.
        if (t.emulated) continue;
        if (t.phase == TouchPhase::Began) {
            Pointer& p = pointers_[t.fingerId];
            p = {};
            Graphic* g = raycast(system, t.position);
            Object* hit = g ? &g->object() : nullptr;
            p.event.pointerId = t.fingerId;
            p.event.position = p.event.pressPosition = t.position;
            p.event.hovered = hit;
            p.down = handlerObject<PointerDownHandler>(hit);
            p.up = handlerObject<PointerUpHandler>(hit);
            p.click = handlerObject<PointerClickHandler>(hit);
            p.drag = handlerObject<DragHandler>(hit);
            if (!p.drag) p.drag = handlerObject<BeginDragHandler>(hit);
            p.event.pressed = p.down ? p.down : p.click;
            send<PointerDownHandler>(p.down, [&](PointerDownHandler& h) { h.onPointerDown(p.event); });
            continue;
        }
        auto it = pointers_.find(t.fingerId);
        if (it == pointers_.end()) continue;
        Pointer& p = it->second;
        p.event.delta = t.position - p.event.position;
        p.event.position = t.position;
        if (t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary) {
            if (p.drag && !p.event.dragging && Vec2::distance(t.position, p.event.pressPosition) >= dragThreshold) {
                p.event.dragging = true;
                send<BeginDragHandler>(p.drag, [&](BeginDragHandler& h) { h.onBeginDrag(p.event); });
            }
            if (p.event.dragging && t.phase == TouchPhase::Moved)
                send<DragHandler>(p.drag, [&](DragHandler& h) { h.onDrag(p.event); });
            continue;
        }
        Graphic* g = raycast(system, t.position);
        Object* over = g ? &g->object() : nullptr;
        p.event.hovered = over;
        Pointer done = p;
        pointers_.erase(it);
        send<PointerUpHandler>(done.up, [&](PointerUpHandler& h) { h.onPointerUp(done.event); });
        if (t.phase == TouchPhase::Ended && done.click && handlerObject<PointerClickHandler>(over) == done.click.get())
            send<PointerClickHandler>(done.click, [&](PointerClickHandler& h) { h.onPointerClick(done.event); });
        if (done.event.dragging) send<EndDragHandler>(done.drag, [&](EndDragHandler& h) { h.onEndDrag(done.event); });
    }
}

bool EventSystem::screenToWorld(const RectTransform& rect, Vec2 screen, Vec3& world) {
    if (Canvas* canvas = canvasOf(rect.object()); canvas && canvas->inWorld()) {
        // In the world the pointer's ray comes from the canvas's camera; the plane must lie ahead of it.
        Camera* camera = canvas->eventCamera();
        if (!camera) return false;
        Ray ray = camera->screenPointToRay(screen);
        Vec3 normal = rect.transformDirection(Vec3::forward());
        float facing = Vec3::dot(ray.direction, normal);
        if (std::fabs(facing) < 1e-6f) return false;
        float along = Vec3::dot(rect.position() - ray.origin, normal) / facing;
        if (along < 0) return false;
        world = ray.point(along);
        return true;
    }
    // Screen canvases live in screen pixels: the pointer's ray runs straight into the screen.
    Vec3 origin{screen.x, screen.y, 0};
    Vec3 normal = rect.transformDirection(Vec3::forward());
    Vec3 onPlane = rect.position();
    float facing = normal.z;
    if (std::fabs(facing) < 1e-6f) return false;
    float along = Vec3::dot(onPlane - origin, normal) / facing;
    world = {origin.x, origin.y, along};
    return true;
}

bool EventSystem::screenToLocal(const RectTransform& rect, Vec2 screen, Vec2& local) {
    Vec3 w;
    if (!screenToWorld(rect, screen, w)) return false;
    Vec3 l = rect.inverseTransformPoint(w);
    local = {l.x, l.y};
    return true;
}

template Object* handlerObject<PointerDownHandler>(Object*);
template Object* handlerObject<PointerUpHandler>(Object*);
template Object* handlerObject<PointerClickHandler>(Object*);
template Object* handlerObject<BeginDragHandler>(Object*);
template Object* handlerObject<DragHandler>(Object*);
template Object* handlerObject<EndDragHandler>(Object*);

}  // namespace zel
