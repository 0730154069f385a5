#pragma once
// A portrait screen, the engine's widgets and an idle game manager that the
// screens can reach; statics of the flow are cleared after each test.

#include "engine/canvas/rect_transform.hpp"
#include "engine/engine_types.hpp"
#include "engine/input/input.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "support/world_test.hpp"

namespace zel::game {

class ScreenTest : public zel::testing::WorldTest {
protected:
    ScreenTest() {
        registerEngineTypes();
        Types::get<GameManager>();
        Types::get<FeatureFlags>();
        InputEvent resize;
        resize.kind = InputEvent::Kind::Resize;
        resize.size = {1080, 1920};
        Input::queue(resize);
        Input::beginFrame();
    }
    ~ScreenTest() override {
        GameManager::Instance = nullptr;
        FeatureFlags::Instance = nullptr;
    }
    /// A manager on an inactive object: its own start-up never runs, the screens only read it.
    GameManager& idleManager() {
        Object& o = spawn("name: Main\nactive: false\ncomponents: [GameManager]");
        GameManager& gm = *o.getComponent<GameManager>();
        GameManager::Instance = &gm;
        return gm;
    }
    FeatureFlags& idleFlags() {
        Object& o = spawn("name: Flags\nactive: false\ncomponents: [FeatureFlags]");
        FeatureFlags::Instance = o.getComponent<FeatureFlags>();
        return *FeatureFlags::Instance;
    }
    static RectTransform& rectOf(Object& o) { return static_cast<RectTransform&>(o.transform()); }
};

}  // namespace zel::game
