#pragma once
// The pack advert: a pop-up after a level that presents a pack with a title, a
// message bubble and a preview, and leads to the pack's store page (or straight
// into play) or on to the next level. Its texts come from one definition asset
// per advertised pack; two level components make a level advertise when left.

#include "engine/assets/data_asset.hpp"
#include "engine/localization/localized_string.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"
#include "game/flow/screens/ui_manager.hpp"
#include "game/meta/packs/level_pack_selection.hpp"
#include "game/meta/packs/special_level_ad.hpp"

#include <vector>

namespace zel {
class Button;
class StringBinding;
}  // namespace zel

namespace zel::game {

class SpecialLevelAdUI;
class SpecialLevelPackManager;
class TextSpeechBubbleSprite;
class Level;

/// What one advert shows and where its claim leads.
class SpecialLevelAdDefinition : public DataAsset {
public:
    static void describe(TypeBuilder<SpecialLevelAdDefinition>& type);

    LevelPackSelection pack = LevelPackSelection::VIP;
    SpecialLevelAd specialLevelAd = SpecialLevelAd::Monsters;
    LocalizedString message;
    LocalizedString claimButtonLabel;
    LocalizedString title;
    Ref<Object> rewardScene;
    bool rvRequiredToUnlock = true;  ///< Off shows the play button instead of the claim button.

    virtual void customize(SpecialLevelAdUI& ui);
    /// True when the definition handled the claim itself.
    virtual bool interceptClaimClick(SpecialLevelAdUI&) { return false; }
};

class DinosSpecialLevelAdDefinition : public SpecialLevelAdDefinition {
public:
    static void describe(TypeBuilder<DinosSpecialLevelAdDefinition>&) {}
};

class MonstersSpecialLevelAdDefinition : public SpecialLevelAdDefinition {
public:
    static void describe(TypeBuilder<MonstersSpecialLevelAdDefinition>&) {}
};

/// Play instead of claim, with coins for the story at every showing (saved data relies on nothing here).
class StorySpecialLevelAdDefinition : public SpecialLevelAdDefinition {
public:
    static void describe(TypeBuilder<StorySpecialLevelAdDefinition>&) {}
    void customize(SpecialLevelAdUI& ui) override;
    bool interceptClaimClick(SpecialLevelAdUI& ui) override;
};

class LovePosesSpecialLevelAdDefinition : public SpecialLevelAdDefinition {
public:
    static void describe(TypeBuilder<LovePosesSpecialLevelAdDefinition>& type);
    Ref<Object> mildRewardSceneTemplate;  ///< Shown past regular level 20.
    void customize(SpecialLevelAdUI& ui) override;
};

class CoupleDancingSpecialLevelAdDefinition : public SpecialLevelAdDefinition {
public:
    static void describe(TypeBuilder<CoupleDancingSpecialLevelAdDefinition>&) {}
    void customize(SpecialLevelAdUI& ui) override;
};

/// Presents the challenge in focus; it rewrites its own texts on the shared asset each time.
class ChallengesSpecialLevelAdDefinition : public SpecialLevelAdDefinition {
public:
    static void describe(TypeBuilder<ChallengesSpecialLevelAdDefinition>& type);
    LocalizedString milkCrateChallengeMessage;
    LocalizedString milkCrateChallengeTitle;
    Ref<Object> crateChallengeRewardScene;
    LocalizedString squidChallengeMessage;
    LocalizedString squidChallengeTitle;
    Ref<Object> squidChallengeRewardScene;
    void customize(SpecialLevelAdUI& ui) override;
};

class SpecialLevelAdUI : public UIManager {
public:
    static void describe(TypeBuilder<SpecialLevelAdUI>& type);
    using SpecialLevelAd = zel::game::SpecialLevelAd;

    Ref<Button> claimButton;
    Ref<Button> playButton;
    Ref<Button> noThanksButton;
    SpecialLevelAd specialLevelAd = SpecialLevelAd::Monsters;  ///< Set by the opener after creation.
    Ref<StringBinding> title;
    std::vector<Ref<StringBinding>> claimButtonTextTitles;
    Ref<Object> rewardScene;  ///< The preview template; set by the definition.
    Ref<TextSpeechBubbleSprite> textSpeechBubbleSprite;
    std::vector<Ref<SpecialLevelAdDefinition>> definitions;
    Ref<SpecialLevelAdDefinition> definition;  ///< Chosen on the first frame, or none.

    void handleClaimClick();
    void handleNoThanksClick();
    void createRewardScene();
    Routine markAllowShowingInStore();

protected:
    void onFirstFrame() override;

private:
    /// Clears input; false when the screen has already led on.
    bool leadOn();
};

/// Makes a level badge a pack when completed and advertise it when left.
class AdvertiseSpecialLevelAdUIAtCompletion : public Script {
public:
    static void describe(TypeBuilder<AdvertiseSpecialLevelAdUIAtCompletion>& type);
    SpecialLevelAd specialAd = SpecialLevelAd::Monsters;

    SpecialLevelPackManager* getPack() const;
    void handleLeveCompleted();
    void handleLevelDestroyed();

protected:
    void onCreate() override;
};

/// On a catalogue entry: every new instance of the entry advertises a pack when left.
class RegisterAdvertiseSpecialLevelAdUIAtCompletion : public Script {
public:
    static void describe(TypeBuilder<RegisterAdvertiseSpecialLevelAdUIAtCompletion>& type);
    SpecialLevelAd specialLevelAd = SpecialLevelAd::Monsters;
    bool onlyIfCareCenter = false;

    void handleLevelInstanceCreated(Level& level);

protected:
    void onFirstFrame() override;
};

}  // namespace zel::game
