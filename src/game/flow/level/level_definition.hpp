#pragma once
// The level catalogue: an ordered list of entries, each naming a level template.

#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"
#include "game/variants/generation/generator.hpp"

#include <functional>
#include <string>
#include <vector>

namespace zel::game {

class Level;

/// One catalogue entry.
class LevelDefinition : public Script {
public:
    static void describe(TypeBuilder<LevelDefinition>& type);

    Ref<Level> levelTemplate;
    Ref<Level> cachedLevelTemplate;
    std::string levelTemplatePath;
    std::function<void(Level&)> levelInstanceCustomizationFunc;
    int levelIndex = 0;  ///< 1-based position in its catalogue.

    virtual void handleLevelInstanceCreated(Level& instance);
    virtual bool shouldLevelBeSkipped() { return false; }

    Level* getLevelTemplate();
    Level* loadLevelFromPath();
    void initializeLevelTemplate(Level* levelTemplate);
    Routine preloadLevel();
};

class LevelDefinitionList : public Generator {
public:
    static void describe(TypeBuilder<LevelDefinitionList>& type);

    std::vector<Ref<LevelDefinition>> levelDefinitions;
    std::vector<int> levelOrder;
    bool lazyInitialized = false;

    void initialize();
    void lazyInitializeList();
    LevelDefinition* getLevelDefinition(int indexToLoad);
    Level* getLevel(int indexToLoad);
    const std::vector<Ref<LevelDefinition>>& getLevels();
    int getLevelCount() const;
    void setLevelOrder(std::vector<int> order);
};

}  // namespace zel::game
