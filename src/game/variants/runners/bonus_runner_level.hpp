#pragma once
// The bonus runner level: counts how many bonus runs the player has finished and
// picks the animal runner's course by that count, so that runs cycle the courses.
// The dial at the end of the run bumps the count as it starts.

#include "engine/scene/component.hpp"

namespace zel::game {

class AnimalTransformRunner;

class BonusRunnerLevel : public Script {
public:
    static void describe(TypeBuilder<BonusRunnerLevel>& type);

    Ref<AnimalTransformRunner> runner;
    std::string CONFIG_COMPLETED_LEVEL_COUNT = "bonusLvlComplCount";  ///< The preference key of the count.

    /// The finished bonus runs so far, 0 before the first.
    int completedCount() const;
    /// Adds one finished run and saves the store.
    void incrementCompletedCount();

private:
    void onFirstFrame() override;
};

/// A marker on a runner course's scenery; it does nothing of itself.
class SetAnimalTransformRunnerEnvironment : public Script {
public:
    static void describe(TypeBuilder<SetAnimalTransformRunnerEnvironment>&) {}

private:
    void onFirstFrame() override {}
    void onUpdate() override {}
};

}  // namespace zel::game
