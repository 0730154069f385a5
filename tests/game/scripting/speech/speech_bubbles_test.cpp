/*
 * Tests the part shared by the bubble kinds: placing a sprite on the canvas over a point in the
 * world, popping it in, following a transform and hiding again. The canvas makes the sprite from a
 * template, and the sprite then moves itself each frame from its followed transform and the main
 * camera. The canvas finds a transform's bubbles again when told to remove them. Positions are
 * compared with the same static conversion the sprite uses, which has a test of its own.
 */
#include "game/scripting/speech/speech_bubbles.hpp"

#include "engine/canvas/rect_transform.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"
#include "support/world_test.hpp"

#include <algorithm>

namespace zel::game {
namespace {

/// The speech-bubble canvas with its sprite factory open to the test.
class BubbleCanvas : public SpeechBubbleUI {
public:
    // Adds no fields of its own; `speechBubbleReferenceTransform` in the YAML below belongs to the
    // base class.
    static void describe(TypeBuilder<BubbleCanvas>&) {}
    // The sprite is made first and given its transform afterwards, so it isn't placed over
    // anything before the next frame. `followed` may be null.
    OverheadSpeechSprite& add(const OverheadSpeechSprite& spriteTemplate, Transform* followed) {
        OverheadSpeechSprite& s = *createSprite(spriteTemplate);
        s.followedTransform = followed;
        return s;
    }
};

class Bubbles : public zel::testing::WorldTest {
protected:
    Bubbles() {
        // The type must be registered before the YAML below names it as a component.
        Types::get<BubbleCanvas>();
        spawn("name: Eye\ntag: MainCamera\nposition: [0, 0, -10]\ncomponents: [{Camera: {aspect: 0.5625}}]");
        Object& screen = spawn(R"(
name: Screen
components: [RectTransform, Canvas, {BubbleCanvas: {speechBubbleReferenceTransform: /Bubbles/Reference}}]
children:
  - {name: Bubbles, components: [RectTransform], children: [{name: Reference, components: [RectTransform]}]}
)");
        ui = screen.getComponent<BubbleCanvas>();
        sprite = makeTemplate("name: Bubble\ncomponents: [RectTransform, OverheadSpeechSprite]")
                     .getComponent<OverheadSpeechSprite>();
        friendObject = &world.createObject("Friend");
        friendObject->transform().setPosition({1, 2, 0});
    }
    static Vec2 anchored(const OverheadSpeechSprite& s) { return s.rectTransform->anchoredPosition(); }
    BubbleCanvas* ui;
    OverheadSpeechSprite* sprite;
    Object* friendObject;
};

TEST_F(Bubbles, TheCanvasPositionIsTheViewportPointScaledAboutThePivot) {
    // The result is (viewport - pivot) * size on each axis. The camera looks straight at the
    // origin, which is viewport (0.5, 0.5): with pivot (1, 1) that gives (0.5 - 1) * 1000 = -500
    // and (0.5 - 1) * 2000 = -1000.
    Object& rect = spawn("name: R\ncomponents: [{RectTransform: {sizeDelta: [1000, 2000]}}]");
    auto& r = static_cast<RectTransform&>(rect.transform());
    Camera& camera = *Camera::main();
    struct Case {
        Vec2 pivot;
        Vec3 world;
        Vec2 expected;
    } cases[] = {
        {{0.5f, 0.5f}, {0, 0, 0}, {0, 0}},
        {{0, 0}, {0, 0, 0}, {500, 1000}},
        {{1, 1}, {0, 0, 0}, {-500, -1000}},
    };
    for (const Case& c : cases) {
        r.setPivot(c.pivot);
        EXPECT_TRUE(OverheadSpeechSprite::WorldToCanvasPosition(r, camera, c.world) == c.expected);
    }
    Vec3 v = camera.worldToViewportPoint({1, 2, 0});
    // The pivot is still (1, 1) from the last case, so the whole size is subtracted on both axes.
    EXPECT_TRUE(OverheadSpeechSprite::WorldToCanvasPosition(r, camera, {1, 2, 0}) ==
                Vec2(v.x * 1000 - 1000, v.y * 2000 - 2000));
}

TEST_F(Bubbles, ASpritePopsInAndStandsOverItsTransformAfterEveryFrame) {
    OverheadSpeechSprite& s = ui->add(*sprite, &friendObject->transform());
    // New sprites go beside the canvas's reference transform, under its parent `Bubbles`, while
    // positions are worked out against the canvas's own rectangle.
    EXPECT_EQ(s.object().parent(), ui->object().find("Bubbles"));
    EXPECT_EQ(s.canvasRectTransform.get(), &ui->transform());
    step();
    Vec2 expected = OverheadSpeechSprite::WorldToCanvasPosition(*s.canvasRectTransform, *Camera::main(), {1, 2, 0});
    EXPECT_TRUE(anchored(s) == expected);
    EXPECT_LT(s.transform().localScale().x, 0.5f);
    // It springs past its size and settles, but never so far that a bubble near the top or side of the view
    // swells over the title bar or off the screen.
    float largest = 0;
    for (int frame = 0; frame < 90; ++frame) {
        step();
        largest = std::max(largest, s.transform().localScale().x);
    }
    EXPECT_GT(largest, 1.1f);
    EXPECT_LT(largest, 1.45f);
    EXPECT_NEAR(s.transform().localScale().x, 1, 1e-4);

    friendObject->transform().setPosition({-1, 0, 0});
    step();
    // The last followed position is remembered, which lets the bubble stay in place once the
    // friend is destroyed.
    EXPECT_TRUE(s.lastPosition == Vec3(-1, 0, 0));
    Vec2 placed = anchored(s);
    destroy(*friendObject);
    step(3);
    EXPECT_TRUE(anchored(s) == placed);  // stays where it was last placed

    ui->add(*sprite, nullptr);  // some screens make bubbles that follow nothing
    step(3);
    EXPECT_EQ(errors(), 0);
}

TEST_F(Bubbles, RemovingHidesEveryBubbleOfATransformFastOrSlow) {
    Object& other = world.createObject("Other");
    OverheadSpeechSprite& a = ui->add(*sprite, &friendObject->transform());
    OverheadSpeechSprite& b = ui->add(*sprite, &friendObject->transform());
    OverheadSpeechSprite& c = ui->add(*sprite, &other.transform());
    // The bubbles are destroyed during the test, which would leave `a`, `b` and `c` dangling.
    // These references turn false instead.
    Ref<Object> ra(a.object()), rb(b.object()), rc(c.object());
    step();
    ui->removeSpeechBubble(&friendObject->transform(), true);
    // The second call must neither restart the running hide nor break it: both bubbles are still
    // gone after 16 frames, about 0.27 s.
    ui->removeSpeechBubble(&friendObject->transform(), true);  // twice, while popping in
    step(12);
    EXPECT_TRUE(ra);
    step(4);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);
    EXPECT_TRUE(rc);

    // The slow hide takes far longer: still there after 50 frames, about 0.83 s, and gone by 65.
    ui->removeSpeechBubble(&other.transform(), false);
    step(50);
    EXPECT_TRUE(rc);
    step(15);
    EXPECT_FALSE(rc);
    EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace zel::game
