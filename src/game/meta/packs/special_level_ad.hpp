#pragma once
// Which pack a pack advert presents. The advert screen, its definitions and the
// level components that open it all name it, so it stands alone.

namespace zel::game {

/// Stored by number; out-of-range values are legal and fall to each switch's default case.
enum class SpecialLevelAd : int { Monsters = 0, Dinos = 1, CatCareCenter = 2, DogCareCenter = 3 };

}  // namespace zel::game
