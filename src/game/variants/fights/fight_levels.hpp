#pragma once
// Fight levels: a template holds several match-ups of two fighters, and its
// catalogue entry names one. On the first frame the fight picks the matching
// configuration, shows its environment, sets the complete screen's title and,
// a moment later, the versus card; play on the card starts the intro step.
// Who wins is scripted by the steps, not decided here. Animal fights belong to
// the regular catalogue, dinosaurs and monsters to their packs.

#include "engine/math/color.hpp"
#include "game/meta/progression/animal_type.hpp"
#include "game/services/localization/localized_texts.hpp"
#include "game/variants/fights/fight_animals.hpp"

#include <vector>

namespace zel {
class Object;
class Sprite;
}  // namespace zel

namespace zel::game {

class CutScene;
class FightVsUI;
class WorldTransitionEffect;

/// One match-up a fight template supports, keyed by its two fighters.
template <class Animal>
struct FightConfigurationOf {
    LocalizedTitle leftAnimalText, rightAnimalText;  ///< The names on the versus card.
    LocalizedTitle completionTitleText;              ///< The complete screen's title.
    Ref<Sprite> leftAnimalSprite, rightAnimalSprite;
    bool flipLeftAnimalSprite = false, flipRightAnimalSprite = false;
    Animal leftAnimal{}, rightAnimal{};
    Ref<CutScene> introCutScene;  ///< Its object is activated when the player presses play.
    Ref<Object> enabler;          ///< Activated when this match-up is chosen.
    Ref<Object> environment;      ///< Optional: shown alone among the level's environments.

    static void describe(TypeBuilder<FightConfigurationOf>& type);
    template <class T>
    static void describeFields(TypeBuilder<T>& type);
};

/// What the three fight kinds share: fields, the start and the versus card.
template <class Animal, class Pair, class Configuration>
class FightScheme : public Script {
public:
    Animal leftAnimal{}, rightAnimal{};  ///< Resolved from `animals` on the first frame.
    Pair animals{};                      ///< Set by the catalogue entry on each new instance.
    std::vector<Configuration> fightConfigurations;
    std::vector<Ref<Object>> environments;
    Ref<FightVsUI> fightVsUiTemplate;

    /// The first configuration keyed by the level's two fighters; none when the template lacks it.
    const Configuration* findConfiguration() const;
    /// The versus card this fight showed, while it is up.
    FightVsUI* shownScreen() const { return screen_.get(); }

protected:
    template <class T>
    static void describeFields(TypeBuilder<T>& type);

    /// The fighters of a match-up, left or right.
    virtual Animal resolve(Pair pair, bool left) const = 0;
    virtual float versusDelay() const { return 1.5f; }
    /// Colours or stripes of a freshly made card, before titles and pictures.
    virtual void colourScreen(FightVsUI& screen) { (void)screen; }
    /// Anything the kind adds once the card is filled and wired.
    virtual void finishScreen(FightVsUI& screen) { (void)screen; }
    virtual Routine doShowFightVsUi(Configuration config, float delay);

    /// Makes and fills the card, or starts the intro at once without a template; none then.
    FightVsUI* makeScreen(const Configuration& config);
    void activateIntro(const Configuration& config);
    void onFirstFrame() override;
    /// The card goes with the fight that showed it: a restart or a leave must not keep it over the next level.
    void onDestroy() override;

    Ref<FightVsUI> screen_;
    bool playPressed_ = false;
};

/// Animal fights of the regular catalogue.
class FightLevel : public FightScheme<FightAnimal, FightAnimalPair, FightConfigurationOf<FightAnimal>> {
public:
    static void describe(TypeBuilder<FightLevel>& type);
    using FightAnimal = game::FightAnimal;
    using FightAnimalPair = game::FightAnimalPair;
    using FightConfiguration = FightConfigurationOf<FightAnimal>;

    std::vector<Color> animalBgColors;  ///< By fighter value; entry 0 belongs to None.

    /// None for a value past the table.
    static FightAnimal getAnimal(FightAnimalPair pair, bool left);
    static AnimalType getAnimalType(FightAnimal animal);
    /// White, which leaves the card's colour, past the end of `animalBgColors`.
    Color getColorForAnimal(FightAnimal animal) const;
    void showFightVsUi(FightConfiguration config, float delay) { start(doShowFightVsUi(std::move(config), delay)); }

protected:
    FightAnimal resolve(FightAnimalPair pair, bool left) const override { return getAnimal(pair, left); }
    float versusDelay() const override { return 1; }
    void colourScreen(FightVsUI& screen) override;
};

/// Dinosaur fights of the dinosaur pack.
class DinoFightLevel : public FightScheme<FightDinoAnimal, FightDinoAnimalPair, FightConfigurationOf<FightDinoAnimal>> {
public:
    static void describe(TypeBuilder<DinoFightLevel>& type);
    using FightDinoAnimal = game::FightDinoAnimal;
    using FightDinoAnimalPair = game::FightDinoAnimalPair;
    using FightConfiguration = FightConfigurationOf<FightDinoAnimal>;

    std::vector<Color> animalBgColors;

    /// Pairs 5 and 6 name their left fighter second; saved catalogues and templates are keyed that way.
    static FightDinoAnimal getAnimal(FightDinoAnimalPair pair, bool left);
    Color getColorForAnimal(FightDinoAnimal animal) const;
    void showFightVsUi(FightConfiguration config, float delay) { start(doShowFightVsUi(std::move(config), delay)); }

protected:
    FightDinoAnimal resolve(FightDinoAnimalPair pair, bool left) const override { return getAnimal(pair, left); }
    void colourScreen(FightVsUI& screen) override;
    void finishScreen(FightVsUI& screen) override;
};

struct MonsterFightConfiguration : FightConfigurationOf<FightMonsterAnimal> {
    static void describe(TypeBuilder<MonsterFightConfiguration>& type);
    std::vector<Color> worldEffectColors;  ///< Given to the world effect's renderers in turn.
};

/// Monster fights of the monster pack; they also dress the world in an effect until play.
class MonsterFightLevel : public FightScheme<FightMonsterAnimal, FightMonsterAnimalPair, MonsterFightConfiguration> {
public:
    static void describe(TypeBuilder<MonsterFightLevel>& type);
    using FightMonsterAnimal = game::FightMonsterAnimal;
    using FightMonsterAnimalPair = game::FightMonsterAnimalPair;
    using MonsterFightConfiguration = game::MonsterFightConfiguration;

    Ref<WorldTransitionEffect> worldTransitionEffectTemplate;
    Ref<WorldTransitionEffect> worldTransitionEffectInstance;  ///< The effect shown; run time only.

    static FightMonsterAnimal getAnimal(FightMonsterAnimalPair pair, bool left);
    void showFightVsUi(MonsterFightConfiguration config, float delay) {
        start(doShowFightVsUi(std::move(config), delay));
    }

protected:
    FightMonsterAnimal resolve(FightMonsterAnimalPair pair, bool left) const override { return getAnimal(pair, left); }
    /// Monster cards show no stripes and take no fighter colours.
    void colourScreen(FightVsUI& screen) override;
    Routine doShowFightVsUi(MonsterFightConfiguration config, float delay) override;
    /// The level is going: so is its effect.
    void onDisable() override;
};

}  // namespace zel::game
