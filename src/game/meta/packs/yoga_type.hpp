#pragma once
// The yoga packs' animals and the challenge series. The pack managers, the
// challenges and the store's yoga page all name them, so they stand alone.

namespace zel::game {

/// The animal of a yoga pack. Not the store-page order: that is Goat 2, Cat 3, Dog 4.
enum class YogaType : int { Cat = 0, Dog = 1, Goat = 2 };

/// The two challenge series.
enum class ChallengeType : int { Squid = 0, Crate = 1 };

}  // namespace zel::game
