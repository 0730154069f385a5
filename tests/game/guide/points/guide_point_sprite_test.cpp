#include "game/guide/points/guide_point_sprite.hpp"
#include "engine/canvas/image.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/services/haptics/vibration_manager.hpp"
#include "guide_points.hpp"
#include "platform/local/local_services.hpp"
#include "platform/platform.hpp"

namespace zel::game {
namespace {

using testing::FixedProgressBehavior;

/// A guide point with a fixed progress, and its circle on a canvas; the ramp runs from black (0) to white (1).
class Circle : public testing::GuidePoints {
protected:
    Circle() {
        Types::get<FeatureFlags>();
        flags = spawn("name: Flags\ncomponents: [FeatureFlags]").getComponent<FeatureFlags>();
        FeatureFlags::Instance = flags;
        root = &build(", FixedProgressBehavior");
        progress = root->find("Plane/Point")->getComponent<FixedProgressBehavior>();
        Object& canvas = spawn(R"(
name: Overlay
components: [RectTransform, Canvas]
children:
  - name: Circle
    components:
      - RectTransform
      - Image
      - GuidePointSprite:
          progressGradient: {colorKeys: [{color: [0, 0, 0, 1], time: 0}, {color: [1, 1, 1, 1], time: 1}]}
)");
        circle = canvas.find("Circle")->getComponent<GuidePointSprite>();
        circle->guidePoint = &point(*root);
        circle->followedTransform = &root->find("Plane/Point/Handle")->transform();
        image = canvas.find("Circle")->getComponent<Image>();
    }
    size_t played(HapticKind kind) const {
        size_t n = 0;
        for (auto& p : platform::Platform::current().localHaptics().played()) n += p.kind == kind;
        return n;
    }
    /// Progress as the next evaluation sees it, then a release so that the circle looks again.
    void evaluateAt(float p) {
        progress->value = p;
        press(kCenter);
        release(kCenter);
        step();
    }

    FeatureFlags* flags = nullptr;
    Object* root = nullptr;
    FixedProgressBehavior* progress = nullptr;
    GuidePointSprite* circle = nullptr;
    Image* image = nullptr;
};

TEST_F(Circle, ShowsOnceThePointIsUsableAndHidesWithItsPlane) {
    EXPECT_FALSE(image->enabled());
    step(3);
    EXPECT_TRUE(image->enabled());
    EXPECT_TRUE(circle->fadedIn);
    step(20);
    EXPECT_FLOAT_EQ(image->color.a, 1);
    point(*root).touchPlane->setEnabled(false);
    step();
    EXPECT_FALSE(image->enabled());
    point(*root).touchPlane->setEnabled(true);
    step();
    EXPECT_TRUE(image->enabled());
    EXPECT_FLOAT_EQ(image->color.a, 1);  // no second fade-in
}

TEST_F(Circle, TakesTheColourAndSizeOfProgressWhenSomethingChanges) {
    step(3);
    evaluateAt(0.5f);
    float t = std::sin(0.5f * 3.14159265f / 2);
    EXPECT_NEAR(image->color.r, t, 1e-4f);
    EXPECT_FLOAT_EQ(circle->transform().localScale().x, 1);
    progress->value = 0.2f;
    step(5);  // idle frames evaluate nothing
    EXPECT_NEAR(image->color.r, t, 1e-4f);
    evaluateAt(0.2f);
    EXPECT_NEAR(circle->transform().localScale().x, 0.93f, 1e-5f);
}

TEST_F(Circle, AutocompletesAReleasedPointBelowTheThreshold) {
    step(3);
    progress->value = 0.1f;
    press(kCenter);
    step(2);
    EXPECT_FALSE(point(*root).autocompleted);  // held
    release(kCenter);
    step(2);
    EXPECT_TRUE(point(*root).autocompleted);
    EXPECT_EQ(progress->autocompletions, 1);
    EXPECT_FALSE(circle->enabled());
    step(40);
    EXPECT_NEAR(image->color.a, 0, 1e-5f);
    EXPECT_NEAR(circle->transform().localScale().x, 0.65f + 0.1f * 4 * 0.35f, 1e-5f);
}

TEST_F(Circle, WithoutAutocompleteOrHintsThePointIsNeverCompleted) {
    step(3);
    point(*root).allowAutocomplete = false;
    evaluateAt(0.1f);
    EXPECT_FALSE(point(*root).autocompleted);
    EXPECT_LT(circle->transform().localScale().x, 1);
    EXPECT_NEAR(image->color.r, std::sin(0.1f * 3.14159265f / 2), 1e-4f);

    point(*root).allowAutocomplete = true;
    flags->useGreenCircleHints = false;
    evaluateAt(0.0f);
    EXPECT_FALSE(point(*root).autocompleted);
}

TEST_F(Circle, BrushingTicksOnEveryEntryBelowTheThreshold) {
    flags->guidePointBrushing = true;
    point(*root).allowAutocomplete = false;
    step(3);
    for (float p : {0.5f, 0.1f, 0.05f, 0.3f, 0.1f}) evaluateAt(p);
    EXPECT_EQ(played(HapticKind::Selection), 2u);
}

/// Two limbs' circles side by side on one overlay, each with a progress the test sets.
class TwoCircles : public testing::GuidePoints {
protected:
    TwoCircles() {
        Types::get<FeatureFlags>();
        FeatureFlags::Instance = spawn("name: Flags\ncomponents: [FeatureFlags]").getComponent<FeatureFlags>();
        root = &level(R"(
  - name: Plane
    components: [TouchPlane]
    children:
      - name: Near
        components: [{GuidePoint: {controlPoint: /Plane/Near/Handle, allowAutocomplete: false}}, FixedProgressBehavior]
        children: [{name: Handle, position: [1, 1, 0]}]
      - name: Far
        components: [{GuidePoint: {controlPoint: /Plane/Far/Handle, allowAutocomplete: false}}, FixedProgressBehavior]
        children: [{name: Handle, position: [-1, 1, 0]}]
)");
        Object& canvas = spawn(R"(
name: Overlay
components: [RectTransform, Canvas]
children:
  - {name: Near, components: [RectTransform, Image, GuidePointSprite]}
  - {name: Far, components: [RectTransform, Image, GuidePointSprite]}
)");
        for (const char* name : {"Near", "Far"}) {
            auto* c = canvas.find(name)->getComponent<GuidePointSprite>();
            c->guidePoint = root->find(std::string("Plane/") + name)->getComponent<GuidePoint>();
            c->followedTransform = &root->find(std::string("Plane/") + name + "/Handle")->transform();
        }
        near = canvas.find("Near")->getComponent<GuidePointSprite>();
        far = canvas.find("Far")->getComponent<GuidePointSprite>();
        step(3);
    }
    ~TwoCircles() override { FeatureFlags::Instance = nullptr; }
    /// Both points are let go with these progresses, and their circles look at them.
    void evaluate(float nearProgress, float farProgress) {
        root->find("Plane/Near")->getComponent<FixedProgressBehavior>()->value = nearProgress;
        root->find("Plane/Far")->getComponent<FixedProgressBehavior>()->value = farProgress;
        press(kCenter);
        release(kCenter);
        step();
    }
    /// How much a circle's size swings over half a second.
    float swing(GuidePointSprite& c) {
        float low = 10, high = 0;
        for (int i = 0; i < 30; ++i) {
            step();
            low = std::min(low, c.transform().localScale().x);
            high = std::max(high, c.transform().localScale().x);
        }
        return high - low;
    }

    Object* root = nullptr;
    GuidePointSprite* near = nullptr;
    GuidePointSprite* far = nullptr;
};

TEST_F(TwoCircles, WhenOneLimbIsCloseTheOneThatIsOffPulses) {
    struct Case {
        float near, far;
        bool farPulses;
    };
    const Case cases[] = {
        {0.3f, 0.9f, true},   // one close, the other far behind: that one is the limb to move
        {0.3f, 0.4f, false},  // both about as close: nothing singles either out
        {0.8f, 1.0f, false},  // neither close: the pose is not near yet
    };
    for (const Case& c : cases) {
        evaluate(c.near, c.far);
        EXPECT_EQ(far->isTheLimbOff(), c.farPulses) << c.near << " " << c.far;
        EXPECT_FALSE(near->isTheLimbOff()) << c.near << " " << c.far;
        if (c.farPulses)
            EXPECT_GT(swing(*far), 0.15f);
        else
            EXPECT_LT(swing(*far), 1e-5f);
        EXPECT_LT(swing(*near), 1e-5f);
    }
    // A finger on the circles: the hint waits, and the circle keeps the size its progress gives it.
    evaluate(0.3f, 0.9f);
    press(kCenter);
    EXPECT_FALSE(far->isTheLimbOff());
    EXPECT_LT(swing(*far), 1e-5f);
    EXPECT_FLOAT_EQ(far->transform().localScale().x, 1);
    EXPECT_EQ(errors(), 0);
}

// Two circles shown and neither taken yet: the first one pulses to show where to start, until the
// player takes either; then it keeps the size its guide point gives it.
TEST_F(TwoCircles, TheFirstCirclePulsesUntilEitherIsTaken) {
    EXPECT_TRUE(near->isTheFirstToDrag());
    EXPECT_FALSE(far->isTheFirstToDrag());
    EXPECT_GT(swing(*near), 0.15f);
    EXPECT_LT(swing(*far), 1e-5f);
    press(kCenter);
    step();
    EXPECT_FALSE(near->isTheFirstToDrag());
    EXPECT_LT(swing(*near), 1e-5f);
    release(kCenter);
    step();
    EXPECT_FALSE(near->isTheFirstToDrag());
    EXPECT_LT(swing(*near), 1e-5f);
    EXPECT_FLOAT_EQ(near->transform().localScale().x, 1);
    EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace zel::game
