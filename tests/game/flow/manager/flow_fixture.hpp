#pragma once
// A main scene in miniature: a game manager over a three-entry catalogue of
// tiny levels, a cover that runs its action at once, and stand-in screens and
// a reporter that record what the manager asks of them.

#include "engine/assets/content_folder.hpp"
#include "engine/preferences/preferences.hpp"
#include "engine/scene/instantiate.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/level/level_definition.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/screens/complete_ui.hpp"
#include "game/flow/screens/transitions.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/services/analytics/analytics_helper.hpp"
#include "support/temp_folder.hpp"
#include "support/world_test.hpp"

#include <string>
#include <vector>

namespace zel::game {

/// A level that finishes the way the flow expects and remembers what was asked of it.
class ProbeLevel : public Level {
public:
    static void describe(TypeBuilder<ProbeLevel>& type) {
        type.field("skip", &ProbeLevel::skip).field("restartable", &ProbeLevel::restartable);
    }
    bool skip = false;
    bool restartable = true;
    int starts = 0;
    int cancels = 0;
    bool shouldLevelBeSkipped() override { return skip; }
    void startLevel() override { ++starts; }
    bool canRestartLevel() override { return restartable; }
    void cancel() override { ++cancels; }
    bool finishLevelWithSuccess() override {
        if (finished) return false;
        finished = true;
        return true;
    }
    bool finishLevelWithFailure() override {
        if (finished) return false;
        finished = true;
        if (GameManager::Instance) GameManager::Instance->handleLevelFailed("Level failed");
        return true;
    }
};

/// An entry that asks to be skipped.
class SkippedDefinition : public LevelDefinition {
public:
    static void describe(TypeBuilder<SkippedDefinition>&) {}
    bool shouldLevelBeSkipped() override { return true; }
};

/// A screen that leaves at once and remembers the fade it was given.
class ProbeScreen : public UIManager {
public:
    static void describe(TypeBuilder<ProbeScreen>&) {}
    static inline float lastFade = -1;
    using UIManager::hideAndDestroy;
    void hideAndDestroy(float duration) override {
        lastFade = duration;
        destroy(object());
    }
};

class ProbeComplete : public UIComplete {
public:
    static void describe(TypeBuilder<ProbeComplete>&) {}
    using UIManager::hideAndDestroy;
    void hideAndDestroy(float) override { destroy(object()); }
};

/// Covers for one frame, runs the action under itself, then leaves.
class ProbeCover : public UITransition {
public:
    static void describe(TypeBuilder<ProbeCover>&) {}
    static inline int covers = 0;
    void transition(Action action) override { start(run(std::move(action))); }
    using UIManager::hideAndDestroy;
    void hideAndDestroy(float) override { destroy(object()); }

private:
    Routine run(Action action) {
        ++covers;
        co_await nextFrame();
        Routine inside = action();
        co_await std::move(inside);
        destroy(object());
    }
};

/// Writes every level event as one short line.
class ProbeReporter : public AnalyticsHelper {
public:
    static void describe(TypeBuilder<ProbeReporter>&) {}
    std::vector<std::string> events;
    void OnLevelStarted(int i, bool, std::string, int) override { events.push_back("started " + std::to_string(i)); }
    void OnLevelComplete(int i, bool, std::string, int) override { events.push_back("completed " + std::to_string(i)); }
    void OnLevelSkipped(int i, bool, std::string, int) override { events.push_back("skipped " + std::to_string(i)); }
    void OnLevelRestarted(int i, bool, std::string, int) override {
        events.push_back("restarted " + std::to_string(i));
    }
    void OnLevelFailed(int i, std::string reason, bool, std::string, int) override {
        events.push_back("failed " + std::to_string(i) + " " + reason);
    }
    void OnLevelExcessiveFailures(int i, int count, bool, std::string, int) override {
        events.push_back("excessive " + std::to_string(i) + " x" + std::to_string(count));
    }
};

class FlowTest : public zel::testing::WorldTest {
protected:
    FlowTest() : store(PreferenceStore::inMemory()) {
        Preferences::install(store.get());
        Types::get<ProbeLevel>();
        Types::get<SkippedDefinition>();
        Types::get<ProbeScreen>();
        Types::get<ProbeComplete>();
        Types::get<ProbeCover>();
        Types::get<ProbeReporter>();
        Types::get<FeatureFlags>();
        ProbeCover::covers = 0;
        ProbeScreen::lastFade = -1;
        for (const char* name : {"one", "two", "three"})
            content.write(std::string("levels/") + name + ".yaml",
                          std::string("name: ") + name + "\ncomponents: [ProbeLevel]\n");
        content.write("levels/catalogue.yaml", R"(
name: Catalogue
components: [LevelDefinitionList]
children:
  - {name: First, components: [{LevelDefinition: {levelTemplatePath: levels/one}}]}
  - {name: Second, components: [{LevelDefinition: {levelTemplatePath: levels/two}}]}
  - {name: Third, components: [{LevelDefinition: {levelTemplatePath: levels/three}}]}
)");
        writeCatalogue("levels/seed2", {"levels/three"});
        writeCatalogue("levels/care", {"levels/two"});
        content.write("screens/cover.yaml", "name: Cover\ncomponents: [ProbeCover]\n");
        content.write("screens/screen.yaml", "name: Screen\ncomponents: [ProbeScreen]\n");
        content.write("screens/complete.yaml", "name: Complete\ncomponents: [ProbeComplete]\n");
    }
    ~FlowTest() override { Preferences::install(nullptr); }

    /// The manager of a main scene; `extra` adds lines to its GameManager block.
    GameManager& startGame(const std::string& extra = "", const std::string& catalogue = "levels/catalogue") {
        world.resources().setContentFolder(std::make_shared<ContentFolder>(content.path()));
        Object& main = spawn(R"(
name: Main
components:
  - GameManager:
      levelsA: )" + catalogue +
                             R"(
      gameTransition: screens/cover
)" + extra + "  - ProbeReporter\n");
        reporter = main.getComponent<ProbeReporter>();
        return *main.getComponent<GameManager>();
    }
    /// A catalogue of plain entries, one per template path.
    void writeCatalogue(const std::string& path, const std::vector<std::string>& levels,
                        const std::string& entryType = "LevelDefinition") {
        std::string yaml = "name: " + path + "\ncomponents: [LevelDefinitionList]\nchildren:\n";
        for (auto& level : levels)
            yaml += "  - {components: [{" + entryType + ": {levelTemplatePath: " + level + "}}]}\n";
        content.write(path + ".yaml", yaml);
    }
    /// Steps until no level change is pending and a level is loaded, at most two seconds.
    void settle(GameManager& manager) {
        for (int i = 0; i < 120 && (manager.isLevelChangePending() || !manager.level); ++i) step();
    }
    std::string loadedName(GameManager& manager) { return manager.level ? manager.level->object().name() : "none"; }
    std::vector<std::string> takeEvents() { return std::exchange(reporter->events, {}); }

    std::unique_ptr<PreferenceStore> store;
    zel::testing::TempFolder content;
    ProbeReporter* reporter = nullptr;
};

}  // namespace zel::game
