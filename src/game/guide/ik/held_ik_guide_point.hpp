#pragma once
// A limb the player grabs and pulls: its effector has no pull at rest and fades
// in only while a finger is down, so a released limb goes back to the
// animation. The pull component moves the whole character along with a held
// point dragged far enough from its bone.

#include "game/guide/ik/ik_guide_point.hpp"

#include <vector>

namespace zel::game {

class HeldIKGuidePoint : public IKGuidePoint {
public:
    static void describe(TypeBuilder<HeldIKGuidePoint>& type);

    Tween tween;                      ///< The running weight fade; a dead handle when none runs.
    float weightFadeOutDuration = 1;  ///< Seconds of the fade to weight 0 after a touch up.
    bool fixFadeOutDuration = false;  ///< While fading out, the control point eases halfway to the bone each frame.
    bool fadingOut = false;           ///< A fade to 0 is running.

    /// Tweens the effector's position weight from where it is to `w` (0..1) over `duration` seconds.
    void fadePositionWeight(float w, float duration);
    void syncControlPointWithBone() override;
    void handleTouchToggled(Vec3 worldPoint, bool down) override;
    /// Drops the touch and fades the weight out over a second; no snap-back.
    void cancelTouch() override;

protected:
    void onFirstFrame() override;
    void onUpdate() override;

private:
    Routine doSyncHeldControlPointWithBone();
};

/// Moves the object carrying a held point's rig while the first touched point of the list is pulled away from its bone.
class PullAnimatorUsingHeldIKGuidePoint : public Script {
public:
    static void describe(TypeBuilder<PullAnimatorUsingHeldIKGuidePoint>& type);

    std::vector<Ref<HeldIKGuidePoint>> guidePoints;  ///< The earlier in the list wins.
    Vec3 pulledAxis;                                 ///< Pulled axes with their directions and speed factors.
    float requiredDistanceFromBoneToPull = 0.1f;     ///< World units.
    float pullingSpeed = 0;                          ///< Units per second at the required distance.
    Vec3 lastTickPulledAmount;                       ///< Displacement of the last tick that pulled.
    Ref<HeldIKGuidePoint> pulledGuidePoint;          ///< Found touched by the last tick; kept after a disable.

    bool isPulled() const { return bool(pulledGuidePoint); }
    void cancelPulling();
    void setGuidePointTouchPaused(bool paused);
    /// True when the axis is not pulled or the value points against it.
    static bool shouldIgnoreAxis(float axis, float value);
    void tick();

private:
    void onEnable() override;
    Routine doPull();

    RoutineHandle loop_;
};

}  // namespace zel::game
