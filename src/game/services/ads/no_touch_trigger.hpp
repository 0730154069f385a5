#pragma once
// Shows one interstitial when the player leaves the screen untouched for a
// while at the start or end of a level, or comes back to the app after a long
// enough absence. The ad manager adds a fresh one to the loaded level.

#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"

#include <cstdint>

namespace zel::game {

class TriggerAdOnNoTouch : public Script {
public:
    static void describe(TypeBuilder<TriggerAdOnNoTouch>& type);

    bool touched = false;                ///< Some touch was seen since the trigger was added.
    bool adShown = false;                ///< It shows at most one ad.
    std::int64_t pauseEpochSeconds = 0;  ///< The last app pause, in getEpochSeconds(); 0 until one.

    /// Shaped like a touch listener; nothing binds it.
    void handleTouch(int touchFingerId, Vec2 touchPosition, int touchPhase);
    /// Whole seconds from 2001-01-01 00:00 to now, both on the local clock.
    static std::int64_t getEpochSeconds();

private:
    void onFirstFrame() override;
    void onUpdate() override;
    void onAppPause(bool paused) override;
    Routine doTimedCheck(float delay);
    Routine doResumeCheck();
    bool tryShow();
};

}  // namespace zel::game
