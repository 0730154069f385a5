#pragma once
// Which in-level button the overlay shows: the free Continue or the Skip after a rewarded ad.

namespace zel::game {

/// Stored in templates by number.
enum class ContinueButtonType : int { Continue = 0, Skip = 1 };

}  // namespace zel::game
