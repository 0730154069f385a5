#include "engine/scene/world.hpp"
#include "game/game_types.hpp"
#include "game/meta/packs/special_level_pack_manager.hpp"
#include "game/meta/packs/story_item_model.hpp"

namespace zel::game {

void registerPacksTypes() {
    static bool resets = [] {
        World::onReset([] { SpecialLevelPackManager::allManagers.clear(); });
        return true;
    }();
    (void)resets;
    Types::enumeration<LevelPackSelection>({"VIP", "Dinos", "Goat", "Cat", "Dog", "Story", "Monsters", "CareCenter"});
    Types::get<SpecialLevelPackManager>();
    Types::get<SpecialLevelDefinition>();
    Types::get<ShowLevelPackInStore>();
    Types::get<StoryItemModel>();
}

}  // namespace zel::game
