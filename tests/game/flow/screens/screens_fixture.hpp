#pragma once
// A world with the canvas's types and the scene-wide managers the screens read,
// each made on an inactive object so that only the fields the test sets matter.

#include "engine/canvas/button.hpp"
#include "engine/canvas/rect_transform.hpp"
#include "engine/canvas/text.hpp"
#include "engine/engine_types.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/meta/currency/currency_manager.hpp"
#include "support/world_test.hpp"

namespace zel::game {

class ScreensTest : public zel::testing::WorldTest {
protected:
    ScreensTest() {
        registerCanvasTypes();
        registerLocalizationTypes();
        Types::get<GameManager>();
        Types::get<FeatureFlags>();
        Types::get<CurrencyManager>();
        Types::get<Level>();
        GameManager::Instance = nullptr;
        FeatureFlags::Instance = nullptr;
        CurrencyManager::Instance = nullptr;
    }
    ~ScreensTest() override {
        GameManager::Instance = nullptr;
        FeatureFlags::Instance = nullptr;
        CurrencyManager::Instance = nullptr;
    }

    template <class T>
    T& manager(const char* type) {
        Object& o = spawn(std::string("name: ") + type + "\nactive: false\ncomponents: [" + type + "]");
        T& m = *o.getComponent<T>();
        T::Instance = &m;
        return m;
    }
    GameManager& gameManager() { return manager<GameManager>("GameManager"); }
    FeatureFlags& flags() { return manager<FeatureFlags>("FeatureFlags"); }
    /// A plain level made the loaded one.
    Level& loadedLevel(bool special = false) {
        GameManager& gm = GameManager::Instance ? *GameManager::Instance : gameManager();
        Level& level = *spawn("name: Level\ncomponents: [Level]").getComponent<Level>();
        level.isSpecialLevel = special;
        gm.level = &level;
        return level;
    }
    static const std::string& textOf(const Object& o) { return o.getComponent<Text>()->text(); }
};

}  // namespace zel::game
