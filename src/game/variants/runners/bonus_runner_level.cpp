/*
 * Keeps the count of finished bonus runs in the preferences and gives the runner that count modulo
 * 3 on the first frame, so counts 0, 1, 2 and 3 give environments 0, 1, 2 and 0.
 */
#include "game/variants/runners/bonus_runner_level.hpp"

#include "engine/preferences/preferences.hpp"
#include "game/variants/runners/animal_transform_runner.hpp"

namespace zel::game {

void BonusRunnerLevel::describe(TypeBuilder<BonusRunnerLevel>& type) {
    type.field("runner", &BonusRunnerLevel::runner)
        .field("CONFIG_COMPLETED_LEVEL_COUNT", &BonusRunnerLevel::CONFIG_COMPLETED_LEVEL_COUNT)
        .operation("incrementCompletedCount", [](BonusRunnerLevel& b) { b.incrementCompletedCount(); });
}

int BonusRunnerLevel::completedCount() const { return Preferences::getInt(CONFIG_COMPLETED_LEVEL_COUNT, 0); }

void BonusRunnerLevel::incrementCompletedCount() {
    // The object holds no copy of the count; it is read from the preferences at each call.
    Preferences::setInt(CONFIG_COMPLETED_LEVEL_COUNT, completedCount() + 1);
    Preferences::save();
}

void BonusRunnerLevel::onFirstFrame() {
    // The remainder keeps the sign of a damaged negative count, which the runner then refuses.
    if (runner) runner->setEnvironmentIndex(completedCount() % 3);
}

}  // namespace zel::game
