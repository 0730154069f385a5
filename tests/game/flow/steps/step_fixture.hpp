#pragma once
// Stand-ins for a level's steps: a measure the test sets, and a guide point
// whose autocompletion the test controls.

#include "game/flow/level/level.hpp"
#include "game/flow/progress/progress_provider.hpp"
#include "game/guide/points/guide_point.hpp"
#include "game/guide/touch/input_manager.hpp"
#include "support/world_test.hpp"

namespace zel::game {

class StepMeasure : public ProgressProvider {
public:
    static void describe(TypeBuilder<StepMeasure>& type) { type.field("value", &StepMeasure::value); }
    float value = 1;
    float getProgress() override { return value; }
};

/// A guide point without a plane: it autocompletes at once and says whether to wait.
class StepPoint : public GuidePoint {
public:
    static void describe(TypeBuilder<StepPoint>& type) { type.field("asksToWait", &StepPoint::asksToWait); }
    bool asksToWait = true;
    float autocompletedOver = -1;  ///< The duration it was asked to take; -1 before.

    bool autocomplete(float duration) override {
        autocompletedOver = duration;
        autocompleted = true;
        return asksToWait;
    }

private:
    void onFirstFrame() override {}
    void onEnable() override {}
    void onDisable() override {}
    void onPhysicsStep() override {}
};

class StepTest : public zel::testing::WorldTest {
protected:
    StepTest() {
        Types::get<StepMeasure>();
        Types::get<StepPoint>();
        Types::get<InputManager>();
    }
    /// Frames until `done` holds, at most `limit`; -1 when it never does.
    template <class F>
    int framesUntil(F done, int limit = 600) {
        for (int i = 1; i <= limit; ++i) {
            step();
            if (done()) return i;
        }
        return -1;
    }
};

}  // namespace zel::game
