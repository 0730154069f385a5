#include "engine/scene/world.hpp"
#include "game/game_types.hpp"
#include "game/meta/story/story_book.hpp"
#include "game/meta/story/story_pack.hpp"
#include "game/meta/story/story_screen.hpp"

namespace zel::game {

void registerStoryTypes() {
    static bool resets = [] {
        World::onReset([] { LoveStoryLevelPackManager::Instance = nullptr; });
        return true;
    }();
    (void)resets;
    Types::get<AllItemsController>();
    Types::get<LoveStoryLevelPackManager>();
    Types::get<StoryLevel>();
    Types::get<StoryHusky>();
    Types::get<StoryCharacterTransformProvider>();
    Types::get<BeginStory>();
    Types::get<FirstStoryLevelFreeFeatureFlagHandler>();
    Types::get<StoryCanvas>();
    Types::get<StoryItemUI>();
    Types::get<StoryButton>();
    Types::get<StoryBookUI>();
    Types::get<BookDefinition>();
    Types::get<BookPage>();
    Types::get<BookPageHolder>();
    Types::get<StoryBook>();
}

}  // namespace zel::game
