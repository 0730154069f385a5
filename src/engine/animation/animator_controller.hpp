#pragma once
// An animator's state machine, as a data asset: states playing clips, the
// parameters that drive it, and the transitions between states. One layer,
// "Base Layer".
//
//     asset: AnimatorController
//     parameters: [{name: Wave, type: Trigger}, {name: Speed, type: Float, value: 1}]
//     states:
//       - {name: Idle, clip: figures/clips/idle}
//       - {name: Wave, clip: figures/clips/wave, loop: false}
//     transitions:
//       - {from: Idle, to: Wave, conditions: [{parameter: Wave}]}
//       - {from: Wave, to: Idle, exitTime: 0.9}

#include "engine/animation/clip.hpp"
#include "engine/animation/state_behaviour.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace zel {

enum class AnimatorParameterType { Trigger = 0, Bool = 1, Float = 2, Int = 3 };
enum class ConditionMode { If = 0, IfNot = 1, Greater = 2, Less = 3, Equals = 4, NotEqual = 5 };

/// The identifier of a state or parameter name: what `play` and `setTrigger` also take.
int animatorHash(std::string_view name);

struct AnimatorParameter {
    static void describe(TypeBuilder<AnimatorParameter>& type);
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float value = 0;  ///< The default; a bool is true when not 0, an int is rounded.
};

struct AnimatorCondition {
    static void describe(TypeBuilder<AnimatorCondition>& type);
    std::string parameter;
    ConditionMode mode = ConditionMode::If;  ///< If / IfNot for bools and triggers, the others for numbers.
    float threshold = 0;
};

struct AnimatorState {
    static void describe(TypeBuilder<AnimatorState>& type);
    std::string name;
    Ref<AnimationClip> clip;  ///< None: the state lasts 1 s and poses nothing.
    float speed = 1;          ///< Multiplies the animator's speed.
    bool loop = true;
    StateBehaviours behaviours;
};

/// Looked at once per evaluation, those from any state first: the first whose exit time and conditions hold
/// starts. A running cross-fade is never interrupted by another transition (code's `play` and `crossFade` are
/// obeyed at once); triggers set meanwhile wait for it to end.
struct AnimatorTransition {
    static void describe(TypeBuilder<AnimatorTransition>& type);
    std::string from;  ///< Empty: from any state.
    std::string to;
    std::vector<AnimatorCondition> conditions;  ///< All must hold; a trigger among them is used up once.
    float exitTime = -1;     ///< Normalized time of `from` it waits for; below 1 it recurs every loop. Negative: none.
    float duration = 0.25f;  ///< Cross-fade length: seconds, or normalized to `from`'s length.
    bool fixedDuration = true;         ///< `duration` in seconds.
    float offset = 0;                  ///< Normalized time `to` starts at.
    bool canTransitionToSelf = false;  ///< For transitions from any state.
};

class AnimatorController : public DataAsset {
public:
    static void describe(TypeBuilder<AnimatorController>& type);
    static constexpr std::string_view layerName = "Base Layer";

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  ///< Empty: the first state.

    /// The state of a hash of its name or of "Base Layer." + its name; -1 when none.
    int findState(int hash) const;
    int defaultStateIndex() const;
    int transitionFrom(size_t transition) const;  ///< -1: any state.
    int transitionTo(size_t transition) const;
    /// Every clip the states play, once each, in state order.
    std::vector<const AnimationClip*> clips() const;
    /// Rebuilds the name tables; call after renaming states or retargeting transitions in code.
    void refresh() const;

private:
    void onLoad() override;
    void ensure() const;
    int lookup(int hash) const;

    struct Names {
        int shortHash, fullHash;
    };
    mutable std::vector<Names> stateNames_;
    mutable std::vector<std::pair<int, int>> ends_;  // from (-1 any, -2 unknown), to (-1 unknown) per transition
};

}  // namespace zel
