#pragma once
// A pose between two animations: the animator frozen on a mix of two states,
// the mix given by a value 0..1 that designers or code drive; optionally an
// object blended between two marker poses, the children "FromOrientation" and
// "ToOrientation". In fluid mode the first state keeps playing while the mix
// is held.

#include "engine/math/ease.hpp"
#include "engine/scene/routine.hpp"
#include "game/variants/generation/generator.hpp"

#include <string>

namespace zel {
class Animator;
}

namespace zel::game {

/// The two marker children and the blend between them, shared by both cross-fades.
struct OrientationMarkers {
    Ref<Transform> fromOrientationOffset;
    Ref<Transform> toOrientationOffset;

    /// Looks up, by name one level down, whichever marker is not set.
    void findMissing(const Transform& owner);
    /// Places `target` between the markers at `time`: locally, or in the world; in the world with a smoothing
    /// time above 0 it is damped toward that pose instead.
    void blend(Transform& target, float time, bool localSpace, float smoothTime) const;
};

class CrossFadeAnimation : public Generator, public OrientationMarkers {
public:
    static void describe(TypeBuilder<CrossFadeAnimation>& type);
    Ref<Animator> animator;
    std::string from;                 ///< First state; empty: the clip playing when the states are looked up.
    std::string to;                   ///< Second state.
    float time = 0;                   ///< The mix: 0 is `from`, 1 is `to`.
    float orientationSmoothTime = 0;  ///< Seconds of damping of the world-space blend; 0: none.
    Ref<Transform> transformToOrient;
    bool orientLocalSpace = true;
    float fromNormalizedTime = 0;  ///< Where `from` is frozen.
    float toNormalizedTime = 0;    ///< Where `to` starts.
    bool fluid = false;            ///< `from` keeps playing and the pose is refreshed every frame.
    bool fadeTargetTime = false;   ///< `to` starts at `toNormalizedTime` x `time`.

    void setTime(float t);
    void crossFadeOrientation();
    /// Freezes the animator on the mix at `time`.
    void crossFadeAnimation();
    void generate() override { crossFadeAnimation(); }
    void clearGenerated() override {}
    int fromStateHash() const { return fromHash; }
    int toStateHash() const { return toHash; }

private:
    void onEnable() override;
    void onUpdate() override;
    void computeHashes();

    bool hashesComputed = false;  // a hash may be any int, so it cannot say so itself
    int fromHash = -1;
    int toHash = -1;
    float accumulatedTime = 0;  // play time of `from` in fluid mode
    float fromAnimationDuration = 0;
};

/// The marker blend alone; it finds its markers when first used.
class CrossFadeOrientation : public Script, public OrientationMarkers {
public:
    static void describe(TypeBuilder<CrossFadeOrientation>& type);
    float time = 0;
    Ref<Transform> transformToOrient;
    bool orientLocalSpace = true;

    void setTime(float t);
    void crossFadeOrientation();
};

/// Fades a character from whatever it plays now into a moment of another clip over `duration`, through a
/// temporary child that carries a fluid cross-fade.
class FadeIntoAnimationTime : public Script {
public:
    static void describe(TypeBuilder<FadeIntoAnimationTime>& type);
    Ref<Animator> animator;
    std::string animationName;
    float normalizedTime = 0;  ///< Where the target clip is reached.
    float duration = 0;        ///< Seconds.
    Ease ease = Ease::Linear;  ///< Shapes the mix.

private:
    void onEnable() override;
    Routine doFinish(Ref<Object> child, Ref<CrossFadeAnimation> fade, float wait);
};

}  // namespace zel::game
