#pragma once
// The simple clip player: named clips played one at a time, each with its own
// speed and wrap mode, for props that need no state machine.

#include "engine/animation/animation_system.hpp"
#include "engine/animation/clip_sampler.hpp"

#include <string_view>
#include <vector>

namespace zel {

/// Default follows the clip's own loop flag; ClampForever holds the last pose and keeps playing.
enum class WrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 3, ClampForever = 4 };

/// One clip of a player, as it plays.
struct ClipState {
    Ref<AnimationClip> clip;
    float speed = 1;  ///< Multiplies time; negative plays backwards.
    float time = 0;   ///< Seconds, unwrapped.
    WrapMode wrapMode = WrapMode::Default;
    bool playing = false;
};

class LegacyAnimation : public AnimationComponent {
public:
    static void describe(TypeBuilder<LegacyAnimation>& type);

    Ref<AnimationClip> clip;  ///< What `play()` plays; the first of `clips` when empty.
    std::vector<Ref<AnimationClip>> clips;
    bool playAutomatically = true;
    WrapMode wrapMode = WrapMode::Default;  ///< For clips whose state keeps Default.

    /// Plays the default clip, or the one named (by its short name); false when there is none. Others stop.
    /// A clip already playing goes on from where it is.
    bool play();
    bool play(std::string_view name);
    void stop();
    bool isPlaying() const;
    bool isPlaying(std::string_view name) const;
    /// The state of a clip by name, for its speed, time and wrap mode; nullptr when the player has none.
    /// Valid until clips are added.
    ClipState* state(std::string_view name);

private:
    void onCreate() override;
    void onEnable() override;
    void animateFrame(float dt) override;
    void build();
    WrapMode wrapOf(const ClipState& s) const;

    std::vector<ClipState> states_;
    PoseWriter writer_;
};

}  // namespace zel
