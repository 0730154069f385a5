#pragma once
// Pointer events for the user interface. Each touch that begins is given to
// the topmost enabled graphic that takes the pointer (transparent ones too);
// each kind of event then rises from that graphic's object to the nearest
// object with a handler of that kind, and every enabled handler there gets it.
// Up and drag go to the objects that took the press, wherever the finger is.

#include "engine/input/input.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

#include <map>

namespace zel {

class Canvas;
class CanvasSystem;
class Graphic;
class RectTransform;

struct PointerEvent {
    int pointerId = 0;
    Vec2 position;       ///< Screen pixels, origin bottom left.
    Vec2 delta;          ///< Since the last event of this pointer.
    Vec2 pressPosition;  ///< Where it went down.
    /// The object under the pointer now (nothing when over no graphic).
    Ref<Object> hovered;
    Ref<Object> pressed;
    bool dragging = false;
};

struct PointerDownHandler {
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(const PointerEvent& e) = 0;
};
struct PointerUpHandler {
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(const PointerEvent& e) = 0;
};
struct PointerClickHandler {
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(const PointerEvent& e) = 0;
};
struct BeginDragHandler {
    virtual ~BeginDragHandler() = default;
    virtual void onBeginDrag(const PointerEvent& e) = 0;
};
struct DragHandler {
    virtual ~DragHandler() = default;
    virtual void onDrag(const PointerEvent& e) = 0;
};
struct EndDragHandler {
    virtual ~EndDragHandler() = default;
    virtual void onEndDrag(const PointerEvent& e) = 0;
};

class EventSystem {
public:
    /// Pixels a pointer must move before a drag begins.
    float dragThreshold = 10;

    /// The topmost graphic under a screen point that takes the pointer, over every canvas: those on the screen
    /// first, then the nearest met in the world.
    Graphic* raycast(CanvasSystem& system, Vec2 screenPoint) const;
    /// Handles this frame's touches.
    void process(CanvasSystem& system, const std::vector<Touch>& touches);
    void reset() { pointers_.clear(); }

    /// A screen point in a rectangle's own space, or on its plane in world space; false when edge-on.
    static bool screenToLocal(const RectTransform& rect, Vec2 screenPoint, Vec2& local);
    static bool screenToWorld(const RectTransform& rect, Vec2 screenPoint, Vec3& world);

private:
    struct Pointer {
        PointerEvent event;
        Ref<Object> down, up, click, drag;
    };
    /// The topmost hit among canvases given lowest sort order first.
    static Graphic* raycast(const std::vector<Canvas*>& canvases, Vec2 screenPoint);
    std::map<int, Pointer> pointers_;
};

/// The nearest object at or above `from` with an enabled handler of kind H.
template <class H>
Object* handlerObject(Object* from);

}  // namespace zel
