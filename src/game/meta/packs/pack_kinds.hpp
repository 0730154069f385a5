#pragma once
// The two kinds of pack. A unary pack opens its levels one at a time, each
// marked in its definition's unlock model as it is played; a ternary pack is
// claimed three levels at a time and tracks how far the player has played.
// Both install the pack level hooks on every definition.

#include "game/meta/packs/special_level_ad.hpp"
#include "game/meta/packs/special_level_pack_manager.hpp"

#include <string>

namespace zel::game {

/// Opens its levels one at a time.
class UnarySpecialLevelPackManager : public SpecialLevelPackManager {
public:
    static void describe(TypeBuilder<UnarySpecialLevelPackManager>& type);

    Ref<SpecialAdProgressionItemModel> optionalMasterModel;  ///< The whole pack's record; read by the store pages.
    std::string lastCompletedIndexPrefKey;
    int lastCompletedIndex = -1;  ///< 0-based pack index of the last completed level; -1 for none.

    bool isAtLeastOneLevelUnlocked() override;
    /// Every definition that has a model is unlocked at its index; an empty pack counts as all unlocked.
    bool areAllUnlocked();
    /// The level after the last completed one, wrapping after the last; fills an unset index from the records.
    int getNextLevelIndex();
    void initializeDefinitions() override;
    void loadState() override;
    void saveState() override;

private:
    void handleLeave(int index);
};

/// Claimed three levels at a time.
class TernarySpecialLevelPackManager : public SpecialLevelPackManager {
public:
    static void describe(TypeBuilder<TernarySpecialLevelPackManager>& type);

    std::string currentLevelIndexPrefKey;
    std::string claimedLevelIndexPrefKey;
    int claimedLevelIndex = 0;  ///< Pack indexes below it are open.
    bool unlockRemainingIfLessThan3Left = false;
    int currentLevelIndex = 0;  ///< The pack index the player has reached.

    /// Raises the current index and saves; never lowers it.
    void setCurrentRewardIndex(int index);
    /// Raises the claimed count, clears the badge and saves; never lowers it.
    void setClaimedRewardIndex(int index);
    /// Claims three more (and the last one or two with the switch on).
    virtual void handleClaimReward();
    bool isRewardAvailable(int index) const;
    bool isRewardClaimed(int index) const;
    bool isAtLeastOneLevelUnlocked() override { return claimedLevelIndex > 0; }
    bool isLastLevel();
    int getClaimedLevelIndex() const { return claimedLevelIndex; }
    int getCurrentRewardIndex() const { return currentLevelIndex; }
    void initialize() override { SpecialLevelPackManager::initialize(); }
    void initializeDefinitions() override;
    void loadState() override;
    void saveState() override;

private:
    void handleLeave(int index);
};

/// On its first frame, raises a ternary pack's current index to `index`.
class SetTernarySpecialLevelRewardIndex : public Script {
public:
    static void describe(TypeBuilder<SetTernarySpecialLevelRewardIndex>& type);

    LevelPackSelection pack = LevelPackSelection::VIP;
    int index = 0;
    bool allowIncrementing = false;
    /// Calls the same raising setter, which leaves a higher index as it is; kept for the templates that set it.
    bool allowDecrementing = false;

protected:
    void onFirstFrame() override;
};

/// What the pack kinds, the fight packs and the challenges share of leaving and restarting a pack level.
class PackFlow {
public:
    /// The interstitial choice of a pack level's restart: only with the remote switch, the pack's own choice and
    /// a long while since the last ad.
    static bool restartWantsAd(bool showAdWhenAdvancingLevel);
    /// Loads `definition` again under a transition, with the restart's ad choice.
    static void restart(SpecialLevelPackManager& pack, LevelDefinition* definition);
    /// Starts a level under a transition; the regular chain when `definition` is none.
    static void startLevel(LevelDefinition* definition, bool showAd);
    /// Opens the store at the pack's page; without a store screen the regular chain goes on instead.
    static void openStore(LevelPackSelection page, bool showAdOtherwise);
    /// Opens the pack advert for `advert`; without an advert screen the regular chain goes on instead.
    static void showPackAdvert(SpecialLevelAd advert);
};

}  // namespace zel::game
