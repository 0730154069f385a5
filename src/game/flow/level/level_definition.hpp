#pragma once
// The level catalogue: an ordered list of entries, each naming a level template.
// The player's 1-based level index picks an entry cyclically, so the levels
// repeat past the last one while the index keeps counting.

#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/routine.hpp"
#include "game/variants/generation/generator.hpp"

#include <string>
#include <vector>

namespace zel::game {

class Level;
class UnlockableItemModel;
class SpecialAdProgressionItemModel;

/// One catalogue entry: where its level template lives, and the template once loaded.
class LevelDefinition : public Script {
public:
    static void describe(TypeBuilder<LevelDefinition>& type);

    Ref<Level> levelTemplate;                         ///< Direct reference; loading goes by the path.
    Ref<Level> cachedLevelTemplate;                   ///< The loaded template; once set it is used as it is.
    std::string levelTemplatePath;                    ///< Content path of the level template.
    Callback<Level&> levelInstanceCustomizationFunc;  ///< Run on every new instance; set by packs.
    int levelIndex = 0;                               ///< 1-based position in its catalogue.

    virtual void handleLevelInstanceCreated(Level& instance);
    virtual bool shouldLevelBeSkipped() { return false; }

    Level* getLevelTemplate();
    Level* loadLevelFromPath();
    void initializeLevelTemplate(Level* levelTemplate);
    /// Loads the template in the background, waiting at most 3 s of game time before taking it at once.
    Routine preloadLevel();
};

/// An ordered level catalogue: the entries on its own object and its direct children.
class LevelDefinitionList : public Generator {
public:
    static void describe(TypeBuilder<LevelDefinitionList>& type);

    std::vector<Ref<LevelDefinition>> levelDefinitions;  ///< In play order, once collected.
    std::vector<Ref<UnlockableItemModel>> unlockableItems;
    std::vector<Ref<SpecialAdProgressionItemModel>> specialAdProgressionItems;
    std::vector<int> levelOrder;  ///< Optional override: position to entry position.
    bool lazyInitialized = false;

    void generate() override {}
    void clearGenerated() override {}

    void initialize();
    void lazyInitializeList();
    /// The entry for a 1-based index, cyclically; none for an empty list or an index of 0 or below.
    LevelDefinition* getLevelDefinition(int indexToLoad);
    Level* getLevel(int indexToLoad);
    const std::vector<Ref<LevelDefinition>>& getLevels();
    int getLevelCount() const { return int(levelDefinitions.size()); }
    void setLevelOrder(std::vector<int> order);

protected:
    using Generator::clearGenerated;
};

/// Builds a catalogue's order override from a compact swap string: each pair of characters moves one entry.
class LevelOrderConfigurator {
public:
    struct LevelOrderSwap {
        int fromIndex = 0;
        int toIndex = 0;
    };

    static void configureLevelOrder(LevelDefinitionList& list, const std::string& levelOrderString);
    /// 'A'..'Z' 0..25, 'a'..'z' 26..51, '0'..'9' 52..61, ':' to '@' 62..68; anything else -1.
    static int asciiToLevelIndex(int ascii);
    static void performLevelOrderSwap(const std::vector<LevelOrderSwap>& swaps, LevelDefinitionList& list);
};

/// Marks an entry whose content a filtered build leaves out.
class ObjectionableContent : public Script {
public:
    static void describe(TypeBuilder<ObjectionableContent>& type);
    bool mild = false;
    bool wip = false;
};

/// In a filtered build the entry moves this many places later instead of being left out.
class MoveLevelWhenSztuczka : public Script {
public:
    static void describe(TypeBuilder<MoveLevelWhenSztuczka>& type);
    int moveLevelCount = 0;
};

}  // namespace zel::game
