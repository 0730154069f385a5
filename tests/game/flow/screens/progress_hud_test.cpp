/*
 * Checks the widgets that show progress: the level bar, a plain bar, the tap effect that borrows
 * the level bar and the camera, the loading circle and the overlay's title. The level bar fills as
 * its measure falls, while the plain bar fills with the fraction given to it. Providers and
 * targets are linked before the components that use them become active, and time moves only by
 * explicit steps. What the tap effect changes, it has to put back when it is disabled.
 */
#include "game/flow/screens/progress_hud.hpp"
#include "engine/canvas/image.hpp"
#include "engine/canvas/text.hpp"
#include "engine/localization/string_binding.hpp"
#include "engine/render/camera.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/progress/progress_provider.hpp"
#include "game/flow/screens/gameplay_ui.hpp"
#include "game/scripting/camera/framing_camera.hpp"
#include "screen_fixture.hpp"

namespace zel::game {
namespace {

class FixedMeasure : public ProgressProvider {
public:
    static void describe(TypeBuilder<FixedMeasure>&) {}
    float value = 1;
    float getProgress() override { return value; }
};

/// A bar 400 units wide with its fill and the two level numbers.
constexpr const char* kBar = R"(
name: HUD
components: [RectTransform, Canvas]
children:
  - name: Bar
    components:
      - {RectTransform: {sizeDelta: [400, 40]}}
      - ProgressManager: {progressBarContainer: /Bar, progressBarFill: /Bar/Fill, findProgressProviderOnScene: false}
    children:
      - {name: Fill, components: [{RectTransform: {anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [0, 0]}}, Image]}
      - {name: FromLevel, components: [RectTransform, Text]}
      - {name: ToLevel, components: [RectTransform, Text]}
)";

class ProgressHud : public ScreenTest {
protected:
    ProgressHud() {
        Types::get<FixedMeasure>();
        Types::get<Level>();
        Types::get<FramingCamera>();
    }
    FixedMeasure& measure(float v) {
        auto& m = *spawn("name: Measure\ncomponents: [FixedMeasure]").getComponent<FixedMeasure>();
        m.value = v;
        return m;
    }
    // Reads the width of the fill after layout, so a test sees what is drawn and not the number
    // that was passed in.
    static float filled(Object& bar) { return rectOf(*bar.find("Fill")).width(); }
};

TEST_F(ProgressHud, TheBarFillsAsTheBoundMeasureFalls) {
    GameManager& gm = idleManager();
    gm.levelIndex = 25;
    // Spawned inactive, so the level serves as data for the two numbers and does not run itself.
    gm.level = spawn("name: Level\nactive: false\ncomponents: [Level]").getComponent<Level>();
    gm.level->levelIndex = 3;  // a repeated catalogue: the entry's own position shows
    Object& hud = spawn(kBar);
    Object& bar = *hud.find("Bar");
    auto& manager = *bar.getComponent<ProgressManager>();
    // The full width is measured from the authored bar; later fills are fractions of it.
    EXPECT_FLOAT_EQ(manager.progressBarWidth, 400);
    EXPECT_EQ(bar.find("FromLevel")->getComponent<Text>()->text(), "3");
    EXPECT_EQ(bar.find("ToLevel")->getComponent<Text>()->text(), "4");

    FixedMeasure& m = measure(1);
    manager.setProgressProvider(&m);
    EXPECT_TRUE(bar.activeSelf());
    // The width is 400 * (1 - progress), so 0.25 gives 300. Values outside 0..1 are clamped: -2
    // gives the full 400 and 3 gives 0.
    struct Case {
        float progress, width;
    } cases[] = {{1, 0}, {0.25f, 300}, {0, 400}, {-2, 400}, {3, 0}};
    for (auto& c : cases) {
        m.value = c.progress;
        step();
        EXPECT_NEAR(filled(bar), c.width, 1e-3) << c.progress;
    }
    manager.handleLevelStarted();  // after the bar was emptied: the width stays the full one
    EXPECT_FLOAT_EQ(manager.progressBarWidth, 400);
    // Taking the provider away hides the whole container, not just the fill.
    manager.setProgressProvider(nullptr);
    EXPECT_FALSE(bar.activeSelf());
}

TEST_F(ProgressHud, APlainBarFillsByTheFractionDone) {
    Object& bar = spawn(R"(
name: Bar
components: [{RectTransform: {sizeDelta: [400, 40]}}, Canvas, {ProgressBar: {progressBarFill: /Fill}}]
children:
  - {name: Fill, components: [{RectTransform: {anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [0, 0]}}, Image]}
)");
    auto& plain = *bar.getComponent<ProgressBar>();
    plain.applyColorGradient = true;
    plain.colorGradient.colorKeys = {{Color::red(), 0}, {Color::green(), 1}};
    plain.setProgress(0.25f);
    // This bar runs the other way from the level bar: 0.25 fills 100 of 400, where the level bar
    // would fill 300.
    EXPECT_NEAR(filled(bar), 100, 1e-3);
    EXPECT_EQ(plain.progressBarFillImage->color, plain.colorGradient.evaluate(0.25f));
    // A fraction above 1 is held at 1, so the fill never grows wider than its bar.
    plain.setProgress(7);
    EXPECT_NEAR(filled(bar), 400, 1e-3);
}

// Sets up a main camera with paddings of 2, a hidden level bar known to the overlay, and an effect
// waiting inactive. Tests change the effect's fields first and then activate it, which starts its
// delay.
class TapEffect : public ProgressHud {
protected:
    void SetUp() override {
        Object& cam = spawn("name: Cam\ntag: MainCamera\ncomponents: [Camera, FramingCamera]");
        camera = cam.getComponent<FramingCamera>();
        camera->PaddingLeft = camera->PaddingRight = 2;
        Object& hud = spawn(kBar);
        Object& overlay = spawn("name: Gameplay\ncomponents: [BlendShapeGameplayUI]");
        overlay.getComponent<BlendShapeGameplayUI>()->tapProgressManager =
            hud.find("Bar")->getComponent<ProgressManager>();
        bar = hud.find("Bar");
        bar->setActive(false);  // containers are authored hidden
        m = &measure(1);
        // Inactive until a test activates it, because its provider can be linked only after the
        // spawn and must be there when it starts.
        effectObject = &spawn("name: Tap\nactive: false\ncomponents: [{TapTapProgressEffect: {initalDelay: 0.5}}]");
        effect = effectObject->getComponent<TapTapProgressEffect>();
        effect->progressProvider = m;
    }
    FramingCamera* camera = nullptr;
    Object* bar = nullptr;
    FixedMeasure* m = nullptr;
    Object* effectObject = nullptr;
    TapTapProgressEffect* effect = nullptr;
};

TEST_F(TapEffect, TheCameraTightensAsTheMeasureFallsAndIsRestoredOnDisable) {
    effectObject->setActive(true);
    // The delay of 0.5 seconds takes 30 steps, so 32 are just past it.
    step(32);
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_EQ(bar->getComponent<ProgressManager>()->progressProvider.get(), m);
    // With an authored padding of 2 the result is 1 + 1.5 * progress: 0.5 gives 1.75. At full
    // measure the view is wider than authored, and at zero the padding is half of it.
    for (auto [p, padding] : {std::pair{1.0f, 2.5f}, {0.5f, 1.75f}, {0.0f, 1.0f}}) {
        m->value = p;
        step();
        EXPECT_NEAR(camera->PaddingLeft, padding, 1e-5) << p;
        EXPECT_NEAR(camera->PaddingRight, padding, 1e-5) << p;
    }
    // No step follows before the checks, so the paddings and the bar must be restored inside the
    // disable itself.
    effect->setEnabled(false);
    EXPECT_EQ(camera->PaddingLeft, 2);
    EXPECT_FALSE(bar->activeSelf());
    effect->setEnabled(true);  // remembers the authored paddings again, not its own
    step(32);
    effect->setEnabled(false);
    EXPECT_EQ(camera->PaddingLeft, 2);
    EXPECT_EQ(camera->PaddingRight, 2);
}

// A picture given to the effect stands in the bar's title place while it runs, and the title is back after.
TEST_F(TapEffect, APictureTakesTheTitlesPlaceWhileTheEffectRuns) {
    Object& title = spawn("name: Title\ncomponents: [RectTransform, Text]");
    Object& picture = spawn("name: Picture\nactive: false\ncomponents: [RectTransform, Image]");
    auto& manager = *bar->getComponent<ProgressManager>();
    manager.title = title.getComponent<Text>();
    manager.titlePicture = picture.getComponent<Image>();
    Sprite taps;
    // Set before activation, so the picture is known when the delay ends and the bar is shown.
    effect->sprite = &taps;
    effectObject->setActive(true);
    step(32);
    EXPECT_TRUE(picture.activeSelf());
    EXPECT_EQ(picture.getComponent<Image>()->sprite.get(), &taps);
    EXPECT_FALSE(title.activeSelf());
    effect->setEnabled(false);
    EXPECT_FALSE(picture.activeSelf());
    EXPECT_TRUE(title.activeSelf());
}

TEST_F(TapEffect, DisabledDuringItsDelayItShowsNothingLater) {
    effectObject->setActive(true);
    step(10);
    // Ten steps are well inside the delay, and the 40 after it would carry a surviving timer past
    // its end.
    effect->setEnabled(false);
    step(40);
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_EQ(camera->PaddingLeft, 2);
    // An empty camera shows that the effect never got as far as taking hold of it, so there were
    // no paddings to restore.
    EXPECT_FALSE(effect->camera);
}

TEST_F(ProgressHud, ALoadingCircleCompletesOnceAndMayOutliveItsTarget) {
    // The circle turns its target's world position into a place on the screen, which needs a main
    // camera.
    spawn("name: Cam\ntag: MainCamera\ncomponents: [Camera]");
    Object& target = spawn("name: Bird\nposition: [0, 0, 10]");
    Object& ui = spawn(R"(
name: UI
components: [RectTransform, Canvas]
children:
  - name: Circle
    active: false
    components:
      - RectTransform
      - {Image: {type: Filled, fillMethod: Radial360}}
      - {LoadingProgressCircle: {image: /Circle:Image, duration: 0.5, destroyOnCompletion: false}}
)");
    Object& o = ui.child(0);
    auto& circle = *o.getComponent<LoadingProgressCircle>();
    // The circle is still inactive here, so it has its target before its first placement.
    circle.followedTransform = &target.transform();
    target.transform().setPosition({1, 0, 10});
    o.setActive(true);
    // No step has run since activation, so the circle must be placed at once. The target was moved
    // to the right, so x has to be positive.
    EXPECT_GT(rectOf(o).anchoredPosition().x, 0);
    EXPECT_EQ(circle.image->fillAmount, 0);
    // Half of the 0.5 second duration. The target then goes, and 20 more steps carry the circle
    // past its end without it.
    step(15);
    destroy(target);
    step(20);
    EXPECT_TRUE(circle.complete);
    EXPECT_EQ(circle.image->fillAmount, 1);
    // Completion is followed by a fade of the image, which leaves the object in place because
    // destroyOnCompletion is false.
    step(35);
    EXPECT_EQ(circle.image->alpha(), 0);
    o.setActive(false);
    o.setActive(true);
    EXPECT_EQ(circle.image->fillAmount, 1) << "a completed circle does not start again";
    EXPECT_EQ(errors(), 0);
}

TEST_F(ProgressHud, TitlesReachTheOverlayAfterItsSetUp) {
    Object& overlay = spawn(R"(
name: Gameplay
components: [{BlendShapeGameplayUI: {titleText: /Title:Text, titleLocalizedTextBinding: /Title:StringBinding}}]
children:
  - {name: Title, components: [Text, StringBinding]}
)");
    Object& level = spawn("name: Level\ncomponents: [{SetTitle: {title: Wave hello}}]");
    auto& text = *overlay.find("Title")->getComponent<Text>();
    // Two steps are one too few: the title waits so that the overlay's own set-up cannot overwrite
    // it.
    step(2);
    EXPECT_EQ(text.text(), "");
    step();
    EXPECT_EQ(text.text(), "Wave hello") << "three frame ends after the first frame";
    // The binding is authored on, and a title without an entry has to switch it off, or it could
    // replace the plain text.
    EXPECT_FALSE(overlay.find("Title")->getComponent<StringBinding>()->enabled());
    level.addComponent<ClearTitle>();
    step(2);
    EXPECT_EQ(text.text(), "");
}

}  // namespace
}  // namespace zel::game
