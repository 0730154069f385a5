#pragma once
// A farm's models from small asset files, a store of their own and a pinned wall clock.

#include "engine/assets/content_folder.hpp"
#include "engine/preferences/preferences.hpp"
#include "engine/scene/clock.hpp"
#include "game/common/persistence/persistence_utils.hpp"
#include "support/temp_folder.hpp"
#include "support/world_test.hpp"

#include <memory>
#include <string>

namespace zel::game {

class IdleFixture : public zel::testing::WorldTest {
protected:
    IdleFixture() : store(PreferenceStore::inMemory()) {
        Preferences::install(store.get());
        setEpoch(1000);
    }
    ~IdleFixture() override {
        Preferences::install(nullptr);
        Clock::setWallClock(-1);
    }

    /// Pins the wall clock at `seconds` since 2020-01-01 00:00 local time.
    static void setEpoch(double seconds) { Clock::setWallClock(TimeUtils::secondsAtDate(2020, 1, 1) + seconds, 0); }

    /// Writes an asset file and loads it; a second name for the same text stands for the next visit's load.
    template <class T>
    T& asset(const std::string& name, const std::string& yaml) {
        write(name, yaml);
        Ref<T> loaded = world.resources().load<T>(name);
        if (!loaded) throw std::runtime_error(name + " did not load");
        return *loaded;
    }

    /// Writes a content file that the next load can find.
    void write(const std::string& name, const std::string& yaml) {
        content.write(name + ".yaml", yaml);
        world.resources().setContentFolder(std::make_shared<ContentFolder>(content.path()));
    }

    zel::testing::TempFolder content;
    std::unique_ptr<PreferenceStore> store;
};

}  // namespace zel::game
