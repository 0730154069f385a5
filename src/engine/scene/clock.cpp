/*
 * Answers every time query from the clock state of the current world, so switching worlds switches
 * clocks. The wall clock comes from the system unless an override is set, and then it runs on the
 * world's unscaled time.
 */
#include "engine/scene/clock.hpp"

#include "engine/scene/world.hpp"

#include <chrono>
#include <ctime>

namespace zel {
namespace {
ClockState& state() { return World::current().clock(); }
}  // namespace

// The float gets coarser as time grows: near 100000 seconds its steps are about 0.008, so long
// spans are better measured with timeAsDouble.
float Clock::time() { return float(state().time); }
double Clock::timeAsDouble() { return state().time; }
float Clock::deltaTime() { return state().deltaTime; }
float Clock::unscaledTime() { return float(state().unscaledTime); }
float Clock::unscaledDeltaTime() { return state().unscaledDeltaTime; }
float Clock::timeScale() { return state().timeScale; }
void Clock::setTimeScale(float scale) { state().timeScale = scale < 0 ? 0 : scale; }
float Clock::physicsStep() { return state().physicsStep; }
std::int64_t Clock::frameCount() { return state().frameCount; }
bool Clock::inPhysicsStep() { return state().inPhysicsStep; }

double Clock::utcNow() {
    const ClockState& s = state();
    // The override is the pinned time less the unscaled time at pinning: 1000 pinned at 40 is
    // stored as 960 and reads 1001 at 41.
    if (s.wallClockOverride >= 0) return s.wallClockOverride + s.unscaledTime;
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

double Clock::localNow() {
    const ClockState& s = state();
    if (s.wallClockOverride >= 0) return utcNow() + s.localOffsetOverride;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is seconds east of UTC, daylight saving included.
    return utcNow() + double(local.tm_gmtoff);
}

void Clock::setWallClock(double utcSeconds, double localOffsetSeconds) {
    ClockState& s = state();
    // Pinned relative to the unscaled clock, so that it still advances frame by frame.
    s.wallClockOverride = utcSeconds < 0 ? -1 : utcSeconds - s.unscaledTime;
    s.localOffsetOverride = localOffsetSeconds;
}

}  // namespace zel
