#pragma once
// Haptic pulses for the game's moments.

namespace zel::game {

class VibrationManager {
public:
    static void vibrateGuidePointImpact();
};

}  // namespace zel::game
