#pragma once
// Tweens: a value eased from where it is to where it should be. Each has a
// target and dies with it, quietly, callbacks included. Creating one writes
// nothing; the start value is read when it begins to play.
//
//     Tweens::move(transform(), goal, 0.4f).ease(Ease::OutBack).onComplete(*this, [this] { arrive(); });

#include "engine/core/entity.hpp"
#include "engine/math/color.hpp"
#include "engine/math/ease.hpp"
#include "engine/math/quat.hpp"

#include <cstdint>
#include <functional>

namespace zel {

class Transform;

/// When a tween advances: with the frame (0), after the solvers (1), with physics steps (2); the world never
/// advances a manual one (3), which holds where it stands until it is killed.
enum class TweenUpdate { Normal = 0, Late = 1, Fixed = 2, Manual = 3 };
enum class LoopType { Restart = 0, Yoyo = 1, Incremental = 2 };
/// The short way round, or the whole angle as written (past 360 too).
enum class RotateMode { Shortest = 0, FullAngle = 1 };

/// A handle to a tween or a sequence. A dead handle is harmless.
class Tween {
public:
    Tween() = default;

    bool alive() const;
    bool playing() const;
    float duration() const;
    float elapsed() const;

    Tween& ease(Ease e, float overshoot = kDefaultOvershoot, float period = 0);
    /// -1 loops for ever.
    Tween& loops(int count, LoopType type = LoopType::Restart);
    Tween& delay(float seconds);
    /// The end value is an offset from the start value.
    Tween& relative(bool on = true);
    /// Jumps to the given end value now and plays back to where the value was.
    Tween& from();
    /// Applies only its change each step, so that several tweens on one value add up.
    Tween& additive(bool on = true);
    Tween& update(TweenUpdate mode, bool unscaled = false);
    /// Fixes the start value now instead of when it begins to play.
    Tween& startAt(Vec4 value);
    /// Fixes the start value now, from where the value is (a sequence has none of its own).
    Tween& startNow();
    Tween& onStart(const Entity& owner, std::function<void()> fn);
    Tween& onUpdate(const Entity& owner, std::function<void()> fn);
    /// Each loop's end.
    Tween& onStepComplete(const Entity& owner, std::function<void()> fn);
    Tween& onComplete(const Entity& owner, std::function<void()> fn);

    void pause();
    void play();
    /// Leaves the value as it is and fires nothing; with `complete`, jumps to the end first.
    void kill(bool complete = false);

    std::uint32_t id() const { return slot_; }
    friend bool operator==(const Tween& a, const Tween& b) { return a.slot_ == b.slot_ && a.gen_ == b.gen_; }

protected:
    friend class TweenManager;
    friend class Tweens;
    friend class Sequence;
    Tween(std::uint32_t slot, std::uint32_t gen) : slot_(slot), gen_(gen) {}
    std::uint32_t slot_ = 0;
    std::uint32_t gen_ = 0;
};

/// Tweens and callbacks one after another or side by side. Its own ease is linear unless set.
class Sequence : public Tween {
public:
    Sequence() = default;
    Sequence& append(const Tween& t);
    Sequence& join(const Tween& t);
    Sequence& insert(float at, const Tween& t);
    Sequence& appendInterval(float seconds);
    Sequence& appendCallback(const Entity& owner, std::function<void()> fn);
    Sequence& insertCallback(float at, const Entity& owner, std::function<void()> fn);

private:
    friend class Tweens;
    using Tween::Tween;
};

/// Makes tweens in the current world.
class Tweens {
public:
    static Tween move(Transform& t, Vec3 to, float seconds);
    static Tween localMove(Transform& t, Vec3 to, float seconds);
    /// One axis (0 x, 1 y, 2 z) of the world or local position.
    static Tween moveAxis(Transform& t, int axis, float to, float seconds, bool local = false);
    static Tween rotate(Transform& t, Vec3 eulerDegrees, float seconds, RotateMode mode = RotateMode::Shortest);
    static Tween localRotate(Transform& t, Vec3 eulerDegrees, float seconds, RotateMode mode = RotateMode::Shortest);
    static Tween rotate(Transform& t, Quat to, float seconds);
    static Tween localRotate(Transform& t, Quat to, float seconds);
    static Tween scale(Transform& t, Vec3 to, float seconds);
    static Tween scale(Transform& t, float to, float seconds) { return scale(t, Vec3(to, to, to), seconds); }

    /// A value through a getter and setter on `target` (nullptr targets the world itself).
    static Tween to(const Entity* target, std::function<float()> get, std::function<void(float)> set, float to,
                    float seconds);
    static Tween to(const Entity* target, std::function<int()> get, std::function<void(int)> set, int to,
                    float seconds);
    static Tween to(const Entity* target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to,
                    float seconds);
    static Tween to(const Entity* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
                    float seconds);
    static Tween to(const Entity* target, std::function<Color()> get, std::function<void(Color)> set, Color to,
                    float seconds);
    /// A value from one number to another, handed to a callback each step.
    static Tween value(const Entity* target, float from, float to, float seconds, std::function<void(float)> onValue);
    static Tween value(const Entity* target, Vec3 from, Vec3 to, float seconds, std::function<void(Vec3)> onValue);
    static Tween value(const Entity* target, Color from, Color to, float seconds, std::function<void(Color)> onValue);

    /// A sequence owned by `owner`; it also dies with any target of its tweens.
    static Sequence sequence(const Entity& owner);

    /// Ends every tween on `target` without touching the values or firing anything.
    static int kill(const Entity& target, bool complete = false);
    static int count();

    /// For kinds added by other engine modules (graphics, materials, lights): a custom 4-float tween.
    static Tween custom(const Entity* target, std::function<Vec4()> get, std::function<void(Vec4)> set, Vec4 to,
                        float seconds);

private:
    static Tween handle(std::uint32_t slot);
    static Tween transformTween(int kind, Transform& t, Vec4 end, float seconds, int axis = 0);
    static Tween rotation(int kind, Transform& t, Quat to, float seconds);
};

}  // namespace zel
