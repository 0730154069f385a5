/*
 * Checks the versus card's movement and the component that shows it with directly authored
 * content. Elements start at their authored place shifted by an offset, wait for their own delay,
 * and move back to rest; the halves then nudge at intervals until the card is sent away.
 * VersusCard creates the card without a level, so time counts from its creation. ShowFightCard
 * goes through a level, where the card comes after about a second. Expected positions follow from
 * the offsets and delays authored in the fixture.
 */
#include "game/variants/fights/fight_vs_ui.hpp"

#include "engine/scene/instantiate.hpp"
#include "game/variants/fights/fight_fixture.hpp"

namespace zel::game {
namespace {

class VersusCard : public FightTest {
protected:
    // Loads the card as a template and returns the component on a fresh copy, so changes made by a
    // test do not reach the template.
    FightVsUI& card() {
        useContent();
        return instantiate(*world.resources().load<Object>("screens/versus")->getComponent<FightVsUI>());
    }
};

TEST_F(VersusCard, EveryElementStartsAtItsOffsetAndMovesInAfterItsDelay) {
    FightVsUI& ui = card();
    // Set before the first step, because a picture without a sprite is hidden when the card
    // starts. The right one is left without to show that.
    ui.leftAnimalImage->sprite = world.resources().load<Sprite>("ui/deer");
    step();
    // Halves come from mirrored sides, pictures and names from the same side; bolts wait hidden.
    EXPECT_EQ(at(ui.rightSide), Vec2(-130, 0));
    // -270 + 400 = 130, while the right half starts at 270 - 400 = -130, so each half begins
    // across the middle.
    EXPECT_EQ(at(ui.leftSide), Vec2(130, 0));
    EXPECT_FALSE(ui.topLightening->object().activeSelf());
    EXPECT_FALSE(ui.bottomLightening->object().activeSelf());
    Ref<RectTransform> leftPicture = ui.leftAnimalImage->rectTransform();
    Ref<RectTransform> leftName = ui.leftText->rectTransform();
    // The offset is subtracted: 100 - (-200) = 300. The names work the same way, -300 - (-100) =
    // -200.
    EXPECT_EQ(at(leftPicture), Vec2(-270, 300));
    EXPECT_EQ(at(Ref<RectTransform>(ui.rightAnimalImage->rectTransform())), Vec2(270, 300));
    EXPECT_EQ(at(leftName), Vec2(-270, -200));
    EXPECT_FALSE(ui.rightAnimalImage->object().activeSelf());  // no sprite
    EXPECT_EQ(ui.centerIcon->transform().localScale(), Vec3(0.5f, 0, 0));

    // A zero delay still waits a frame before the tween starts.
    step();
    EXPECT_EQ(at(leftPicture), Vec2(-270, 300));
    step(8);
    EXPECT_NE(at(leftPicture), Vec2(-270, 300));
    EXPECT_EQ(at(leftName), Vec2(-270, -200));  // names wait a quarter second
    step(20);
    EXPECT_NE(at(leftName), Vec2(-270, -200));
    EXPECT_FALSE(ui.topLightening->object().activeSelf());  // bolts wait half a second, hidden
    // Already at its start, -500 + 300 = -200, while still hidden, so it does not jump when it
    // appears.
    EXPECT_EQ(at(ui.bottomLightening), Vec2(0, -200));
    step(10);
    EXPECT_TRUE(ui.topLightening->object().activeSelf());
    EXPECT_LT(at(ui.bottomLightening).y, -200);

    // 130 steps in all, enough for every delay and movement to end; everything is back where the
    // YAML put it, the icon with its scale of 2 and its turn of 10 degrees.
    step(90);
    EXPECT_EQ(at(ui.rightSide), Vec2(270, 0));
    EXPECT_EQ(at(ui.leftSide), Vec2(-270, 0));
    EXPECT_EQ(at(ui.topLightening), Vec2(0, 500));
    EXPECT_EQ(at(ui.bottomLightening), Vec2(0, -500));
    EXPECT_EQ(at(leftPicture), Vec2(-270, 100));
    EXPECT_EQ(at(leftName), Vec2(-270, -300));
    Vec3 iconScale = ui.centerIcon->transform().localScale();
    EXPECT_NEAR(iconScale.x, 2, 1e-3);
    EXPECT_NEAR(iconScale.y, 2, 1e-3);
    EXPECT_NEAR(ui.centerIcon->transform().localEulerAngles().z, 10, 0.5);
}

// The nudge pushes the right half outwards and down. Leaving must stop it and start from the
// current position: a jump back to rest or a nudge still running would change y.
TEST_F(VersusCard, TheHalvesNudgeUntilPlaySendsThemApartFromWhereTheyAre) {
    FightVsUI& ui = card();
    Ref<FightVsUI> alive = ui;
    step(151);  // entrance done, the first nudge under way
    Vec2 right = at(ui.rightSide);
    Vec2 left = at(ui.leftSide);
    EXPECT_GT(right.x, 270);
    EXPECT_LT(right.y, 0);
    EXPECT_NEAR(left.x - -270, -(right.x - 270), 1e-3);  // the left half mirrors the right
    // The card has no level here to react to play, so the test connects the button itself.
    ui.playButton->onClick.addListener(ui, [&ui] { ui.hideAndDestroy(); });
    ui.playButton->click();
    step(20);
    EXPECT_TRUE(alive);
    // Halfway through the exit the card still exists and the half is moving outwards; 20 steps
    // later the card is gone.
    EXPECT_GT(at(ui.rightSide).x, right.x + 100);
    EXPECT_NEAR(at(ui.rightSide).y, right.y, 1e-3);  // the nudge stopped where it was
    step(20);
    EXPECT_FALSE(alive);
    EXPECT_EQ(errors(), 0);
}

TEST_F(VersusCard, TheNudgeRepeatsWhileTheCardShows) {
    FightVsUI& ui = card();
    step(151 + 150);  // the second nudge, 2.5 s after the first ended
    // At 301 steps the half is again past its rest position of 270.
    EXPECT_GT(at(ui.rightSide).x, 270);
}

// The level gives titles, sprites and colours directly, with no fighter pair and no list of
// configurations.
class ShowFightCard : public FightTest {
protected:
    Object& level(const std::string& fields) {
        useContent();
        // `fields` continues the ShowFightUI mapping, so its lines need six spaces of indent and a
        // closing newline.
        return spawn(
            "name: Robot\ncomponents:\n  - ProbeLevel\n  - ShowFightUI:\n"
            "      fightVsUiTemplate: screens/versus\n      introCutScene: /Intro\n"
            "      leftTitle: {title: Robot}\n      rightTitle: {title: Teddy}\n"
            "      leftSprite: ui/deer\n      rightSprite: ui/deer\n" +
            fields + "children:\n  - {name: Intro, active: false}\n");
    }
};

// No left colour is given, so the left half keeps the card's blue, while the right half takes the
// one listed. The left picture is not flipped and keeps its authored -1; the right one goes from 1
// to -1.
TEST_F(ShowFightCard, WhiteKeepsTheCardColoursAndPlayStartsTheIntro) {
    Object& robot = level("      flipRightSprite: true\n      rightBgColor: [0.5, 0.5, 1, 1]\n");
    auto& show = *robot.getComponent<ShowFightUI>();
    step(58);
    EXPECT_EQ(show.shownScreen(), nullptr);
    step(40);
    FightVsUI* ui = show.shownScreen();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->leftBg->color, (Color{0.2f, 0.4f, 0.9f, 1}));
    EXPECT_EQ(ui->rightBg->color, (Color{0.5f, 0.5f, 1, 1}));
    EXPECT_TRUE(ui->leftBg->object().activeSelf());
    EXPECT_EQ(ui->leftText->text(), "Robot");
    EXPECT_EQ(ui->rightText->text(), "Teddy");
    EXPECT_EQ(ui->leftAnimalImage->transform().localScale(), Vec3(-1, 1, 1));  // not flipped: as authored
    EXPECT_EQ(ui->rightAnimalImage->transform().localScale(), Vec3(-1, 1, 1));
    ui->playButton->click();
    EXPECT_TRUE(robot.find("Intro")->activeSelf());
}

// Hiding the stripes also switches off the image on the half itself. Flipping the left picture
// turns its authored -1 into 1.
TEST_F(ShowFightCard, StripesCanBeHiddenAndTheCardGoesWithTheLevel) {
    Object& robot = level("      hideStripes: true\n      flipLeftSprite: true\n");
    step(70);
    Ref<FightVsUI> ui = robot.getComponent<ShowFightUI>()->shownScreen();
    ASSERT_TRUE(ui);
    EXPECT_FALSE(ui->rightBgStripes->object().activeSelf());
    EXPECT_FALSE(ui->leftSide->getComponent<Image>()->enabled());
    EXPECT_EQ(ui->leftAnimalImage->transform().localScale(), Vec3(1, 1, 1));
    destroy(robot);
    step();
    EXPECT_FALSE(ui);
}

TEST_F(ShowFightCard, WithoutACardTheIntroStartsAfterASecond) {
    useContent();
    Object& robot = spawn(
        "name: Robot\ncomponents: [{ShowFightUI: {introCutScene: /Intro}}]\n"
        "children:\n  - {name: Intro, active: false}\n");
    // Still inactive after 58 steps and active after 63, which brackets the one-second delay.
    step(58);
    EXPECT_FALSE(robot.find("Intro")->activeSelf());
    step(5);
    EXPECT_TRUE(robot.find("Intro")->activeSelf());
}

}  // namespace
}  // namespace zel::game
