#pragma once
// Rewards that fill up step by step as the player completes regular levels.
// A marker on a catalogue entry places a model in the level chain; the catalogue
// writes each model's window from the marker's position when it initialises.
// The same model is the unlock record of pack levels.

#include "engine/assets/data_asset.hpp"
#include "engine/localization/localized_string.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/routine.hpp"
#include "game/meta/progression/animal_type.hpp"
#include "game/variants/generation/generator.hpp"

#include <string>
#include <vector>

namespace zel {
class Sprite;
}

namespace zel::game {

class SpecialLevelPackManager;

/// One reward of the regular chain (usually a pack), or the unlock record of pack levels.
class SpecialAdProgressionItemModel : public DataAsset {
public:
    static void describe(TypeBuilder<SpecialAdProgressionItemModel>& type);
    static constexpr const char* SHOWN_KEY = "SepcialAdLevelShown";  ///< Spelled so in saved data.
    static constexpr const char* PLAYED_KEY = "SepcialAdLevelPlayed";

    std::string id;                        ///< Identity in the saved keys.
    int maxStepCount = 10;                 ///< Upper bound of the window's steps; at least 1.
    bool indexed = false;                  ///< Shared by the levels of a pack: one unlock flag per pack index.
    int levelIndexAtWhichItsUnlocked = 0;  ///< U: 1-based regular level that completes it; written by the catalogue.
    int numberOfStepsToUnlock = 0;         ///< S: steps of the window; written by the catalogue.
    int numberOfSkippedSteps = 0;          ///< Steps granted by boosts, for this run only.
    std::vector<Ref<Sprite>> progressionSprites;  ///< One per step, cyclic.
    LocalizedString title;
    Ref<Object> rewardSceneTemplate;       ///< Preview scene shown by the store pages.
    Ref<SpecialLevelPackManager> manager;  ///< The pack it opens; set at run time by that pack.
    bool revealNonWhiteSprites = false;
    bool smallerSprites = false;

    virtual bool wasShown();
    virtual void markAsShown();
    virtual bool wasUnlocked() { return wasUnlocked(-1); }
    /// -1 is the plain key, even for an indexed model.
    virtual bool wasUnlocked(int index);
    virtual void markAsUnlocked(int index);
    virtual void markAsUnlocked() { markAsUnlocked(-1); }
    virtual float getFromCompletionPercentage();
    virtual float getToCompletionPercentage();
    /// 0..1: how much of the window lies at or before level `levelIndex`.
    virtual float getCompletionPercentgageForLevelIndex(int levelIndex);
    virtual Sprite* getSprite();
    virtual Sprite* getSprite(int spriteIndex);
    virtual const LocalizedString& getTitle() { return title; }
    virtual int getProgressionStepIndexForLevelIndex(int levelIndex);

    /// The progression whose window holds the level just completed; none after a special level or once looped.
    static SpecialAdProgressionItemModel* tryGetAvailableSpecialAdProgression();

    std::string shownKey() const;
    std::string playedKey(int index) const;
};

/// Places a progression model in the regular chain, on a catalogue entry beside its definition.
class SpecialAdProgressionItemLevel : public Script {
public:
    static void describe(TypeBuilder<SpecialAdProgressionItemLevel>& type);

    Ref<SpecialAdProgressionItemModel> progressionItem;
    bool showOnStartIfWasNotShown = false;  ///< When the marked level starts, show a progression never shown.

    /// True takes the marker out of the catalogue, so its model gets no window.
    virtual bool shouldSkip() { return false; }

protected:
    void onCreate() override;

private:
    Routine showOnStart();
    /// The screen opened from here this run; a model no screen marks shown would otherwise reopen it at every load.
    bool openedThisRun = false;
};

/// A marker that stays only while the care-centre switches say so.
class CareCenterSpecialAdProgressionItemLevel : public SpecialAdProgressionItemLevel {
public:
    static void describe(TypeBuilder<CareCenterSpecialAdProgressionItemLevel>& type);
    bool requireCareCenterFlag = true;  ///< Stay with the care centre on now; off: stay only without it.
    bool shouldSkip() override;
};

/// An item that fills up on the level-complete screen and unlocks at a level.
class UnlockableItemModel : public DataAsset {
public:
    static void describe(TypeBuilder<UnlockableItemModel>& type);

    std::string itemId;
    std::string itemDisplayName;                    ///< Shown when the localized name is missing.
    int levelIndexAtWhichItsUnlocked = 0;           ///< Written by the catalogue.
    int numberOfStepsToUnlock = 0;                  ///< Written by the catalogue; at most 5.
    Ref<Object> itemTemplate;                       ///< Shown when it unlocks; optional.
    Ref<Object> optionalProgressionCircleTemplate;  ///< Replaces the panel's own progression circle; optional.
    LocalizedString localizedDisplayName;
    std::vector<Ref<Sprite>> sprites;  ///< One per step, cyclic.

    const std::string& ItemId() const { return itemId; }
    const std::string& ItemDisplayName() const { return itemDisplayName; }
    Object* ItemTemplate() const { return itemTemplate.get(); }
};

/// An unlockable item that is an animal.
class AnimalUnlockableItemModel : public UnlockableItemModel {
public:
    static void describe(TypeBuilder<AnimalUnlockableItemModel>& type);
    AnimalType animal = AnimalType::Unknown;
};

/// Places an unlockable item on a catalogue entry.
class UnlockableItemLevel : public Script {
public:
    static void describe(TypeBuilder<UnlockableItemLevel>& type);
    Ref<UnlockableItemModel> unlockableItem;
};

/// Design-time holder of the animal items; it builds nothing.
class AnimalUnlockableGenerator : public Generator {
public:
    static void describe(TypeBuilder<AnimalUnlockableGenerator>& type);
    std::vector<Ref<AnimalUnlockableItemModel>> models;
    void generate() override {}
};

}  // namespace zel::game
