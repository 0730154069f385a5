/*
 * Runs a fight from its match-up value to the start of its intro. On the first frame the value is
 * looked up in a table of fighter pairs, and the resulting left and right fighters select one
 * configuration. That configuration is copied into a delayed routine, which builds the versus card
 * and wires its play button to hide the card and activate the intro. The shared steps are
 * templates over the fighter, pair and configuration types; each kind supplies its table, delay
 * and card styling through virtual methods. The play flag and the card reference are the state
 * that the routines, the button and the teardown share.
 */
#include "game/variants/fights/fight_levels.hpp"

#include "engine/canvas/button.hpp"
#include "engine/canvas/image.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/object.hpp"
#include "game/flow/screens/customisations.hpp"
#include "game/flow/screens/transitions.hpp"
#include "game/flow/steps/cut_scene.hpp"
#include "game/variants/fights/fight_vs_ui.hpp"

#include <array>
#include <string>
#include <utility>

namespace zel::game {
namespace {

// Gives the registered name of an enum value for log messages, or its number when the enum is not
// registered or has no name for the value.
template <class E>
std::string enumName(E value) {
    if (const EnumInfo* info = Types::enumInfo(typeid(E)))
        if (const char* name = info->nameOf((long long)value)) return name;
    return std::to_string(int(value));
}

/// Left and right fighter of each match-up, by the match-up's value; past the end both are None.
template <class Animal, size_t N>
Animal lookUp(const std::array<std::pair<Animal, Animal>, N>& table, int pair, bool left) {
    // The value can come from saved data, so it is checked before it is used as an index.
    if (pair < 0 || pair >= int(N)) return Animal::None;
    return left ? table[size_t(pair)].first : table[size_t(pair)].second;
}

// Indexes by the fighter's numeric value, so a list that covers Wolf (6) needs seven entries; with
// six, Wolf gets white.
template <class Animal>
Color colorFor(const std::vector<Color>& colors, Animal animal) {
    int i = int(animal);
    return i >= 0 && i < int(colors.size()) ? colors[size_t(i)] : Color::white();
}

/// Each half in its fighter's colour; white leaves the card's own, and so does a mirror match.
template <class Animal>
void colourHalves(FightVsUI& screen, const std::vector<Color>& colors, Animal left, Animal right) {
    if (left == right) return;
    // White doubles as the mark for no colour, so a fighter listed as white is treated like one
    // past the end of the list.
    Color leftColor = colorFor(colors, left);
    Color rightColor = colorFor(colors, right);
    if (leftColor != Color::white()) screen.setLeftBgColor(leftColor);
    if (rightColor != Color::white()) screen.setRightBgColor(rightColor);
}

// Overloads chosen by the argument's type alone; its value is ignored. Monsters need none, as
// their configuration sets its own name.
const char* configurationTypeName(FightAnimal) { return "FightLevel.FightConfiguration"; }
const char* configurationTypeName(FightDinoAnimal) { return "DinoFightLevel.FightConfiguration"; }

}  // namespace

template <class Animal>
void FightConfigurationOf<Animal>::describe(TypeBuilder<FightConfigurationOf>& type) {
    type.name(configurationTypeName(Animal{}));
    describeFields(type);
}

// T is the type being described, which may derive from this one: the monster configuration passes
// its own builder to get the shared fields and then adds its colours.
template <class Animal>
template <class T>
void FightConfigurationOf<Animal>::describeFields(TypeBuilder<T>& type) {
    type.field("leftAnimalText", &T::leftAnimalText)
        .field("rightAnimalText", &T::rightAnimalText)
        .field("completionTitleText", &T::completionTitleText)
        .field("leftAnimalSprite", &T::leftAnimalSprite)
        .field("rightAnimalSprite", &T::rightAnimalSprite)
        .field("flipLeftAnimalSprite", &T::flipLeftAnimalSprite)
        .field("flipRightAnimalSprite", &T::flipRightAnimalSprite)
        .field("leftAnimal", &T::leftAnimal)
        .field("rightAnimal", &T::rightAnimal)
        .field("introCutScene", &T::introCutScene)
        .field("enabler", &T::enabler)
        .field("environment", &T::environment);
}

void MonsterFightConfiguration::describe(TypeBuilder<MonsterFightConfiguration>& type) {
    type.name("MonsterFightLevel.MonsterFightConfiguration");
    describeFields(type);
    type.field("worldEffectColors", &MonsterFightConfiguration::worldEffectColors);
}

template <class Animal, class Pair, class Configuration>
template <class T>
void FightScheme<Animal, Pair, Configuration>::describeFields(TypeBuilder<T>& type) {
    type.field("leftAnimal", &T::leftAnimal)
        .field("rightAnimal", &T::rightAnimal)
        .field("animals", &T::animals)
        .field("fightConfigurations", &T::fightConfigurations)
        .field("environments", &T::environments)
        .field("fightVsUiTemplate", &T::fightVsUiTemplate);
}

template <class Animal, class Pair, class Configuration>
const Configuration* FightScheme<Animal, Pair, Configuration>::findConfiguration() const {
    // Side matters: a configuration keyed Wolf and Deer does not match a Deer and Wolf fight. Of
    // two with the same key, the earlier is used.
    for (const Configuration& config : fightConfigurations)
        if (config.leftAnimal == leftAnimal && config.rightAnimal == rightAnimal) return &config;
    return nullptr;
}

template <class Animal, class Pair, class Configuration>
void FightScheme<Animal, Pair, Configuration>::onFirstFrame() {
    // Overwrites whatever fighters the template was saved with, so the match-up value alone
    // decides. These must be set before the search below, which compares against them.
    leftAnimal = resolve(animals, true);
    rightAnimal = resolve(animals, false);
    const Configuration* found = findConfiguration();
    // Without a configuration the fight stops here: no title, no environment change, no versus
    // card and no intro.
    if (!found) {
        logError("Animal fighting configuration not found! {} vs {}", enumName(leftAnimal), enumName(rightAnimal));
        return;
    }
    // A copy, because the routine started below outlives this call and should not depend on the
    // list staying unchanged.
    Configuration config = *found;
    if (config.enabler) config.enabler->setActive(true);
    auto& title = object().template addComponent<TitleCompletionUICustomization>();
    title.ignoreLocalization = config.completionTitleText.ignoreLocalization;
    title.localizedString = config.completionTitleText.localizedTitle;
    title.title = config.completionTitleText.title;
    // All environments go off before the chosen one goes on, since the chosen one may itself be in
    // the list. A configuration without an environment leaves them as they are.
    if (config.environment) {
        for (const Ref<Object>& environment : environments)
            if (environment) environment->setActive(false);
        config.environment->setActive(true);
    }
    // Both calls are virtual: animal fights wait 1 second instead of 1.5, and monster fights run
    // their own routine.
    start(doShowFightVsUi(std::move(config), versusDelay()));
}

template <class Animal, class Pair, class Configuration>
void FightScheme<Animal, Pair, Configuration>::onDestroy() {
    // The play button may already have hidden and destroyed the card, hence the test.
    if (screen_) destroy(screen_->object());
}

template <class Animal, class Pair, class Configuration>
void FightScheme<Animal, Pair, Configuration>::activateIntro(const Configuration& config) {
    // Set before the checks, so that play counts as pressed even when the intro is missing or
    // fails; the monster routine reads it to decide whether its effect may still appear.
    playPressed_ = true;
    if (!config.introCutScene) {
        logError("{}: the fight configuration has no intro step", object().name());
        return;
    }
    // An exception from the activation is logged here and does not spread to the button click or
    // the routine that called this.
    try {
        config.introCutScene->object().setActive(true);
    } catch (const std::exception& e) {
        logError("{}: starting the fight's intro failed: {}", object().name(), e.what());
    }
}

template <class Animal, class Pair, class Configuration>
FightVsUI* FightScheme<Animal, Pair, Configuration>::makeScreen(const Configuration& config) {
    // With no card there is no play button to wait for, so the intro starts now. The null result
    // tells the monster routine to skip its effect.
    if (!fightVsUiTemplate) {
        activateIntro(config);
        return nullptr;
    }
    FightVsUI& ui = instantiate(*fightVsUiTemplate);
    screen_ = ui;
    colourScreen(ui);
    ui.setTitles(config.leftAnimalText, config.rightAnimalText);
    if (ui.leftAnimalImage) ui.leftAnimalImage->sprite = config.leftAnimalSprite;
    if (ui.rightAnimalImage) ui.rightAnimalImage->sprite = config.rightAnimalSprite;
    // The card's left picture is authored mirrored, so flipping it sets it straight.
    if (config.flipLeftAnimalSprite && ui.leftAnimalImage) ui.leftAnimalImage->transform().setLocalScale(Vec3(1, 1, 1));
    // A scale of -1 on x mirrors the picture left to right; without the flag the template's scale
    // stays.
    if (config.flipRightAnimalSprite && ui.rightAnimalImage)
        ui.rightAnimalImage->transform().setLocalScale(Vec3(-1, 1, 1));
    // The card is still returned and stays in screen_, so onDestroy can remove it, but no listener
    // is added and finishScreen is not reached.
    if (!ui.playButton) {
        logError("{}: the versus screen has no play button", object().name());
        return &ui;
    }
    // Play gets two listeners, one tied to the card and one to the fight. Each captures a Ref and
    // tests it on the click, as either object may have gone by then.
    Ref<FightVsUI> screen = ui;
    ui.playButton->onClick.addListener(ui, [screen] {
        if (screen) screen->hideAndDestroy();
    });
    Ref<FightScheme> self = this;
    // The listener needs its own copy: config refers to the routine's parameter, which is gone
    // once the routine ends, usually well before the player presses play.
    Configuration intro = config;
    ui.playButton->onClick.addListener(*this, [self, intro] {
        if (self) self->activateIntro(intro);
    });
    finishScreen(ui);
    return &ui;
}

// Takes the configuration by value so that it lives in the coroutine's frame across the wait; a
// reference could dangle by the time the card is made.
template <class Animal, class Pair, class Configuration>
Routine FightScheme<Animal, Pair, Configuration>::doShowFightVsUi(Configuration config, float delay) {
    co_await seconds(delay);
    makeScreen(config);
}

// The template bodies are in this source file, so other sources can link just the combinations
// instantiated here, and a new fight kind needs its own lines. The plain configuration is not
// instantiated for monsters: its describe would need a configurationTypeName overload that they
// don't have.
template struct FightConfigurationOf<FightAnimal>;
template struct FightConfigurationOf<FightDinoAnimal>;
template class FightScheme<FightAnimal, FightAnimalPair, FightConfigurationOf<FightAnimal>>;
template class FightScheme<FightDinoAnimal, FightDinoAnimalPair, FightConfigurationOf<FightDinoAnimal>>;
template class FightScheme<FightMonsterAnimal, FightMonsterAnimalPair, MonsterFightConfiguration>;

void FightLevel::describe(TypeBuilder<FightLevel>& type) {
    describeFields(type);
    type.field("animalBgColors", &FightLevel::animalBgColors);
}

FightAnimal FightLevel::getAnimal(FightAnimalPair pair, bool left) {
    using A = FightAnimal;
    // Row order must follow the numeric values of FightAnimalPair. ElephantVsWolf is 9, so row 9
    // gives Elephant on the left and Wolf on the right; a value of 11 is past the end and gives
    // None.
    static constexpr std::array<std::pair<A, A>, 11> table{{
        {A::Deer, A::Deer},
        {A::Panther, A::Cougar},
        {A::Deer, A::Cougar},
        {A::Elephant, A::Deer},
        {A::Elephant, A::Cougar},
        {A::Bear, A::Elephant},
        {A::Bear, A::Deer},
        {A::Bear, A::Panther},
        {A::Deer, A::Wolf},
        {A::Elephant, A::Wolf},
        {A::Wolf, A::Cougar},
    }};
    return lookUp(table, int(pair), left);
}

// Groups fighters into broader types: Panther and Cougar both count as WildCat, while None and
// unlisted values give Unknown.
AnimalType FightLevel::getAnimalType(FightAnimal animal) {
    switch (animal) {
    case FightAnimal::Deer: return AnimalType::Deer;
    case FightAnimal::Panther:
    case FightAnimal::Cougar: return AnimalType::WildCat;
    case FightAnimal::Elephant: return AnimalType::Elephant;
    case FightAnimal::Bear: return AnimalType::Bear;
    case FightAnimal::Wolf: return AnimalType::Wolf;
    default: return AnimalType::Unknown;
    }
}

Color FightLevel::getColorForAnimal(FightAnimal animal) const { return colorFor(animalBgColors, animal); }

void FightLevel::colourScreen(FightVsUI& screen) { colourHalves(screen, animalBgColors, leftAnimal, rightAnimal); }

void DinoFightLevel::describe(TypeBuilder<DinoFightLevel>& type) {
    describeFields(type);
    type.field("animalBgColors", &DinoFightLevel::animalBgColors);
}

FightDinoAnimal DinoFightLevel::getAnimal(FightDinoAnimalPair pair, bool left) {
    using A = FightDinoAnimal;
    // Follow the rows, not the enum names, when keying a configuration. BrachiosaurusVsTriceratops
    // is 5 and row 5 puts Triceratops on the left, so its configuration must have Triceratops as
    // leftAnimal and Brachiosaurus as rightAnimal to be found.
    static constexpr std::array<std::pair<A, A>, 10> table{{
        {A::TRex, A::Brachiosaurus},
        {A::Pteranodon, A::Triceratops},
        {A::Iguanodon, A::Velociraptor},
        {A::TRex, A::Velociraptor},
        {A::TRex, A::Stegosaurus},
        {A::Triceratops, A::Brachiosaurus},
        {A::Pteranodon, A::Stegosaurus},
        {A::TRex, A::Pteranodon},
        {A::Iguanodon, A::Stegosaurus},
        {A::TRex, A::Iguanodon},
    }};
    return lookUp(table, int(pair), left);
}

Color DinoFightLevel::getColorForAnimal(FightDinoAnimal animal) const { return colorFor(animalBgColors, animal); }

void DinoFightLevel::colourScreen(FightVsUI& screen) { colourHalves(screen, animalBgColors, leftAnimal, rightAnimal); }

void DinoFightLevel::finishScreen(FightVsUI& screen) { screen.showSeamlessPattern(); }

void MonsterFightLevel::describe(TypeBuilder<MonsterFightLevel>& type) {
    describeFields(type);
    type.field("worldTransitionEffectTemplate", &MonsterFightLevel::worldTransitionEffectTemplate)
        .runTimeField("worldTransitionEffectInstance", &MonsterFightLevel::worldTransitionEffectInstance);
}

FightMonsterAnimal MonsterFightLevel::getAnimal(FightMonsterAnimalPair pair, bool left) {
    using A = FightMonsterAnimal;
    // Indexed by the pair's value like the other tables: RatVsChest is 4 and gives Rat on the
    // left, Chest on the right.
    static constexpr std::array<std::pair<A, A>, 7> table{{
        {A::Beholder, A::Crab},
        {A::Specter, A::Crab},
        {A::Specter, A::Warm},
        {A::Rat, A::Warm},
        {A::Rat, A::Chest},
        {A::Beholder, A::Chest},
        {A::Rat, A::Crab},
    }};
    return lookUp(table, int(pair), left);
}

// Replaces the shared routine to add the world effect after the card. With the default delay the
// card appears at 1.5 seconds and the effect at about 2.
Routine MonsterFightLevel::doShowFightVsUi(MonsterFightConfiguration config, float delay) {
    co_await seconds(delay);
    if (!makeScreen(config) || !worldTransitionEffectTemplate) co_return;
    // The player can press play during this half second, and the template may go away, so both are
    // tested again after the wait.
    co_await seconds(0.5f);
    // Made after play, the effect would cover the whole fight.
    if (playPressed_ || !worldTransitionEffectTemplate) co_return;
    WorldTransitionEffect* effect = WorldTransitionEffect::createEffectInstance(*worldTransitionEffectTemplate);
    worldTransitionEffectInstance = effect;
    effect->colors = config.worldEffectColors;
    // Adds a further play listener that hides the effect along with the card. If the card or its
    // button is gone, the effect stays until onDisable hides it.
    if (screen_ && screen_->playButton) {
        Ref<WorldTransitionEffect> shown = effect;
        screen_->playButton->onClick.addListener(*effect, [shown] {
            if (shown) shown->hide();
        });
    }
}

void MonsterFightLevel::colourScreen(FightVsUI& screen) { screen.hideStripes(); }

void MonsterFightLevel::onDisable() {
    // Covers leaving the level before play was pressed; the reference is empty if no effect was
    // ever made.
    if (worldTransitionEffectInstance) worldTransitionEffectInstance->hide();
}

}  // namespace zel::game
