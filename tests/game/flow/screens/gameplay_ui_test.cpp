/*
 * Runs the gameplay overlay against a small level and checks what it builds from it: guide point
 * circles, continue and skip buttons, title, delayed thumbnail and finger hint. The fixture spawns
 * the level first and finishes its guide points, because the overlay builds its circles from them
 * as it is set up. Later changes go through updateGuidePoints, which replaces the circles and must
 * leave a thumbnail sequence already under way intact. Replaced objects linger until the frame
 * ends, so the tests either filter them out or destroy at once.
 */
#include "game/flow/screens/gameplay_ui.hpp"
#include "engine/canvas/image.hpp"
#include "engine/canvas/text.hpp"
#include "engine/localization/string_binding.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/screens/progress_hud.hpp"
#include "game/guide/points/guide_point.hpp"
#include "game/guide/points/guide_point_sprite.hpp"
#include "screen_fixture.hpp"

namespace zel::game {
namespace {

// Of the three guide points Hand alone should get a circle: SetUp hides Foot's sprite and Off is
// inactive. The thumbnail's alpha of 0.8 differs from the frame's 0.9, so a test can tell which
// value went where.
constexpr const char* kLevel = R"(
name: Level
components: [BlendShapeLevel]
children:
  - {name: Hand, components: [GuidePoint], children: [{name: Control}]}
  - {name: Foot, components: [GuidePoint]}
  - {name: Off, active: false, components: [GuidePoint]}
  - {name: Thumb, components: [{LevelThumbnail: {delayBeforeShowing: 2, color: [1, 1, 1, 0.8]}}]}
)";

// Thin and Thick are inactive templates that get copied, so they must survive every clean-up of
// the circles. The title's binding starts off and has to be turned on by a title with an entry.
constexpr const char* kOverlay = R"(
name: Gameplay
components:
  - RectTransform
  - Canvas
  - UIGameplay
  - BlendShapeGameplayUI:
      thinGuidePointImage: /Thin:GuidePointSprite
      thickGuidePointImage: /Thick:GuidePointSprite
      titleText: /Title:Text
      titleLocalizedTextBinding: /Title:StringBinding
      continueButton: /Continue:ContinueButton
      skipButton: /Skip:ContinueButton
      levelThumbnailContainer: /Frame:Image
      levelThumbnailImage: /Frame/Picture:Image
  - {FingerHintUI: {fingerImage: /Finger:Image, fingerHintButton: /Hint:Button}}
children:
  - {name: Thin, active: false, components: [RectTransform, Image, GuidePointSprite]}
  - {name: Thick, active: false, components: [RectTransform, Image, GuidePointSprite]}
  - {name: Title, components: [RectTransform, Text, {StringBinding: {enabled: false}}]}
  - {name: Continue, components: [RectTransform, Image, Button, ContinueButton]}
  - {name: Skip, components: [RectTransform, Image, Button, ContinueButton]}
  - name: Frame
    components: [RectTransform, {Image: {color: [1, 1, 1, 0.9]}}]
    children: [{name: Picture, components: [RectTransform, Image]}]
  - {name: Finger, active: false, components: [RectTransform, Image]}
  - {name: Hint, active: false, components: [RectTransform, Image, Button]}
)";

class GameplayOverlay : public ScreenTest {
protected:
    GameplayOverlay() {
        Types::get<BlendShapeLevel>();
        Types::get<GuidePoint>();
        Types::get<GuidePointSprite>();
        Types::get<ContinueButton>();
        Types::get<ContinueButtonBehavior>();
    }
    void SetUp() override {
        // The control point and the hidden flag are set between the two spawns; set after the
        // overlay they would come too late for the circles it builds at set-up.
        level = &spawn(kLevel);
        level->find("Hand")->getComponent<GuidePoint>()->controlPoint = &level->find("Hand/Control")->transform();
        level->find("Foot")->getComponent<GuidePoint>()->hideGuidePointSprite = true;
        overlayObject = &spawn(kOverlay);
        overlay = overlayObject->getComponent<BlendShapeGameplayUI>();
    }
    std::vector<GuidePointSprite*> circles() {
        std::vector<GuidePointSprite*> found, live;
        TransformUtils::findAll<GuidePointSprite>(&overlayObject->transform(), found, 5, false);
        // A replaced circle is still in the tree until its destruction is carried out, so it is
        // left out here. Without this filter, two rebuilds in one frame would seem to pile up
        // circles.
        for (auto* c : found)
            if (!c->object().pendingDestruction()) live.push_back(c);
        return live;
    }
    Image& frame() { return *overlayObject->find("Frame")->getComponent<Image>(); }
    Object* level = nullptr;
    Object* overlayObject = nullptr;
    BlendShapeGameplayUI* overlay = nullptr;
};

TEST_F(GameplayOverlay, OneCirclePerShownGuidePointFromTheChosenTemplate) {
    auto built = circles();
    ASSERT_EQ(built.size(), 1u) << "the hidden and the inactive points get none";
    EXPECT_EQ(built[0]->guidePoint.get(), level->find("Hand")->getComponent<GuidePoint>());
    // The circle follows the control point when the guide point has one, not the guide point's own
    // transform.
    EXPECT_EQ(built[0]->followedTransform.get(), &level->find("Hand/Control")->transform());
    EXPECT_EQ(built[0]->object().parent(), overlayObject);
    EXPECT_EQ(built[0]->object().name(), "Thin");

    // The flag is read when the circles are rebuilt, so it changes nothing until the next
    // updateGuidePoints.
    idleFlags().useThickerCircleHints = true;
    auto& controller = *level->getComponent<BlendShapeLevel>();
    overlay->updateGuidePoints(controller);
    overlay->updateGuidePoints(controller);  // twice in a frame: the first copies are already going
    built = circles();
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built[0]->object().name(), "Thick");
    overlay->hideAllGuidePointSprites();
    EXPECT_TRUE(circles().empty());
    step();
    EXPECT_FALSE(overlayObject->find("Thin")->activeSelf()) << "the templates survive";
    EXPECT_EQ(errors(), 0);
}

TEST_F(GameplayOverlay, ContinueWinsOverSkipAndAFinishedLevelGetsNeither) {
    // Two behaviours of the same type let the test tell by address whose request the overlay kept.
    Object& behaviours = spawn("name: B\ncomponents: [ContinueButtonBehavior, ContinueButtonBehavior]");
    auto both = behaviours.getComponents<ContinueButtonBehavior>();
    Object& cont = *overlayObject->find("Continue");
    Object& skip = *overlayObject->find("Skip");
    EXPECT_FALSE(cont.activeSelf());
    EXPECT_FALSE(skip.activeSelf());
    overlay->showContinueButton(both[0], ContinueButtonType::Skip);
    EXPECT_TRUE(skip.activeSelf());
    EXPECT_EQ(overlay->continueButtonBehavior.get(), both[0]);
    overlay->showContinueButton(both[1], ContinueButtonType::Continue);
    EXPECT_FALSE(skip.activeSelf());
    EXPECT_TRUE(cont.activeSelf());
    EXPECT_EQ(overlay->continueButtonBehavior.get(), both[1]);
    // A skip request while continue is showing is dropped whole: the button stays hidden and the
    // stored behaviour is still the second one, so a press cannot reach the wrong behaviour.
    overlay->showContinueButton(both[0], ContinueButtonType::Skip);
    EXPECT_FALSE(skip.activeSelf());
    EXPECT_EQ(overlay->continueButtonBehavior.get(), both[1]);

    // Cleared first, so that a hidden button afterwards is due to the finished level and not to an
    // earlier request.
    overlay->hideContinueButton();
    level->getComponent<Level>()->finished = true;
    overlay->showContinueButton(both[0], ContinueButtonType::Continue);
    EXPECT_FALSE(cont.activeSelf());
}

TEST_F(GameplayOverlay, TheTitleIsPlainWithoutAnEntryAndBoundWithOne) {
    auto& binding = *overlayObject->find("Title")->getComponent<StringBinding>();
    overlay->setTitle(1001, "Wave");
    EXPECT_TRUE(binding.enabled());
    EXPECT_EQ(binding.reference(), (LocalizedString{"Levels", 1001, {}}));
    // Id 0 means no entry, so the binding goes off and even an empty title is written, which
    // clears the old text.
    overlay->setTitle(0, "");
    EXPECT_FALSE(binding.enabled());
    EXPECT_EQ(overlayObject->find("Title")->getComponent<Text>()->text(), "");
}

TEST_F(GameplayOverlay, AScreenMadeAgainMidLevelShowsTheLevelsTitle) {
    // Destroyed at once, so the old overlay cannot take the title that is added to the level in
    // the meantime.
    destroyImmediate(*overlayObject);
    level->addComponent<SetTitle>().title = "Golden trophy";
    overlayObject = &spawn(kOverlay);
    step(1);
    EXPECT_EQ(overlayObject->find("Title")->getComponent<Text>()->text(), "Golden trophy");
}

TEST_F(GameplayOverlay, ADelayedThumbnailReplacesTheTitleAndSurvivesARebuild) {
    EXPECT_EQ(frame().alpha(), 0);
    // At 60 steps a second this is about two thirds of a second, well short of the thumbnail's
    // delay of two.
    step(40);  // the screen's own fade-in has passed
    EXPECT_EQ(frame().alpha(), 0) << "the fade-in keeps the thumbnail hidden";
    EXPECT_NEAR(overlayObject->find("Title")->getComponent<Text>()->alpha(), 1, 1e-5);
    // The frame's alpha is 0 at this moment. A rebuild that took the current alpha for the
    // authored one would later fade the frame in to 0 instead of 0.9.
    overlay->updateGuidePoints(*level->getComponent<BlendShapeLevel>());  // a step change, mid-sequence
    step(60 * 3 + 10);
    EXPECT_NEAR(frame().alpha(), 0.9f, 1e-5) << "the authored alpha, not the hidden one";
    EXPECT_NEAR(overlayObject->find("Frame/Picture")->getComponent<Image>()->alpha(), 0.8f, 1e-5);
    EXPECT_NEAR(overlayObject->find("Title")->getComponent<Text>()->alpha(), 0, 1e-5);

    // With the thumbnail gone, the rebuild has to end the running sequence, bring the title back
    // to alpha 1 and switch the frame off.
    destroyImmediate(*level->find("Thumb"));
    overlay->updateGuidePoints(*level->getComponent<BlendShapeLevel>());
    step(60 * 3);
    EXPECT_EQ(overlayObject->find("Title")->getComponent<Text>()->alpha(), 1) << "no old sequence fades it out";
    EXPECT_FALSE(overlayObject->find("Frame")->activeSelf());
}

TEST_F(GameplayOverlay, TheFingerHidesWhenARebuildTakesItsCircle) {
    auto& hint = *overlayObject->getComponent<FingerHintUI>();
    Object& finger = *overlayObject->find("Finger");
    hint.showHint();
    step();
    ASSERT_TRUE(hint.followedGuidePointSprite);
    // Turned on by hand, so the check below sees it being hidden and not merely still in its
    // authored inactive state.
    finger.setActive(true);
    destroyImmediate(hint.followedGuidePointSprite->object());
    step();
    EXPECT_FALSE(finger.activeSelf());
    EXPECT_EQ(errors(), 0);
}

TEST_F(GameplayOverlay, TheHintPadLeavesOnceTheLevelIsOver) {
    GameManager& gm = idleManager();
    // The manager is given the level by hand, because the pad decides by the manager's level
    // whether it may stay.
    gm.level = level->getComponent<Level>();
    Object& pad = *overlayObject->find("Hint");
    pad.setActive(true);
    step();
    EXPECT_TRUE(pad.activeSelf()) << "offered while the level goes on";
    gm.level->finished = true;
    step();
    EXPECT_FALSE(pad.activeSelf()) << "not over the payoff";
    EXPECT_EQ(errors(), 0);
}

TEST_F(GameplayOverlay, AFadingOverlayGivesWayToItsSuccessorInSearches) {
    // The old overlay still exists while it fades, so the search meets two candidates and must
    // return the new one.
    overlayObject->getComponent<UIGameplay>()->hideAndDestroy();
    Object& next = spawn(kOverlay);
    EXPECT_EQ(TransformUtils::findInScene<BlendShapeGameplayUI>(2, false), next.getComponent<BlendShapeGameplayUI>());
    auto& ui = *next.getComponent<UIGameplay>();
    ui.textMessage = next.find("Title")->getComponent<Text>();
    // The opening mark takes two bytes in UTF-8, so upper-casing must change the letters and pass
    // those bytes through unbroken.
    ui.showTextMessage("¡bien hecho!");
    EXPECT_EQ(ui.textMessage->text(), "¡BIEN HECHO!");
}

}  // namespace
}  // namespace zel::game
