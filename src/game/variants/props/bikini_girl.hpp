#pragma once
// The dancer of the pole-dancing pack. Only the question its level asks of it is here.

namespace zel::game {

struct BikiniGirl {
    /// Whether the dancer is dressed up, so that her level no longer counts as objectionable. Never, in this game.
    static bool shouldBeDressedUp() { return false; }
};

}  // namespace zel::game
