#pragma once
// The world's tweens: a slot table in creation order, advanced per update mode.

#include "engine/tween/tween.hpp"

#include <vector>

namespace zel {

class TweenManager {
public:
    enum class Kind : std::uint8_t {
        Move,
        LocalMove,
        MoveAxis,
        Rotate,
        LocalRotate,
        RotateEuler,
        LocalRotateEuler,
        Scale,
        Custom,
        Sequence
    };

    struct Callback {
        RefBase owner;
        std::function<void()> fn;
        explicit operator bool() const { return bool(fn); }
    };

    struct SequenceItem {
        enum class What : std::uint8_t { Tween, Callback } what = What::Tween;
        std::uint32_t tween = 0;
        float at = 0;
        float length = 0;
        Callback callback;
    };

    /// What the frame-by-frame step rarely touches, kept apart so that the hot half stays small.
    struct Cold {
        Quat startRotation, endRotation;
        std::function<Vec4()> get;
        std::function<void(Vec4)> set;
        Callback onStart, onUpdate, onStepComplete, onComplete;
        std::vector<SequenceItem> items;
    };

    struct Data {
        std::uint32_t generation = 1;
        bool inUse = false;
        Kind kind = Kind::Custom;
        TweenUpdate mode = TweenUpdate::Normal;
        bool unscaled = false;
        bool hasTarget = false;  // false: the world itself is the target
        RefBase target;
        Transform* transform = nullptr;  // checked through `target` before every use
        int axis = 0;
        int components = 4;

        float duration = 0;
        float delay = 0;
        float elapsed = 0;  // within the present loop
        float delayElapsed = 0;
        int loops = 1;
        int loopsDone = 0;
        LoopType loopType = LoopType::Restart;
        Ease ease = Ease::Unset;
        float overshoot = kDefaultOvershoot;
        float period = 0;
        bool relative = false;
        bool additive = false;
        bool started = false;
        bool startFixed = false;
        bool paused = false;
        bool inSequence = false;
        bool hasUpdateCallback = false;  // kept beside the hot fields for the inline step
        std::uint32_t parent = 0;

        Vec4 start, end, last;
        std::uint32_t self = 0;  // this tween's slot, for its cold half
        float position = 0;      // a sequence's time within its loop
        float lastAppend = 0;
        bool firedZero = false;
        bool doneInSequence = false;
        std::uint32_t orderIndex = 0;
    };

    TweenManager();
    ~TweenManager();

    std::uint32_t create(Kind kind, const Entity* target, float duration);
    Data* get(std::uint32_t slot, std::uint32_t generation);
    Data& at(std::uint32_t slot) { return data_[slot]; }
    Cold& cold(const Data& d) { return cold_[d.self]; }
    const Cold& cold(const Data& d) const { return cold_[d.self]; }
    std::uint32_t generationOf(std::uint32_t slot) const { return data_[slot].generation; }

    void update(TweenUpdate mode, float scaledSeconds);
    void kill(std::uint32_t slot, bool complete);
    int killTarget(const Entity& target, bool complete);
    void clear();
    int count() const { return live_; }

    /// Reads the start value now (a from-tween, or a fixed start).
    void readStart(Data& d);
    void write(Data& d, Vec4 value);
    Vec4 read(Data& d);
    void applyAt(Data& d, float loopTime);
    /// Moves a tween to another update mode's list.
    void setMode(std::uint32_t slot, TweenUpdate mode);

private:
    /// The common case, done inline: a started plain tween in the middle of its run.
    bool fastStep(Data& d, float seconds);
    bool targetAlive(const Data& d) const {
        if (d.hasTarget && !d.target) return false;
        return d.kind != Kind::Sequence || sequenceTargetsAlive(d);
    }
    bool sequenceTargetsAlive(const Data& d) const;
    /// Counts the delay down; false while it lasts, else `dt` keeps what remains of the step.
    bool waitOutDelay(Data& d, float& dt);
    bool step(std::uint32_t slot, float seconds);  // false once the tween is over
    bool stepSequence(std::uint32_t slot, float seconds);
    void setChildren(std::uint32_t slot, float time);
    /// Places a sequence inside another at `time` of its own and fires its callbacks passed on the way.
    void playNested(std::uint32_t slot, float time);
    float length(const Data& d) const;
    bool fire(Callback& c);
    void release(std::uint32_t slot);

    std::vector<Data> data_;
    std::vector<Cold> cold_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> order_[4];  // creation order of top-level tweens, one list per update mode
    std::vector<std::uint32_t> walk_;
    int live_ = 0;
    int depth_ = 0;
};

}  // namespace zel
