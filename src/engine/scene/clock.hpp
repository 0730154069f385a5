#pragma once
// Game time, frame time and the time scale, read through the current world.
// Inside a physics step, frame time is the step. Game time survives scene loads.

#include <cstdint>

namespace zel {

class ClockState {
public:
    double time = 0;          ///< Game time in seconds (scaled).
    double unscaledTime = 0;  ///< Seconds of frames, unscaled.
    float deltaTime = 0;      ///< This frame's scaled time, or the physics step inside one.
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float physicsStep = 1.0f / 60;  ///< Seconds per physics step.
    float maxFrameTime = 1.0f / 3;  ///< A stall longer than this counts as this long.
    std::int64_t frameCount = 0;
    bool inPhysicsStep = false;
    /// Wall clock override for tests: seconds since 1970 UTC; negative means the real clock.
    double wallClockOverride = -1;
    double localOffsetOverride = 0;  ///< Seconds east of UTC while the wall clock is overridden.
};

class Clock {
public:
    static float time();
    static double timeAsDouble();
    static float deltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float timeScale();
    /// 0 stops game time: second waits, delayed calls, tweens and physics stand still; frames go on.
    static void setTimeScale(float scale);
    static float physicsStep();
    static std::int64_t frameCount();
    static bool inPhysicsStep();
    /// Wall clock, in seconds since 1970.
    static double utcNow();
    static double localNow();
    /// Pins the wall clock for tests; negative returns to the real clock.
    static void setWallClock(double utcSeconds, double localOffsetSeconds = 0);
};

}  // namespace zel
