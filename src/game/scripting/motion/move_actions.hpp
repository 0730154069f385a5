#pragma once
// Moving an object once, when fired: onto a marker, in from a marker, or by an
// offset. Designers drop an empty marker where the object should end up and
// point the component at it.

#include "engine/math/ease.hpp"
#include "engine/scene/transform.hpp"
#include "game/scripting/kit/kept_tweens.hpp"

namespace zel {
class RectTransform;
}

namespace zel::game {

/// What `MoveTo` and `MoveFrom` share: the marker's pose, read in one space, scaled per axis and with some axes
/// left as the moved object has them.
class MarkerMove : public TweenKeeper {
public:
    static void describe(TypeBuilder<MarkerMove>& type);

    Ref<Transform> movedObject;
    float duration = 1;  ///< Seconds; 0 moves at once (`MoveTo` only).
    bool rotate = false;
    Ease ease = Ease::Linear;
    bool localSpace = false;
    bool ignoreAxisX = false;
    bool ignoreAxisY = false;
    bool ignoreAxisZ = false;
    Vec3 multiplier = Vec3::one();  ///< Scales the marker's coordinates about the origin of the space.
    bool killTweenOnDisable = true;

protected:
    /// The marker that was authored, or this component's own transform.
    virtual Transform& marker() = 0;
    Vec3 goal();
    Quat markerRotation() { return localSpace ? marker().localRotation() : marker().rotation(); }
    Tween turnTo(Quat rotation, float seconds);

private:
    bool killsTweensWhenDisabled() const override { return killTweenOnDisable; }
};

class MoveTo : public MarkerMove {
public:
    static void describe(TypeBuilder<MoveTo>& type);
    Ref<Transform> optionalTarget;

private:
    Transform& marker() override { return optionalTarget ? *optionalTarget : transform(); }
    void onEnable() override;
};

/// Puts the object on the marker at once and plays it back to where it was.
class MoveFrom : public MarkerMove {
public:
    static void describe(TypeBuilder<MoveFrom>& type);
    Ref<Transform> optionalOrigin;

private:
    Transform& marker() override { return optionalOrigin ? *optionalOrigin : transform(); }
    void onEnable() override;
};

/// What `MoveBy` and `MoveAnchoredBy` share: a relative move that `move` starts again.
class OffsetMove : public TweenKeeper {
public:
    static void describe(TypeBuilder<OffsetMove>& type);

    Vec3 moveBy;
    float duration = 0;  ///< Seconds.
    Ease ease = Ease::Linear;
    bool disableThisRightAway = false;
    bool killTweenOnDisable = false;

    void move() { keep(startMove()); }

protected:
    virtual Tween startMove() = 0;

private:
    bool killsTweensWhenDisabled() const override { return killTweenOnDisable; }
    void onEnable() override;
};

class MoveBy : public OffsetMove {
public:
    static void describe(TypeBuilder<MoveBy>& type);
    Ref<Transform> movedObject;
    bool localSpace = false;  ///< `moveBy` is along the moved object's own axes, and scaled with it.

private:
    Tween startMove() override;
};

/// Moves a canvas rectangle's anchored position by `moveBy`'s x and y.
class MoveAnchoredBy : public OffsetMove {
public:
    static void describe(TypeBuilder<MoveAnchoredBy>& type);
    Ref<RectTransform> movedObject;

private:
    Tween startMove() override;
};

/// Template data only: nothing reads it.
class MoveAxisTo : public Script {
public:
    static void describe(TypeBuilder<MoveAxisTo>& type);
    Vec3 axis;
    float value = 0;
    Ref<Transform> target;
};

/// Flies its own object toward the top-right corner of the screen, 5 units nearer the camera, shrinking.
class MoveToUiCanvasObject : public Script {
public:
    static void describe(TypeBuilder<MoveToUiCanvasObject>& type);
    Ref<RectTransform> uiSceneObject;  ///< Never read.

private:
    void onFirstFrame() override;
    void onUpdate() override;

    Vec3 current;  // screen pixels, with depth
    Vec3 end;
};

}  // namespace zel::game
