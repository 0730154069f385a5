/*
 * Plays screen transitions frame by frame: a cover fades in, an action runs as a routine beneath
 * it, then the cover lifts and its object is destroyed. Loader plays the action and records the
 * cover's alpha at each of its steps, which shows whether the work stayed hidden. It reads the
 * cover as soon as it runs, so a test has to hand it over before that. The later tests add the
 * circle, whose hole follows an object, and the fade that a level starts by activating one of its
 * children.
 */
#include "game/flow/screens/transitions.hpp"
#include "engine/canvas/image.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/instantiate.hpp"
#include "game/scripting/layout/orientation.hpp"
#include "screen_fixture.hpp"
#include "support/test_types.hpp"

#include <stdexcept>

namespace zel::game {
namespace {

// No field names the image, so the script has to find it itself; the tests read it from
// `cover.image` after the call to transition.
constexpr const char* kCover = R"(
name: Cover
components: [RectTransform, Canvas, UITransition]
children:
  - {name: Image, components: [{RectTransform: {anchorMin: [0, 0], anchorMax: [1, 1]}}, Image]}
)";

// Sight is the hole and Bg, its child, is the cover. With `outsideMask` the image is drawn where
// the mask is not, so a sight of size 0 leaves the screen covered. Bg's 3000 units exceed both
// sides of the 1080 by 1920 screen.
constexpr const char* kCircle = R"(
name: Circle
components:
  - RectTransform
  - Canvas
  - UICircleTransition: {sight: /Sight:Image, maskBg: /Sight/Bg:Image, color: [0, 0, 0, 1]}
children:
  - name: Sight
    components: [RectTransform, Image, Mask]
    children:
      - {name: Bg, components: [{RectTransform: {sizeDelta: [3000, 3000]}}, {Image: {outsideMask: true}}]}
)";

/// What a level change does under the cover: some frames of work, which may fail.
class Loader : public Script {
public:
    static void describe(TypeBuilder<Loader>&) {}
    int frames = 3;
    bool fail = false;
    std::vector<float> coverSeen;  ///< The cover's alpha at each step of the work.
    Ref<Image> cover;
    bool done = false;

    // Takes one step a frame and sets `done` on the resume after the last: doLoad(3) started in
    // frame 30 is done in frame 33. With `fail` set it throws at its second step, so the error
    // comes from a resumed routine and not from the call; n must be at least 2 for that.
    Routine doLoad(int n) {
        for (int i = 0; i < n; ++i) {
            coverSeen.push_back(cover->alpha());
            if (fail && i == 1) throw std::runtime_error("the next level is broken");
            co_await nextFrame();
        }
        done = true;
    }
};

class TransitionTest : public ScreenTest {
protected:
    // Scene text can name Loader only once the type is registered.
    TransitionTest() { Types::get<Loader>(); }
    Loader& loader() { return *spawn("name: Flow\ncomponents: [Loader]").getComponent<Loader>(); }
};

// Covering takes 30 frames (0.5 s): after 29 nothing has run, and the 30th brings the first step.
// The alpha stays at 0.9 during the work because that is the alpha of the cover's own colour.
TEST_F(TransitionTest, TheActionRunsFullyCoveredAndTheCoverThenLiftsAndGoes) {
    Loader& work = loader();
    Object& screen = spawn(kCover);
    auto& cover = *screen.getComponent<UITransition>();
    cover.color = Color{0.2f, 0.3f, 0.4f, 0.9f};
    // The action runs frames later, so it holds a Ref, which turns null if the object is
    // destroyed, instead of a plain reference.
    Ref<Loader> w = &work;
    cover.transition([w] { return w->doLoad(w->frames); });
    work.cover = cover.image;
    EXPECT_EQ(cover.image->alpha(), 0);
    step(29);
    EXPECT_TRUE(work.coverSeen.empty()) << "still covering";
    step();
    ASSERT_EQ(work.coverSeen.size(), 1u);
    EXPECT_NEAR(cover.image->color.r, 0.2f, 1e-6);
    step(3);
    EXPECT_TRUE(work.done);
    EXPECT_EQ(work.coverSeen, std::vector<float>(3, 0.9f));
    step(10);
    EXPECT_LT(cover.image->alpha(), 0.9f);
    Ref<Object> ref = &screen;
    step(25);
    EXPECT_FALSE(ref);
    EXPECT_EQ(errors(), 0);
}

// The two passes fail at different points and log one error each. The first throws inside the
// routine after a frame of work. In the second the lambda has no co_await, so it is a plain
// function that throws when called, before any Routine exists.
TEST_F(TransitionTest, AFailingActionIsLoggedAndTheCoverLiftsAllTheSame) {
    for (bool throwsAtOnce : {false, true}) {
        Loader& work = loader();
        work.fail = true;
        Object& screen = spawn(kCover);
        auto& cover = *screen.getComponent<UITransition>();
        // Even with no fade in, the action waits for a later step, which is why `work.cover` can
        // still be set after the call.
        cover.transitionInDuration = 0;
        Ref<Loader> w = &work;
        if (throwsAtOnce)
            cover.transition([]() -> Routine { throw std::runtime_error("no such level"); });
        else
            cover.transition([w] { return w->doLoad(5); });
        work.cover = cover.image;
        Ref<Object> ref = &screen;
        step(40);
        EXPECT_FALSE(ref) << throwsAtOnce;
        EXPECT_FALSE(work.done);
    }
    EXPECT_EQ(errors(), 2);
    EXPECT_TRUE(log.contains("the next level is broken"));
}

// With no image to fade there is no half-second wait: the action is done and the screen gone
// within 3 frames, at the price of one logged error. The Loader still reads an alpha, so it gets
// an image from another object.
TEST_F(TransitionTest, ATemplateWithoutItsCoverStillRunsTheAction) {
    Loader& work = loader();
    Object& screen = spawn("name: Bare\ncomponents: [UITransition]");
    work.cover = spawn("name: Stand-in\ncomponents: [Image]").getComponent<Image>();
    Ref<Loader> w = &work;
    screen.getComponent<UITransition>()->transition([w] { return w->doLoad(1); });
    Ref<Object> ref = &screen;
    step(3);
    EXPECT_TRUE(work.done);
    EXPECT_FALSE(ref);
    EXPECT_EQ(errors(), 1);
}

// With no object to follow, the hole has size 0 from the call to the end, and only the cover's
// alpha hides and shows the scene.
TEST_F(TransitionTest, ACircleWithNeitherProviderIsAPlainFadeWithTheHoleClosed) {
    Loader& work = loader();
    Object& screen = spawn(kCircle);
    auto& circle = *screen.getComponent<UICircleTransition>();
    work.cover = circle.maskBg;
    Ref<Loader> w = &work;
    circle.transition([w] { return w->doLoad(2); });
    EXPECT_EQ(circle.rectTransform->sizeDelta(), Vec2(0, 0));
    step(40);
    EXPECT_TRUE(work.done);
    EXPECT_EQ(work.coverSeen, std::vector<float>(2, 1.0f));
    EXPECT_FALSE(circle.followedTransform);
    EXPECT_EQ(circle.rectTransform->sizeDelta(), Vec2(0, 0));
}

// The 33 frames span the fade in (30) and the one-frame action; 15 more catch the hole partly
// open. Its full size is 1.2 times the longer side of the canvas, so 2304 for a side of 1920.
TEST_F(TransitionTest, TheCircleOpensFromTheObjectFollowedAfterTheAction) {
    spawn("name: Cam\ntag: MainCamera\ncomponents: [Camera]");
    Object& ball = spawn("name: Ball\nposition: [1, 1, 10]");
    Object& provider = spawn("name: Out\ncomponents: [{SpecificTransformProvider: {target: /}}]");
    provider.getComponent<SpecificTransformProvider>()->target = &ball.transform();
    Loader& work = loader();
    Object& screen = spawn(kCircle);
    auto& circle = *screen.getComponent<UICircleTransition>();
    circle.transitionOutFollowedTransformProvider = provider.getComponent<SpecificTransformProvider>();
    work.cover = circle.maskBg;
    Ref<Loader> w = &work;
    circle.transition([w] { return w->doLoad(1); });
    float full = 1.2f * std::max(circle.canvasSize.x, circle.canvasSize.y);
    step(33);
    ASSERT_TRUE(work.done);
    EXPECT_EQ(circle.followedTransform.get(), &ball.transform());
    step(15);
    Vec2 size = circle.rectTransform->sizeDelta();
    EXPECT_GT(size.x, 0);
    EXPECT_LT(size.x, full);
    Vec2 at = circle.rectTransform->anchoredPosition();
    EXPECT_GT(at.x, 0);
    // Bg is a child of the sight and would be carried along, so it gets the opposite offset: a
    // hole at (100, 50) puts Bg at (-100, -50).
    EXPECT_EQ(circle.bgRectTransform->anchoredPosition(), -at) << "the cover stays put while the hole moves";
    destroy(ball);  // the followed object may go first
    step(20);
    EXPECT_EQ(errors(), 0);
}

// Activating the child starts the fade, with the cover taken from the manager's template and the
// duration from TransitionFade itself. 0.25 s is 15 frames, so the event has not fired after 14
// and has fired once after 17.
TEST_F(TransitionTest, AFadeRunsTheLevelsEventUnderTheCover) {
    GameManager& gm = idleManager();
    gm.gameTransition = makeTemplate(kCover).getComponent<UITransition>();
    Object& level = spawn(R"(
name: Level
components: [Holder]
children:
  - name: Fade
    active: false
    components:
      - TransitionFade: {transitionInDuration: 0.25, action: [{target: /:Holder, call: bump}]}
)");
    auto& holder = *level.getComponent<zel::testing::Holder>();
    level.child(0).setActive(true);
    step(14);
    EXPECT_EQ(holder.count, 0);
    step(3);
    EXPECT_EQ(holder.count, 1);
    level.child(0).setActive(false);
    level.child(0).setActive(true);
    destroy(level);  // the level goes while its cover is still up: its event is not fired
    step(60);
    EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace zel::game
