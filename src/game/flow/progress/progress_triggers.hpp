#pragma once
// Turning a progress measure into something a level template can react to
// without code: triggers fire a bool event when a measure enters or leaves a
// range, composites combine the triggers below them, and the listener maps a
// measure's value onto a float event.

#include "engine/math/ease.hpp"
#include "engine/scene/routine.hpp"
#include "game/common/util/value_events.hpp"
#include "game/scripting/camera/framing_camera.hpp"

#include <vector>

namespace zel::game {

class ProgressProvider;

/// Base of every trigger: starts out of range and fires `listeners` on each change only.
class ProgressTrigger : public Script {
public:
    static void describe(TypeBuilder<ProgressTrigger>& type);

    ProgressEvent listeners;  ///< True on entering the range, false on leaving it.
    bool inRange = false;

    void setInRange(bool b);
    bool isInRange() const { return inRange; }
};

/// In range while `progress` <= 1 - p < `progress` + `progressRange` (p the measure's value), or outside when reversed.
class ProgressProviderTrigger : public ProgressTrigger {
public:
    static void describe(TypeBuilder<ProgressProviderTrigger>& type);

    float progress = 0;       ///< Start of the range, in done parts (1 - p).
    float progressRange = 1;  ///< Width of the range.
    Ref<ProgressProvider> progressProvider;
    float lastFrameGuideProgress = 0;  ///< A first value of 0 is not seen as a change; content relies on it.
    bool reverse = false;

private:
    void onUpdate() override;
};

/// In range while the measure advances faster than `maxProgressPerTenthOfSecond`, and 0.75 s beyond.
class ProgressSpeedTrigger : public ProgressTrigger {
public:
    static void describe(TypeBuilder<ProgressSpeedTrigger>& type);

    static constexpr float kTickSeconds = 0.1f;
    static constexpr float kExitDelay = 0.75f;  ///< Seconds of slowness before it leaves the range.

    Ref<ProgressProvider> progressProvider;
    float lastTickGuideProgress = 0;
    float accumulatedProgress = 0;  ///< Follows 1 - p.
    float lastFrameGuideProgress = 0;
    float maxProgressPerTenthOfSecond = 0;
    RoutineHandle runningRoutine;  ///< The pending exit; none while nothing is pending.

    bool isExitPending() const { return bool(runningRoutine); }

private:
    void onFirstFrame() override { start(tick()); }
    void onUpdate() override;
    void onDisable() override;
    Routine tick();
    Routine exitAfterDelay();
    void cancelExit();
};

/// Combines the other triggers on its own object and its direct children, collected once on creation.
class CompositeProgressTrigger : public ProgressTrigger {
public:
    static void describe(TypeBuilder<CompositeProgressTrigger>& type);

    std::vector<Ref<ProgressTrigger>> triggers;
    int triggerCount = 0;
    int inRangeTriggerCount = 0;  ///< Starts from the children in range at creation.

    /// A child entered (true) or left (false) its range.
    virtual void trigger(bool inRange);

protected:
    void onCreate() override;
    virtual bool satisfied() const = 0;
};

/// In range while every child is.
class AndProgressTrigger : public CompositeProgressTrigger {
public:
    static void describe(TypeBuilder<AndProgressTrigger>& type);
    bool allInRange() const { return inRangeTriggerCount == triggerCount; }

private:
    bool satisfied() const override { return allInRange(); }
};

/// In range while any child is.
class OrProgressTrigger : public CompositeProgressTrigger {
public:
    static void describe(TypeBuilder<OrProgressTrigger>& type);
    bool someInRange() const { return inRangeTriggerCount > 0; }

private:
    bool satisfied() const override { return someInRange(); }
};

/// Passes a measure's value on, eased, scaled and offset, whenever it changes.
class ProgressListener : public Script {
public:
    using UpdateType = FramingCamera::UpdateType;
    static void describe(TypeBuilder<ProgressListener>& type);

    ProgressListenerEvent listeners;
    Ref<ProgressProvider> progressProvder;  ///< Spelled so; templates rely on it.
    float lastProgress = -1;
    float offset = 0;
    float multiplier = 1;
    Ease ease = Ease::Linear;
    UpdateType updateType = UpdateType::Update;  ///< PhysicsUpdate never ticks.
    bool applyTimeScale = false;                 ///< Multiply by the frame's seconds: then it fires on every tick.

    void tick();

private:
    RoutineHandle endOfFrameLoop;

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    Routine tickAtEndOfFrames();
};

}  // namespace zel::game
