#pragma once
// The challenges: two short series outside the regular chain. The crate series
// is six levels in a row in which a figure steps across crates; the squid
// series plays from its own catalogue, two levels back to back at most. Their
// manager keeps the counters and flags and installs the level hooks itself.

#include "engine/math/layer_mask.hpp"
#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/screens/customisations.hpp"
#include "game/meta/packs/yoga_type.hpp"

#include <vector>

namespace zel {
class Material;
}

namespace zel::game {

class LevelDefinition;
class LevelDefinitionList;
class GuidePoint;
class Crate;

class ChallengesLevelPackManager : public Script {
public:
    static void describe(TypeBuilder<ChallengesLevelPackManager>& type);
    using ChallengeType = zel::game::ChallengeType;

    static constexpr const char* CrateChallengePackName = "Crate";
    static constexpr const char* SquidChallengePackName = "Squid";
    static constexpr const char* NUMBER_OF_COMPLETED_CRATE_LEVELS_CONFIG_KEY = "numberOfCompletedCrateLevels";
    static constexpr const char* CRATE_CHALLENGE_UNLOCKED_CONFIG_KEY = "crateChallengeUnlocked";
    static constexpr const char* NUMBER_OF_COMPLETED_SQUID_LEVELS_CONFIG_KEY = "numberOfCompletedSquidLevels";
    static constexpr const char* SQUID_CHALLENGE_UNLOCKED_CONFIG_KEY = "squidChallengeUnlocked";
    static constexpr const char* SQUID_CHALLENGE_ADVERTISED_CONFIG_KEY = "squidChallengeAdvertised";
    static inline Ref<ChallengesLevelPackManager> Instance;

    Ref<LevelDefinition>
        crateChallengeLevelDefinition;  ///< The template's; the manager's own copy from the first frame.
    int numberOfCompletedCrateLevels = 0;
    bool crateChallengeUnlocked = false;
    int numberOfCompletedSquidLevels = 0;
    bool squidChallengeUnlocked = false;
    bool exclamationMark = false;  ///< Never saved.
    bool wasSquidChallengeAdvertised = false;
    Ref<LevelDefinitionList>
        squidLevelDefinitionList;  ///< The template's; the manager's own copy from the first frame.
    ChallengeType challengeTypeInFocus = ChallengeType::Squid;

    void loadState();
    void saveState();
    bool isCrateChallengeFinished() const { return numberOfCompletedCrateLevels > 5; }
    bool isSquidChallengeFinished() const;
    int getNumberOfAvailableLevels(ChallengeType type) const;
    int getNumberOfCompletedLevels(ChallengeType type) const;
    int getNumberOfCompletedCrateLevels() const { return numberOfCompletedCrateLevels; }
    LevelDefinition* getCrateChallengeLevelDefinition() const { return crateChallengeLevelDefinition.get(); }
    LevelDefinition* getSquidChallengeLevelDefinition() const;
    void handleClaimedCrateChallenge();
    void handleClaimedSquidChallenge();
    void handleAdvertisedSquidChallenge();
    void addExclamationMark() { exclamationMark = true; }
    void clearExclamationMark() { exclamationMark = false; }
    static bool isChallengeLevelLoaded();
    /// Starts the crate series at the level it has reached; what the offline screen's button does.
    void startCrateChallenge();

protected:
    void onCreate() override;
    void onFirstFrame() override;

private:
    void setUpCrateSeries();
    void setUpSquidSeries();
    void leaveCrateLevel(Level& level);
    void leaveSquidLevel(size_t position);
    std::vector<Ref<LevelDefinition>> squidDefinitions;
};

/// The level controller of a crate level: one arrangement and one figure per level, crates that react to feet.
class CrateChallengeLevel : public BlendShapeLevel {
public:
    static void describe(TypeBuilder<CrateChallengeLevel>& type);

    std::vector<Ref<Object>> cratesForLevelIndexes;
    std::vector<Ref<Material>> crateMaterials;
    Ref<Object> cratesContainer;  ///< The arrangement in use; moved out of the level.
    std::vector<Ref<Crate>> allCrates;
    LayerMask obstacleLayerMask = LayerMask::none();
    Ref<GuidePoint> leftFoot;
    Ref<GuidePoint> rightFoot;
    float crateHitRaycastLength = 0.25f;  ///< Only the direction's length; the ray is always 1.5 long.
    Ref<Object> girl;
    Ref<Object> man;

protected:
    void onCreate() override;
    void onPhysicsStep() override;
    void onDestroy() override;

private:
    void castFrom(GuidePoint* foot);
};

/// Retitles the level-complete screen of a challenge level and its continue button.
class ChallengeLevelCompletionUICustomization : public CompletionUICustomization {
public:
    static void describe(TypeBuilder<ChallengeLevelCompletionUICustomization>& type);
    LocalizedString continueChallenge;
    std::string getLocalizationFallbackString() override { return "Challenge Complete!"; }
    void customize(BlendShapeCompleteUI& ui) override;
};

}  // namespace zel::game
