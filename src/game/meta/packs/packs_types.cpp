/*
 * Registers the pack module's enums and scripts with the type system, from the managers and their
 * level definitions to the adverts, challenges and level controllers. It also ties the static
 * manager list to the world's lifetime, so that a reset empties it. A new script type of this
 * module is added to the list here.
 */
#include "engine/scene/world.hpp"
#include "game/game_types.hpp"
#include "game/meta/packs/challenges.hpp"
#include "game/meta/packs/pack_adverts.hpp"
#include "game/meta/packs/pack_levels.hpp"
#include "game/meta/packs/pack_managers.hpp"
#include "game/meta/packs/special_level_pack_manager.hpp"
#include "game/meta/packs/story_item_model.hpp"
#include "game/meta/packs/vip_gate.hpp"

namespace zel::game {

void registerPacksTypes() {
    // A static initialiser runs once, so calling this function again does not add a second reset
    // hook.
    static bool resets = [] {
        // The list is static and outlives a world; without this, entries from the old one could
        // remain in it.
        World::onReset([] { SpecialLevelPackManager::allManagers.clear(); });
        return true;
    }();
    (void)resets;
    Types::enumeration<LevelPackSelection>({"VIP", "Dinos", "Goat", "Cat", "Dog", "Story", "Monsters", "CareCenter"});
    Types::enumeration<YogaType>({"Cat", "Dog", "Goat"});
    Types::enumeration<ChallengeType>({"Squid", "Crate"});
    // The names stand in the order of the enum's numbers, from Monsters at 0 to DogCareCenter at
    // 3. Adverts are stored by number, so a new kind belongs at the end of both lists.
    Types::enumeration<SpecialLevelAd>({"Monsters", "Dinos", "CatCareCenter", "DogCareCenter"});
    Types::get<SpecialLevelPackManager>();
    Types::get<SpecialLevelDefinition>();
    Types::get<ShowLevelPackInStore>();
    Types::get<StoryItemModel>();
    Types::get<UnarySpecialLevelPackManager>();
    Types::get<TernarySpecialLevelPackManager>();
    Types::get<SetTernarySpecialLevelRewardIndex>();
    Types::get<VIPLevelPackManager>();
    Types::get<GoatLevelPackManager>();
    Types::get<CatLevelPackManager>();
    Types::get<DogLevelPackManager>();
    Types::get<CareCenterLevelPackManager>();
    Types::get<DinosLevelPackManager>();
    Types::get<MonstersLevelPackManager>();
    Types::get<PoleDancingLevelPackManager>();
    Types::get<CoupleDancingLevelPackManager>();
    Types::get<LovePosesLevelPackManager>();
    Types::get<SpecialLevel>();
    Types::get<SpecialLevelIntroUI>();
    Types::get<SpecialLevelAdDefinition>();
    Types::get<DinosSpecialLevelAdDefinition>();
    Types::get<MonstersSpecialLevelAdDefinition>();
    Types::get<StorySpecialLevelAdDefinition>();
    Types::get<LovePosesSpecialLevelAdDefinition>();
    Types::get<CoupleDancingSpecialLevelAdDefinition>();
    Types::get<ChallengesSpecialLevelAdDefinition>();
    Types::get<SpecialLevelAdUI>();
    Types::get<AdvertiseSpecialLevelAdUIAtCompletion>();
    Types::get<RegisterAdvertiseSpecialLevelAdUIAtCompletion>();
    Types::get<ChallengesLevelPackManager>();
    Types::get<CrateChallengeLevel>();
    Types::get<ChallengeLevelCompletionUICustomization>();
    // Listed one by one although LovePoseLevel derives from CoupleDancingLevel; types whose
    // describe is empty have their entry too.
    Types::get<PoleDancingLevel>();
    Types::get<CoupleDancingLevel>();
    Types::get<LovePoseLevel>();
}

}  // namespace zel::game
