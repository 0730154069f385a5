#pragma once
// The base of every draggable guide point: it listens to the touch plane above
// it and moves its control point while held. Subclasses turn the control
// point into an effect (an IK target, a ragdoll pull, blend-shape weights...).

#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"

namespace zel {
class Rigidbody;
}

namespace zel::game {

class TouchPlane;
class GuidePointProgressProviderBehavior;

class GuidePoint : public Script {
public:
    static void describe(TypeBuilder<GuidePoint>& type);

    Ref<TouchPlane> touchPlane;
    bool isTouchDown = false;
    bool isTouchPaused = false;
    Ref<Transform> controlPoint;
    Ref<Rigidbody> controlPointRb;
    bool useRigidBodyWhenExissts = true;
    bool allowGreenCircleHints = true;
    bool allowAutocomplete = true;
    bool autocompleted = false;
    bool hideGuidePointSprite = false;
    bool makeKinematicWhenTouchLifted = true;

    virtual void makeEasy();
    virtual float getGuidePointSpriteScaleForProgress(float progress);
    virtual float getProgress();
    virtual bool autocomplete(float duration);
    virtual void handleTouchToggled(Vec3 worldPoint, bool down);
    virtual void cancelTouch() { isTouchDown = false; }
    virtual void setTouchPaused(bool paused) { isTouchPaused = paused; }
    virtual bool shouldForceUpdateSprite() { return false; }
    virtual Vec3 snapToBounds(Vec3 point) { return point; }
    virtual Vec3 snapToBounds(Vec3 point, Vec3 touchDelta);
    virtual bool canAutocomplete();
    virtual void handleTouchMoved(Vec3 worldPoint, Vec3 delta);

    void autocompleteAfterShortDelay() { autocomplete(0.5f); }
    void triggerVibrationFeedbackForAutocompletion();
    void setHideGuidePointSprite(bool hidden) { hideGuidePointSprite = hidden; }
    void setShowGuidePointSprite(bool shown) { hideGuidePointSprite = !shown; }
    bool isInitialized() const { return initialized; }
    float getTouchDistanceToControlPoint() const;
    float getTouchDistanceToControlPointRespectIgnoredAxis() const;

protected:
    Vec3 worldTouchPosition;
    bool initialized = false;
    Ref<GuidePointProgressProviderBehavior> progressBehaviorBehavior;

    void onFirstFrame() override;
    void onEnable() override;
    void onDisable() override;
    void onPhysicsStep() override;
};

}  // namespace zel::game
