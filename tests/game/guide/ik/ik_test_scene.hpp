#pragma once
// The toy figure with its full-body solver in a level, and the switches and
// skill record reset around each test.

#include "engine/assets/content_folder.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/level/level_end.hpp"
#include "game/flow/steps/cut_scene.hpp"
#include "game/flow/steps/guide_steps.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "support/paths.hpp"
#include "support/world_test.hpp"

namespace zel::game {

class IKScene : public zel::testing::WorldTest {
protected:
    IKScene() {
        world.resources().setContentFolder(std::make_shared<ContentFolder>(zel::testing::contentDir()));
        Types::get<Level>();
        Types::get<IKCutScene>();
        resetStatics();
    }
    ~IKScene() override { resetStatics(); }

    static void resetStatics() {
        FeatureFlags::Instance = nullptr;
        PlayerSkillTracker::levelStartTimestamp = 0;
        PlayerSkillTracker::lastLevelDuration = 0;
        PlayerSkillTracker::dynamicDifficultyDelay = 17;
    }
};

}  // namespace zel::game
