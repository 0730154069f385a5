#pragma once
// Reading an animator's current clip and time, and stepping it by hand: pose
// levels freeze a character at a chosen moment of a clip. Everything here is
// on the base layer, the only one the game uses.

#include <string>
#include <string_view>

namespace zel {
class Animator;
}

namespace zel::game {

class AnimationUtils {
public:
    /// Longest hand step, in seconds of animation: small enough that transitions and root motion keep up.
    static constexpr float stepLength = 0.05f;

    /// The name of the current state's clip; empty when it has none.
    static std::string getCurrentAnimatorClipName(const Animator& animator);
    /// The current state's normalized time, unwrapped: 2.3 is the third loop.
    static float getCurrentAnimatorNormalizedTime(const Animator& animator);
    /// Seconds into the current clip (its length times the normalized time); raises without a clip.
    static float getCurrentAnimatorTime(const Animator& animator);
    /// The length of the animator's clip called `name`; warns and answers 0 when it has none.
    static float getAnimationDuration(const Animator& animator, std::string_view name);

    /// Plays `totalTime` seconds in hand steps at speed 1, then leaves the animator frozen (speed 0).
    static void advanceAnimationByTime(Animator& animator, float totalTime);
    /// Plays `normalizedTime` of the clip `name` the same way; with `trySupplementMissedFrames`, makes up
    /// what the steps fell short of, seen from the current clip's time.
    static void advanceAnimationByNormalizedTime(Animator& animator, std::string_view name, float normalizedTime,
                                                 bool trySupplementMissedFrames);

    /// The stepping itself: speed 1, steps of at most `stepLength` until `seconds` is used up, speed 0.
    /// Answers the seconds applied. Nothing moves for 0, negative or non-finite input, and the steps stop
    /// after an hour of animation.
    static float stepFrozen(Animator& animator, float seconds);
};

}  // namespace zel::game
