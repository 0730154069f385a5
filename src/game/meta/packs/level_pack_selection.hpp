#pragma once
// The store page of each special level pack. Every pack manager names its page
// with it, and whatever opens the store sets it on the store screen.

namespace zel::game {

enum class LevelPackSelection : int {
    VIP = 0,
    Dinos = 1,
    Goat = 2,
    Cat = 3,
    Dog = 4,
    Story = 5,
    Monsters = 6,
    CareCenter = 7
};

}  // namespace zel::game
