#pragma once
// The bonus runner level: counts how many bonus runs the player has finished.
// The dial at the end of the run bumps the count as it starts.

#include "engine/scene/component.hpp"

namespace zel::game {

class BonusRunnerLevel : public Script {
public:
    static void describe(TypeBuilder<BonusRunnerLevel>& type);

    std::string CONFIG_COMPLETED_LEVEL_COUNT = "bonusLvlComplCount";  ///< The preference key of the count.

    /// The finished bonus runs so far, 0 before the first.
    int completedCount() const;
    /// Adds one finished run and saves the store.
    void incrementCompletedCount();
};

}  // namespace zel::game
