#pragma once
// Haptic pulses for the game's moments.

namespace zel::game {

class VibrationManager {
public:
    static void vibrateGuidePointImpact();
    static void vibrateSuccess();
};

}  // namespace zel::game
