#pragma once
// Small guide point kinds on the base dragging: points held in place by a
// snapper (the sniper's aim is one), and a point that is tapped, not dragged.

#include "engine/canvas/event_system.hpp"
#include "engine/scene/event.hpp"
#include "game/guide/points/guide_point.hpp"

namespace zel::game {

class IKGuidePointSnapper;

/// A dragged point corrected by the snapper on its object.
class SimpleSnappingGuidePoint : public GuidePoint {
public:
    static void describe(TypeBuilder<SimpleSnappingGuidePoint>& type);

    Ref<IKGuidePointSnapper> snapper;  ///< Found on the first frame.

    using GuidePoint::handleTouchMoved;
    void handleTouchMoved(Vec3 worldPoint, Vec3 delta) override;

private:
    void onFirstFrame() override;
};

/// The aim of a sniper scope; the scope overlay reads its two durations.
class SniperGuidePoint : public GuidePoint {
public:
    static void describe(TypeBuilder<SniperGuidePoint>& type);

    float reloadDuration = 1.5f;    ///< Seconds.
    float shootingDuration = 1.5f;  ///< Seconds.
    Ref<IKGuidePointSnapper> snapper;

    using GuidePoint::handleTouchMoved;
    void handleTouchMoved(Vec3 worldPoint, Vec3 delta) override;

private:
    void onFirstFrame() override;
};

/// A point that sits on a target and is tapped through its circle.
class ButtonGuidePoint : public GuidePoint {
public:
    static void describe(TypeBuilder<ButtonGuidePoint>& type);

    Ref<Transform> target;       ///< The control point stays on it.
    Event<> onClick;             ///< A press fires it twice: wire only actions that may repeat.
    float raycastPadding = -40;  ///< Canvas units added around the circle's hit area; negative enlarges it.

    void handleClick() { onClick.invoke(); }

private:
    void onFirstFrame() override;
    void onUpdate() override;
    void followTarget();
};

/// On a button guide point's circle: reports the press itself, ahead of the click.
class ButtonGuidePointClickHandler : public Script, public PointerDownHandler, public PointerUpHandler {
public:
    static void describe(TypeBuilder<ButtonGuidePointClickHandler>& type);

    bool isPressed = false;
    Event<> onClickDown;

private:
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
};

}  // namespace zel::game
