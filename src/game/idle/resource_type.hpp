#pragma once
// The kinds of things the farm moves around: coins and the two crops. The
// numbers are stored in the saved carried stack, so they never change.

namespace zel::game {

enum class ResourceType { Money = 0, Pumpkin = 1, Carrot = 2 };

}  // namespace zel::game
