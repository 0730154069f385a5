#pragma once
// Touches turned into designer events, so that level scripts can react to the
// finger: going down or up anywhere, held, moving along a screen direction, a
// guide point touched or autocompleted. Also two touch hints: a tutorial group
// that fades after the first touch and a hand that follows the finger.
//
// The reader's subscribers take the level's InputManager on their first frame
// and leave it when disabled; enabling them again does not subscribe again.

#include "engine/canvas/canvas_classes.hpp"
#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/routine.hpp"

namespace zel {
class Camera;
}  // namespace zel

namespace zel::game {

class GuidePoint;
class InputManager;

/// Fires on the reader's touch-down, touch-up, or both.
class TriggerEventOnTouch : public Script {
public:
    static void describe(TypeBuilder<TriggerEventOnTouch>& type);

    Event<> listeners;
    bool notifyOfTouchDown = false;
    bool notifyOfTouchUp = false;
    bool tryTriggerEventOnEnable = false;  ///< Also fires on the first frame when the touch is already as wanted.

private:
    Ref<InputManager> inputManager;
    void onFirstFrame() override;
    void onDisable() override;
    void handleTouchToggled(bool down);
};

/// Fires every frame while the finger is down, with the frame's game seconds times `timeScale`.
class TriggerEventOnHoldTouch : public Script {
public:
    static void describe(TypeBuilder<TriggerEventOnHoldTouch>& type);

    Event<float> listeners;
    bool isTouchDown = false;
    float timeScale = 0;

private:
    Ref<InputManager> inputManager;
    void onFirstFrame() override;
    void onUpdate() override;
    void onDisable() override;
};

/// Fires with the finger's screen movement along `axisNormal`, in pixels times `scale`.
class TriggerEventOnTouchAxisMoved : public Script {
public:
    static void describe(TypeBuilder<TriggerEventOnTouchAxisMoved>& type);

    using TouchAxisMovedEvent = Event<float>;

    TouchAxisMovedEvent listeners;
    float scale = 1;
    Vec2 axisNormal;               ///< Screen direction; not normalised.
    bool requireAboveZero = true;  ///< Movement against the direction fires nothing.

private:
    Ref<InputManager> inputManager;
    void onFirstFrame() override;
    void onDisable() override;
    void handleTouchMoved(Vec2 delta);
};

/// Fires when a guide point is taken or let go; delayed, only when the change still holds 0.25 s later.
class TriggerEventOnGuidePointTouch : public Script {
public:
    static void describe(TypeBuilder<TriggerEventOnGuidePointTouch>& type);

    Event<> listeners;
    bool notifyOnTouchDown = false;
    bool notifyOnTouchUp = false;
    Ref<GuidePoint> guidePoint;
    bool lastTouchDownState = false;
    bool delayToEnsureItWasntCancelled = false;  ///< Skips touches the level cancels within 0.25 s.

private:
    void onUpdate() override;
    void updateTouchState();
};

/// Fires once, the first time its guide point is autocompleted.
class TriggerEventOnGuidePointAutocompleted : public Script {
public:
    static void describe(TypeBuilder<TriggerEventOnGuidePointAutocompleted>& type);

    Event<> listeners;
    Ref<GuidePoint> guidePoint;
    bool notified = false;

private:
    void onUpdate() override;
};

/// A tutorial group: after the first touch and `delay`, it fades out over 0.25 s and deactivates.
class FadeOutAfterFirstTouch : public Script {
public:
    static void describe(TypeBuilder<FadeOutAfterFirstTouch>& type);

    float delay = 0;  ///< Game seconds from the touch to the fade.
    bool fadingOut = false;

    void handleTouch();
    /// Every active graphic at or below `transform`; a negative alpha fades in from 0 to each one's own alpha,
    /// a zero duration sets the alpha at once.
    static void fadeAllImages(Transform& transform, float targetAlpha, float duration);

private:
    void onUpdate() override;
};

/// A hand image that shows while the finger moves, stays under it, and hides when it lifts.
class HandGuideUI : public Script {
public:
    static void describe(TypeBuilder<HandGuideUI>& type);

    Ref<Image> handImage;
    Ref<RectTransform> rectTransform;  ///< The hand's parent, in whose space it is placed.
    Ref<Camera> camera;
    Ref<RectTransform> handRectTransform;
    Ref<InputManager> inputManager;

private:
    void onFirstFrame() override { start(doFollow()); }
    void onDisable() override;
    Routine doFollow();
    void placeHand();
};

}  // namespace zel::game
