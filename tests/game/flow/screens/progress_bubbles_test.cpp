/*
 * Follows a progress bar bubble from its delay to its removal. A component on the pump waits, then
 * a bubble sprite appears over the pump and is redrawn from the measure at each step. The measure
 * is a plain field, so a test can set any progress, even one out of range.
 */
#include "game/flow/screens/progress_bubbles.hpp"

#include "game/flow/progress/progress_provider.hpp"
#include "game/scripting/speech/speech_fixture.hpp"

namespace zel::game {
namespace {

class PumpMeasure : public ProgressProvider {
public:
    static void describe(TypeBuilder<PumpMeasure>&) {}
    float value = 1;
    float getProgress() override { return value; }
};

class BarBubbles : public SpeechTest {
protected:
    BarBubbles() {
        Types::get<PumpMeasure>();
        measure = spawn("name: Measure\ncomponents: [PumpMeasure]").getComponent<PumpMeasure>();
        pump = &spawn(
            "name: Pump\ncomponents: [{ProgressBarSpeechBubble: {delayBeforeShowing: 0.5, title: Pump!, "
            "color: [1, 0, 0, 1]}}]");
        // Linked in the constructor, before any step has run, so the bubble has its measure when
        // the delay ends.
        pump->getComponent<ProgressBarSpeechBubble>()->progressProvider = measure;
    }
    PumpMeasure* measure = nullptr;
    Object* pump = nullptr;
};

TEST_F(BarBubbles, ABarBubbleShowsItsMeasureOverItsObjectAfterItsDelayAndLeavesFast) {
    // The delay of 0.5 seconds is 30 steps at 60 a second: 25 fall short of it and 35 are past it.
    step(25);
    EXPECT_TRUE(bubbles<ProgressBarSpeechBubbleSprite>().empty());
    step(10);
    ASSERT_EQ(bubbles<ProgressBarSpeechBubbleSprite>().size(), 1u);
    ProgressBarSpeechBubbleSprite& bar = *bubbles<ProgressBarSpeechBubbleSprite>()[0];
    EXPECT_EQ(bar.followedTransform.get(), &pump->transform());
    EXPECT_EQ(bar.title, "Pump!");
    EXPECT_EQ(bar.text->text(), "Pump!");
    EXPECT_FLOAT_EQ(bar.progressBarWidth, 200);
    EXPECT_EQ(bar.progressBarFill->object().getComponent<Image>()->color, Color::red());
    // The fill is 200 * (1 - progress), so 0.25 gives 150. Progress is held to 0..1 first: -1
    // fills the bar like 0, and 2 empties it like 1.
    struct Case {
        float progress, filled;
    } cases[] = {{1, 0}, {0.25f, 150}, {0, 200}, {-1, 200}, {2, 0}};
    for (const Case& c : cases) {
        measure->value = c.progress;
        step();
        EXPECT_NEAR(widthOf(*bar.progressBarFill), c.filled, 1e-3) << c.progress;
    }
    pump->getComponent<ProgressBarSpeechBubble>()->setEnabled(false);
    step(17);
    EXPECT_TRUE(bubbles<ProgressBarSpeechBubbleSprite>().empty());
}

TEST_F(BarBubbles, ABarBubbleDisabledBeforeItsDelayNeverShows) {
    step(10);
    pump->getComponent<ProgressBarSpeechBubble>()->setEnabled(false);
    // The waiting routine is let go as soon as the component is disabled, so nothing is left to
    // fire during the 60 steps below.
    EXPECT_FALSE(pump->getComponent<ProgressBarSpeechBubble>()->showRoutine);
    step(60);
    EXPECT_TRUE(bubbles<ProgressBarSpeechBubbleSprite>().empty());
    EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace zel::game
