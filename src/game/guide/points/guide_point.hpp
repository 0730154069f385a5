#pragma once
// The base of every draggable guide point: it listens to the touch plane above
// it and moves its control point while held. Subclasses turn the control
// point into an effect (an IK target, a ragdoll pull, blend-shape weights...).

#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"

namespace zel {
class Rigidbody;
}

namespace zel::game {

class TouchPlane;
class GuidePointProgressProviderBehavior;

class GuidePoint : public Script {
public:
    static void describe(TypeBuilder<GuidePoint>& type);

    Ref<TouchPlane> touchPlane;   ///< The nearest plane at or above this object.
    bool isTouchDown = false;     ///< Held by a touch this point accepted.
    bool isTouchPaused = false;   ///< Moves are ignored while set.
    Ref<Transform> controlPoint;  ///< What the finger drags.
    Ref<Rigidbody> controlPointRb;
    bool useRigidBodyWhenExissts = true;  ///< Move the control point through its rigid body when it has one.
    bool allowGreenCircleHints = true;    ///< The circle may recolour, rescale and autocomplete this point.
    bool allowAutocomplete = true;
    bool autocompleted = false;  ///< Touch-downs are refused from then on.
    bool hideGuidePointSprite = false;
    bool makeKinematicWhenTouchLifted = true;  ///< The body is kinematic while held, physical when let go.

    virtual void makeEasy();
    virtual float getGuidePointSpriteScaleForProgress(float progress);
    /// 1 untouched or far, 0 solved.
    virtual float getProgress();
    /// True when the caller should wait `duration` for a solving animation.
    virtual bool autocomplete(float duration);
    virtual void handleTouchToggled(Vec3 worldPoint, bool down);
    virtual void cancelTouch();
    virtual void setTouchPaused(bool paused) { isTouchPaused = paused; }
    virtual bool shouldForceUpdateSprite() { return false; }
    virtual Vec3 snapToBounds(Vec3 point) { return point; }
    virtual Vec3 snapToBounds(Vec3 point, Vec3 touchDelta);
    virtual bool canAutocomplete();
    virtual void handleTouchMoved(Vec3 worldPoint, Vec3 delta);

    void autocompleteAfterShortDelay() { autocomplete(0.5f); }
    /// The haptic and the placement sound; a failure in either is logged and play goes on.
    void triggerVibrationFeedbackForAutocompletion();
    void setHideGuidePointSprite(bool hidden) { hideGuidePointSprite = hidden; }
    void setShowGuidePointSprite(bool shown) { hideGuidePointSprite = !shown; }
    bool isInitialized() const { return initialized; }
    /// From the plane's last raw hit to the control point.
    float getTouchDistanceToControlPoint() const;
    /// The same, leaving out the plane's ignored axes.
    float getTouchDistanceToControlPointRespectIgnoredAxis() const;
    /// Whether this point would take a touch down this far from its control point, as far as its own reach goes.
    virtual bool takesTouchAt(float /*distance*/) const { return true; }
    /// Another circle on the same plane, shown and ready, that would take the touch lies nearer to it: one finger
    /// drags one circle.
    bool anotherPointIsNearer() const;

protected:
    /// Eases the point now when the last level went badly, else after the dynamic-difficulty delay.
    void makeEasyNowOrLater();

    Vec3 worldTouchPosition;  ///< Plane point of the last touch-down or touch-up.
    bool initialized = false;
    Ref<GuidePointProgressProviderBehavior> progressBehaviorBehavior;

    void onFirstFrame() override;
    void onEnable() override;
    void onDisable() override;
    void onPhysicsStep() override;
    /// Finds the plane and the control point's body again; a swapped control point loses its old body.
    void lookUpReferences();
    void subscribe();
    void unsubscribe();
    Routine doInitialize();
};

}  // namespace zel::game
