#pragma once
// Plays an animator controller on the bones below its object: one layer of
// states, cross-fades between them, and the parameters that drive its
// transitions. It writes only what its clips key, and its own object only as
// root motion.

#include "engine/animation/animation_system.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/animation/clip_sampler.hpp"

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace zel {

struct AnimatorStateInfo {
    int shortNameHash = 0;
    int fullPathHash = 0;      ///< Of "Base Layer." + the name.
    float normalizedTime = 0;  ///< Elapsed time over the clip's length, unwrapped: 2.3 is 30% into the third loop.
    float length = 0;          ///< Seconds of the state's clip (1 without one).
    float speed = 1;
    bool loop = true;
    const AnimationClip* clip = nullptr;
    /// Whether this is the state `name`, with or without "Base Layer.".
    bool isName(std::string_view name) const;
};

class Animator : public AnimationComponent {
public:
    static void describe(TypeBuilder<Animator>& type);
    /// The hash `play`, `crossFade` and `setTrigger` also take.
    static int stringToHash(std::string_view name) { return animatorHash(name); }

    Ref<AnimatorController> controller;
    float speed = 1;               ///< Multiplies time; 0 holds the pose (still written each frame) and any cross-fade.
    bool applyRootMotion = false;  ///< Let the clips move this object (unless a root-motion hook on it takes that).

    void setController(Ref<AnimatorController> c);

    /// Triggers count: set twice, a trigger starts two transitions. One stays set until a transition uses it;
    /// an unknown name warns once.
    void setTrigger(std::string_view name);
    void setTrigger(int hash);
    void resetTrigger(std::string_view name);
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;

    /// Starts a state (by name, with or without "Base Layer.", or by hash) at a normalized time.
    void play(std::string_view state, float normalizedTime = 0);
    void play(int stateHash, float normalizedTime = 0);
    /// Fades to a state over `normalizedDuration` of the current state's length; the target starts at
    /// `normalizedOffset`, and the fade is already `transitionTime` (0..1) of the way.
    void crossFade(std::string_view state, float normalizedDuration, float normalizedOffset = 0,
                   float transitionTime = 0);
    void crossFade(int stateHash, float normalizedDuration, float normalizedOffset = 0, float transitionTime = 0);

    /// Advances by `dt` seconds times the speed and writes the pose at once; works while disabled,
    /// and for 0 and negative steps. Transitions run as in a frame.
    void update(float dt);

    AnimatorStateInfo currentState() const;
    /// The state being faded to; a default info when not in a transition.
    AnimatorStateInfo nextState() const;
    bool inTransition() const { return fading_; }
    /// 0..1 of the way through the current transition.
    float transitionProgress() const;
    const AnimationClip* currentClip() const { return currentState().clip; }
    /// Every clip this animator plays (overrides applied), once each.
    std::vector<const AnimationClip*> clips() const;
    /// A clip among `clips()` by its short name, exactly or else in any case; nullptr when none.
    const AnimationClip* findClip(std::string_view name) const;
    /// Plays `clip` wherever the controller plays the clip named `name`; an empty ref undoes it.
    void overrideClip(std::string_view name, Ref<AnimationClip> clip);

    /// This evaluation's root motion in world space, and where it takes the object.
    Vec3 deltaPosition() const { return deltaPosition_; }
    Vec3 rootPosition() const;

private:
    struct Playing {
        int state = -1;
        float time = 0;  // seconds, unwrapped
    };
    struct Parameter {
        int hash = 0;
        AnimatorParameterType type = AnimatorParameterType::Float;
        float value = 0;
        int pending = 0;  // triggers set and not yet used up
    };

    void onCreate() override { sync(); }
    void animateFrame(float dt) override { advance(dt); }

    void sync() const;
    void reset();
    void advance(float dt);
    void checkTransitions(float before);
    bool conditionsHold(const AnimatorTransition& t) const;
    void useTriggers(const AnimatorTransition& t);
    void start(int state, float normalizedTime);
    void fadeTo(int state, float seconds, float normalizedOffset, float transitionTime);
    void enter(int state);
    void writePose();
    void rootMotion(const Playing& was, const Playing& wasNext);
    void clipMotion(int state, float from, float to, Vec3& move, Quat& turn) const;
    Parameter* findParameter(int hash);
    const AnimationClip* clipOf(int state) const;
    float lengthOf(int state) const;
    float stateSpeed(int state) const;
    float sampleTime(int state, float time) const;
    AnimatorStateInfo info(const Playing& p) const;
    Parameter* parameter(std::string_view name, AnimatorParameterType type, const char* what);
    const Parameter* parameter(std::string_view name) const;
    void warnOnce(int hash, const std::string& text) const;
    int resolve(int hash, const char* what);

    mutable Ref<AnimatorController> bound_;
    mutable bool dirty_ = true;
    Playing current_, next_;
    bool fading_ = false;
    float fadeDuration_ = 0, fadeElapsed_ = 0;
    bool entered_ = false;
    std::vector<Parameter> parameters_;
    std::vector<std::pair<std::string, Ref<AnimationClip>>> overrides_;
    mutable std::unordered_set<int> warned_;
    PoseWriter writer_;
    Vec3 deltaPosition_;
    Quat deltaRotation_;
};

}  // namespace zel
