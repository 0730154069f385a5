#pragma once
// The placements of rewarded ads. Offers all over the game name theirs with it,
// so it stands alone rather than inside the ad manager.

namespace zel::game {

/// Stored in templates by number, and any other number is legal (it maps to the fallback placement).
enum class RewardAdPlacement : int {
    VIPLevel = 0,
    VIPProgression = 1,
    SkipLevel = 2,
    GemMiniGame = 3,
    GemStory = 4,
    Story = 5,
    CatPack = 6,
    DogPack = 7,
    GoatPack = 8,
    DinoPack = 9,
    MonsterPack = 10,
    CareCenter = 11
};

}  // namespace zel::game
