#pragma once
// Special level packs: groups of levels beside the regular chain. Each pack has
// one manager in the main scene, with a private copy of its catalogue and three
// saved flags (the store badge, whether it was ever shown, store visibility).
// A pack level is an ordinary level whose definition's callback marks the new
// instance special and gives it the pack's complete, leave and restart hooks.

#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"
#include "game/flow/level/level_definition.hpp"
#include "game/flow/level/level_end.hpp"
#include "game/meta/packs/level_pack_selection.hpp"
#include "game/services/ads/ad_manager.hpp"

#include <string>
#include <vector>

namespace zel::game {

class SpecialAdProgressionItemModel;
class SpecialLevelDefinition;

/// Base of every pack manager.
class SpecialLevelPackManager : public Script {
public:
    static void describe(TypeBuilder<SpecialLevelPackManager>& type);
    using RewardAdPlacement = TavrolinAdManager::RewardAdPlacement;

    /// Every manager of the main scene, in creation order; never emptied while the scene lives.
    static inline std::vector<Ref<SpecialLevelPackManager>> allManagers;

    std::string name;  ///< Prefixes the saved keys; given to every pack level as its pack name.
    std::string everShowedExclamationMarkNotificationPrefKey;
    std::string exclamationMarkNotificationPrefKey;
    std::string allowShowingInStorePrefKey;
    std::vector<Ref<SpecialLevelDefinition>> definitions;  ///< Position is the pack level index.
    Ref<LevelDefinitionList> levelDefinitionList;          ///< The catalogue template; then the manager's own copy.
    LevelPackSelection storeSelection = LevelPackSelection::VIP;
    RewardAdPlacement rewardAdPlacement = RewardAdPlacement::VIPLevel;
    bool showAdWhenAdvancingLevel = true;
    bool exclamationMark = false;            ///< The store badge is on.
    bool everShowedExclamationMark = false;  ///< The badge was put on at least once.
    bool allowShowingInStore = true;         ///< Once set, nothing clears it.
    bool goToStoreOnCompletion = false;
    bool goToStoreOnCompletionOnlyIfAllComplete = false;

    /// The first registered manager of that store page, or none.
    static SpecialLevelPackManager* getLevelPackManager(LevelPackSelection selection);

    virtual bool isPackPartOfRegularLevel() { return false; }
    virtual bool isAtLeastOneLevelUnlocked() { return true; }
    /// Copies and initialises the catalogue, loads the flags and links the unlock models to this pack.
    virtual void initialize();
    /// Where the pack kinds install their customisation callbacks.
    virtual void initializeDefinitions() {}
    /// False when already allowed; else allows, saves and answers true.
    virtual bool markAllowShowingInStore();
    virtual void loadState();
    virtual void saveState();

    void addExclamationMark();
    void clearExclamationMark();
    void handleAdvertiseLevel(SpecialAdProgressionItemModel* model);
    /// Starts the pack level whose definition carries `model`; the last such definition wins.
    void loadLevel(SpecialAdProgressionItemModel* model);
    bool doesRewardExist(int rewardIndex) const { return rewardIndex < int(definitions.size()); }

protected:
    void onCreate() override;
    void onDestroy() override;
    void onFirstFrame() override { initialize(); }
    /// The saved keys exist from the first frame on; nothing is written before, under empty keys.
    bool keysBuilt() const { return !exclamationMarkNotificationPrefKey.empty(); }
};

/// The catalogue entry of a pack level (and of VIP levels in the regular chain).
class SpecialLevelDefinition : public LevelDefinition {
public:
    static void describe(TypeBuilder<SpecialLevelDefinition>& type);

    Ref<SpecialAdProgressionItemModel> model;  ///< The level's unlock record; may be empty.
    bool goToStoreOnNoThanksClick = false;
    bool skipIfPlayed = false;       ///< Skip the level once its model is unlocked.
    bool requiresRvAtStart = false;  ///< Opens with a rewarded ad, so the complete screen leaves out its interstitial.

    void handleLevelInstanceCreated(Level& instance) override;
    bool shouldLevelBeSkipped() override;
};

/// On completion, lets a pack show in the store, with a badge when asked.
class ShowLevelPackInStore : public LevelCompletionAction {
public:
    static void describe(TypeBuilder<ShowLevelPackInStore>& type);
    LevelPackSelection storeSelection = LevelPackSelection::VIP;
    bool showExclamationMark = true;

protected:
    Routine doHandleLevelFinished(Ref<BlendShapeLevel> level) override;
};

}  // namespace zel::game
