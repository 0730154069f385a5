#pragma once
// Process-wide settings that are not saved.

namespace zel::game {

class Constants {
public:
    static inline bool hapticsEnabled = true;  ///< The settings panel's haptics switch; on at every launch.
    static constexpr float touchScale = 0.01f;
};

}  // namespace zel::game
