/*
 * Follows fight levels from the chosen pair to the start of the intro. The pair gives a left and a
 * right fighter, the first configuration with those fighters sets up the stage, and after a delay
 * the versus card appears, or the intro starts at once if there is no card. Play starts the intro
 * and sends the card away. Most tests advance the world by a fixed number of steps and check on
 * both sides of a delay, so changing a delay means changing those counts. Animal, dinosaur and
 * monster fights are covered, the last with a world effect that follows the card.
 */
#include "game/variants/fights/fight_levels.hpp"

#include "engine/render/camera.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/flow/screens/customisations.hpp"
#include "game/flow/screens/transitions.hpp"
#include "game/flow/steps/cut_scene.hpp"
#include "game/variants/fights/fight_fixture.hpp"

namespace zel::game {
namespace {

// Values outside a table, such as 11, -1 or 42, are cast in on purpose: they must give None for
// both sides rather than read past the table.
TEST(FightPairs, ResolveToTheirFightersAndNoneOutsideTheTables) {
    using A = FightAnimal;
    using P = FightAnimalPair;
    // One pair with the fighters expected on its left and right.
    struct Case {
        P pair;
        A left, right;
    };
    for (Case c : {Case{P::DeerVsDeer, A::Deer, A::Deer}, Case{P::PantherVsCougar, A::Panther, A::Cougar},
                   Case{P::BearVsElephant, A::Bear, A::Elephant}, Case{P::WolfVsCougar, A::Wolf, A::Cougar},
                   Case{P(11), A::None, A::None}, Case{P(-1), A::None, A::None}}) {
        EXPECT_EQ(FightLevel::getAnimal(c.pair, true), c.left) << int(c.pair);
        EXPECT_EQ(FightLevel::getAnimal(c.pair, false), c.right) << int(c.pair);
    }
    using D = FightDinoAnimal;
    using DP = FightDinoAnimalPair;
    // Pairs 5 and 6 name their left fighter second.
    EXPECT_EQ(DinoFightLevel::getAnimal(DP::BrachiosaurusVsTriceratops, true), D::Triceratops);
    EXPECT_EQ(DinoFightLevel::getAnimal(DP::BrachiosaurusVsTriceratops, false), D::Brachiosaurus);
    EXPECT_EQ(DinoFightLevel::getAnimal(DP::StegosaurusVsPteranodon, true), D::Pteranodon);
    EXPECT_EQ(DinoFightLevel::getAnimal(DP::StegosaurusVsPteranodon, false), D::Stegosaurus);
    EXPECT_EQ(DinoFightLevel::getAnimal(DP::TRexVsIguanodon, false), D::Iguanodon);
    EXPECT_EQ(DinoFightLevel::getAnimal(DP(10), true), D::None);
    using M = FightMonsterAnimal;
    EXPECT_EQ(MonsterFightLevel::getAnimal(FightMonsterAnimalPair::SpecterVsWarm, false), M::Warm);
    EXPECT_EQ(MonsterFightLevel::getAnimal(FightMonsterAnimalPair::RatVsCrab, true), M::Rat);
    EXPECT_EQ(MonsterFightLevel::getAnimal(FightMonsterAnimalPair(7), false), M::None);

    // Several fighters can share a type: Panther and Cougar are both WildCat. None has no type and
    // gives Unknown.
    EXPECT_EQ(FightLevel::getAnimalType(A::Panther), AnimalType::WildCat);
    EXPECT_EQ(FightLevel::getAnimalType(A::Cougar), AnimalType::WildCat);
    EXPECT_EQ(FightLevel::getAnimalType(A::Elephant), AnimalType::Elephant);
    EXPECT_EQ(FightLevel::getAnimalType(A::Wolf), AnimalType::Wolf);
    EXPECT_EQ(FightLevel::getAnimalType(A::None), AnimalType::Unknown);
}

// Both items match Panther against Cougar but differ in stage, titles, sprite and intro, so the
// result shows which one was taken. The first has no intro. In the second, the left name is plain
// text while the right name and the completion title also refer to table entries.
const char* kTwoConfigs = R"(        - leftAnimal: Panther
          rightAnimal: Cougar
          enabler: /Other
          environment: /Park
        - leftAnimal: Panther
          rightAnimal: Cougar
          leftAnimalText: {title: Panther}
          rightAnimalText: {title: Cougar, localizedTitle: Levels/501}
          completionTitleText: {title: Cat fight!, localizedTitle: Levels/502}
          leftAnimalSprite: ui/deer
          flipLeftAnimalSprite: true
          flipRightAnimalSprite: true
          enabler: /Match
          environment: /Beach
          introCutScene: /Intro
)";

// The stage is set on the first step: Other goes on, Park stays and Beach goes off. The card is
// still missing after 51 steps and is there after 66.
TEST_F(FightTest, TheFirstMatchingConfigurationSetsTheStageAndTheCardFollowsASecondLater) {
    Object& duel = fightLevel("FightLevel",
                              "      animals: PantherVsCougar\n"
                              "      animalBgColors: [[1,1,1,1], [1,1,1,1], [0.9, 0.6, 0.2, 0.8]]\n",
                              kTwoConfigs);
    FightLevel& fight = *duel.getComponent<FightLevel>();
    step();
    EXPECT_EQ(fight.leftAnimal, FightAnimal::Panther);
    EXPECT_EQ(fight.rightAnimal, FightAnimal::Cougar);
    // Compares addresses, since both items hold the same fighters and only their place in the list
    // tells them apart.
    EXPECT_EQ(fight.findConfiguration(), &fight.fightConfigurations[0]);  // list order wins
    EXPECT_TRUE((*duel.find("Other")).activeSelf());
    EXPECT_TRUE((*duel.find("Park")).activeSelf());
    EXPECT_FALSE((*duel.find("Beach")).activeSelf());
    ASSERT_NE(duel.getComponent<TitleCompletionUICustomization>(), nullptr);

    step(50);
    EXPECT_EQ(fight.shownScreen(), nullptr);
    step(15);
    ASSERT_NE(fight.shownScreen(), nullptr);
    // The first configuration has no intro, so play finds nothing to start: logged, and the card still goes.
    fight.shownScreen()->playButton->click();
    EXPECT_TRUE(log.contains("no intro step", LogLevel::Error));
}

TEST_F(FightTest, TheCardShowsTheChosenFightersInTheirColoursAndPlayStartsTheIntro) {
    // Only the second configuration matches Panther against Cougar once the first is keyed otherwise.
    std::string configs = kTwoConfigs;
    // find returns the first match, so the second item keeps its Cougar. The 19 is the length of
    // "rightAnimal: Cougar" and must change with that text.
    configs.replace(configs.find("rightAnimal: Cougar"), 19, "rightAnimal: Wolf");
    Object& duel = fightLevel("FightLevel",
                              "      animals: PantherVsCougar\n"
                              "      animalBgColors: [[1,1,1,1], [1,1,1,1], [0.9, 0.6, 0.2, 0.8]]\n",
                              configs);
    FightLevel& fight = *duel.getComponent<FightLevel>();
    step(100);  // the card and its fade-in
    Object& intro = (*duel.find("Intro"));
    EXPECT_TRUE((*duel.find("Beach")).activeSelf());
    EXPECT_FALSE((*duel.find("Park")).activeSelf());
    auto* title = duel.getComponent<TitleCompletionUICustomization>();
    EXPECT_EQ(title->title, "Cat fight!");
    // The number after the slash in Levels/502 becomes the entry id.
    EXPECT_EQ(title->localizedString.id, 502);

    FightVsUI* ui = fight.shownScreen();
    ASSERT_NE(ui, nullptr);
    // Panther's colour, and its stripes at 0.7 in every channel; Cougar has none listed and keeps the card's.
    EXPECT_EQ(ui->leftBg->color, (Color{0.9f, 0.6f, 0.2f, 0.8f}));
    // For Panther that is 0.63, 0.42, 0.14 and an alpha of 0.56.
    EXPECT_EQ(ui->leftBgStripes->color, (Color{0.9f * 0.7f, 0.6f * 0.7f, 0.2f * 0.7f, 0.8f * 0.7f}));
    EXPECT_EQ(ui->rightBg->color, (Color{0.9f, 0.3f, 0.2f, 1}));
    EXPECT_EQ(ui->leftText->text(), "Panther");
    EXPECT_EQ(ui->rightText->text(), "Cougar");
    // The left name has no table entry, so its binding is off and the plain title stands. The
    // right name has one, so its binding stays on with that reference.
    EXPECT_FALSE(ui->leftStringEvent->enabled());
    EXPECT_TRUE(ui->rightStringEvent->enabled());
    EXPECT_EQ(ui->rightStringEvent->reference().str(), "Levels/501");
    // The left picture is authored mirrored: its flip sets it straight.
    EXPECT_EQ(ui->leftAnimalImage->transform().localScale(), Vec3(1, 1, 1));
    // A flip negates the authored x scale: 1 becomes -1 here, while -1 became 1 on the left.
    EXPECT_EQ(ui->rightAnimalImage->transform().localScale(), Vec3(-1, 1, 1));
    EXPECT_TRUE(ui->leftAnimalImage->object().activeSelf());
    EXPECT_FALSE(ui->rightAnimalImage->object().activeSelf());  // no sprite: hidden

    EXPECT_FALSE(intro.activeSelf());
    // The raw pointer must not be used once the card is destroyed; the Ref can still be asked
    // whether it is alive.
    Ref<FightVsUI> card = ui;
    ui->playButton->click();
    EXPECT_TRUE(intro.activeSelf());
    step(30);
    EXPECT_FALSE(card);
    EXPECT_EQ(errors(), 0);
}

// Pair 42 gives None on both sides, and neither configuration is keyed to None. Nothing is
// applied: no card, no completion title, and both the environments and the enablers keep their
// authored state.
TEST_F(FightTest, AMissingConfigurationIsLoggedByNameAndTheLevelStaysAsAuthored) {
    Object& duel = fightLevel("FightLevel", "      animals: 42\n", kTwoConfigs);
    step(100);
    EXPECT_TRUE(log.contains("Animal fighting configuration not found! None vs None", LogLevel::Error));
    FightLevel& fight = *duel.getComponent<FightLevel>();
    EXPECT_EQ(fight.shownScreen(), nullptr);
    EXPECT_EQ(duel.getComponent<TitleCompletionUICustomization>(), nullptr);
    EXPECT_TRUE((*duel.find("Beach")).activeSelf());
    EXPECT_FALSE((*duel.find("Other")).activeSelf());
}

TEST_F(FightTest, WithoutACardTheIntroStartsAfterTheDelay) {
    useContent();
    // The configuration lists Triceratops on the left although the pair names it second, because
    // the lookup uses the resolved sides. There is no card template, so the delay leads straight
    // to the intro.
    Object& duel = spawn(R"(
name: Duel
components:
  - ProbeLevel
  - DinoFightLevel:
      animals: BrachiosaurusVsTriceratops
      fightConfigurations: [{leftAnimal: Triceratops, rightAnimal: Brachiosaurus, introCutScene: /Intro}]
children:
  - {name: Intro, active: false, components: [CutScene]}
)");
    Object& intro = (*duel.find("Intro"));
    // The two checks bracket the delay: inactive after 80 steps, active after 95.
    step(80);
    EXPECT_FALSE(intro.activeSelf());  // a dinosaur fight waits 1.5 s
    step(15);
    EXPECT_TRUE(intro.activeSelf());
}

// Pair 42 gives None against None, which matches the configuration because it names no fighters.
// With the same fighter on both sides the listed colours are not applied, so the left half keeps
// its authored blue. The patterns are authored inactive, so the level must have switched them on.
TEST_F(FightTest, ADinosaurCardShowsItsPatternAndAMirrorMatchKeepsTheCardColours) {
    Object& duel =
        fightLevel("DinoFightLevel", "      animals: 42\n      animalBgColors: [[0, 1, 0, 1], [0, 0, 1, 1]]\n",
                   "        - {introCutScene: /Intro}\n");
    // Longer than in the animal tests, since a dinosaur fight waits 1.5 s before its card.
    step(130);
    FightVsUI* ui = duel.getComponent<DinoFightLevel>()->shownScreen();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->leftBg->color, (Color{0.2f, 0.4f, 0.9f, 1}));
    EXPECT_TRUE(ui->leftSeamlessPattern->object().activeSelf());
    EXPECT_TRUE(ui->rightSeamlessPattern->object().activeSelf());
}

// The card is not left behind when its level is destroyed while it is showing. The step after
// destroy lets the removal take effect before the Ref is checked.
TEST_F(FightTest, TheCardGoesWithTheLevelThatShowedIt) {
    Object& duel = fightLevel("FightLevel", "      animals: PantherVsCougar\n", kTwoConfigs);
    step(70);
    Ref<FightVsUI> card = duel.getComponent<FightLevel>()->shownScreen();
    ASSERT_TRUE(card);
    destroy(duel);
    step();
    EXPECT_FALSE(card);
    EXPECT_EQ(errors(), 0);
}

TEST_F(FightTest, FightsLoadWithLongTransitionsAndDinosaurFightsAreSpecial) {
    useContent();
    for (const char* kind : {"FightLevel", "MonsterFightLevel", "ShowFightUI", "DinoFightLevel"}) {
        // The level itself is the same ProbeLevel each time, so a different answer comes from the
        // fight component beside it.
        Level& level = *spawn(std::string("name: L\ncomponents: [ProbeLevel, ") + kind + "]").getComponent<Level>();
        EXPECT_TRUE(level.isWithLongTransitions(false)) << kind;
        EXPECT_EQ(level.isSpecial(), std::string(kind) == "DinoFightLevel") << kind;
    }
}

// Adds a camera and a monster level with a world effect and one effect colour.
class MonsterFight : public FightTest {
protected:
    Object& monsters() {
        // The world effect is attached to the main camera, so the camera has to exist before the
        // effect appears.
        spawn("name: Cam\ntag: MainCamera\ncomponents: [Camera]");
        return fightLevel("MonsterFightLevel",
                          "      animals: SpecterVsWarm\n      worldTransitionEffectTemplate: effects/world\n",
                          "        - {leftAnimal: Specter, rightAnimal: Warm, introCutScene: /Intro, "
                          "worldEffectColors: [[0.3, 0.1, 0.5, 1]]}\n");
    }
    // Searches the scene afresh on each call and gives null when there is no effect, so tests need
    // not hold a pointer to one that may be gone.
    WorldTransitionEffect* effect() { return TransformUtils::findInScene<WorldTransitionEffect>(3, false); }
};

// The card is up after 95 steps without the effect, and the effect is there after 126. It takes
// its single colour from the configuration and hangs under the main camera.
TEST_F(MonsterFight, TheWorldEffectFollowsTheCardAndLeavesOnPlay) {
    Object& duel = monsters();
    MonsterFightLevel& fight = *duel.getComponent<MonsterFightLevel>();
    step(95);
    FightVsUI* ui = fight.shownScreen();
    ASSERT_NE(ui, nullptr);
    EXPECT_FALSE(ui->leftBg->object().activeSelf());  // monster cards have no stripes
    // The images of both the half and its parent are authored enabled, so the level must have
    // switched them off.
    EXPECT_FALSE(ui->rightSide->getComponent<Image>()->enabled());
    EXPECT_FALSE(ui->rightSide->parent()->getComponent<Image>()->enabled());
    EXPECT_EQ(effect(), nullptr);
    step(31);
    ASSERT_NE(effect(), nullptr);
    EXPECT_EQ(fight.worldTransitionEffectInstance.get(), effect());
    EXPECT_EQ(effect()->colors.size(), 1u);
    EXPECT_EQ(effect()->transform().parent(), &Camera::main()->transform());

    ui->playButton->click();
    step(95);
    EXPECT_EQ(effect(), nullptr);  // hidden, then gone 1.5 s later
    EXPECT_EQ(errors(), 0);
}

// Play comes after 95 steps, and the check after 155, well past the 126 at which the effect is
// present when play is not pressed. The pending effect must have been called off.
TEST_F(MonsterFight, PlayPressedBeforeTheEffectAppearsKeepsItAway) {
    Object& duel = monsters();
    step(95);
    duel.getComponent<MonsterFightLevel>()->shownScreen()->playButton->click();
    step(60);
    EXPECT_EQ(effect(), nullptr);
    EXPECT_EQ(errors(), 0);
}

// The effect hangs under the camera, not under the level, so destroying the level does not take it
// along; the level has to hide it on its way out.
TEST_F(MonsterFight, UnloadingTheLevelHidesTheEffect) {
    Object& duel = monsters();
    step(130);
    ASSERT_NE(effect(), nullptr);
    destroy(duel);
    // Long enough for the 1.5 s between hiding the effect and its removal.
    step(95);
    EXPECT_EQ(effect(), nullptr);
    EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace zel::game
