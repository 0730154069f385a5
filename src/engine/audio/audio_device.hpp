#pragma once
// The one sound output of the process. It is opened on first use; with no sound
// card the game plays silently and every source keeps time on its own clock.
// Tests may render the mix into memory instead.

#include <cstdint>
#include <vector>

namespace zel {

enum class AudioOutput {
    Device,    ///< The default sound card, or silence when there is none.
    Silent,    ///< No output at all: the headless game and most tests.
    Loopback,  ///< Rendered on request into memory, so that a test can hear the mix.
};

class AudioDevice {
public:
    /// Switches the output; sources that were playing on the old one go on silently.
    static void use(AudioOutput output, int loopbackRate = 48000);
    static AudioOutput output();
    /// Opens the output if it is not open yet; true when sound really goes somewhere.
    static bool open();
    static bool active();
    /// Changes whenever the output does; device handles of an older epoch are stale.
    static std::uint32_t epoch();
    /// Loopback only: renders `frames` stereo frames, interleaved, -1..1.
    static std::vector<float> render(int frames);
    static int sampleRate();
};

}  // namespace zel
