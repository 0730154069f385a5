/*
 * Opens the haptic tuning overlay on a generated scene and checks that sliders, texts, live
 * constants and stored preferences agree. Values travel both ways: choosing a tuning loads it into
 * HapticsConstants and the sliders, while a moved slider is copied back into the constants on a
 * later step. Saving then writes the constants under keys that end in the tuning's index. Tests
 * therefore step the world between a change and the check of what follows from it.
 */
#include "game/services/haptics/haptic_tuning_ui.hpp"

#include "../../flow/screens/screen_fixture.hpp"
#include "engine/canvas/image.hpp"
#include "engine/canvas/text.hpp"
#include "engine/input/input_system.hpp"
#include "engine/preferences/preferences.hpp"
#include "game/services/haptics/tuning_slider.hpp"
#include "game/services/haptics/vibration_manager.hpp"

namespace zel::game {
namespace {

// Each name serves as the child object's name and as the stem of two fields of the overlay, so it
// must match the component's field names exactly.
const char* kRows[] = {"intensity",      "sharpness",           "intensityRange",
                       "sharpnessRange", "progressChangeDelta", "maxProgressBacklog"};

class HapticTuning : public ScreenTest {
protected:
    // Queued presses and moves reach the slider through this system.
    HapticTuning() { world.addSystem(std::make_unique<InputSystem>()); }

    /// The overlay with one slider and text per value, each slider 1000 units wide at the bottom of the screen.
    HapticSensitivityDebugUI& overlay(int flagIndex) {
        // Set before the spawn, since the overlay looks at the flag when it opens.
        idleFlags().hapticsDefinitionIndex = flagIndex;
        std::string fields, rows;
        // For "intensity" this gives the fields intensitySlider and intensityText, which point at
        // the components on the child /intensity.
        for (const char* r : kRows) {
            fields += std::string("      ") + r + "Slider: \"/" + r + ":TuningSlider\"\n";
            fields += std::string("      ") + r + "Text: \"/" + r + ":Text\"\n";
            rows += std::string("  - {name: ") + r + ", components: [Text, TuningSlider]}\n";
        }
        Object& o = spawn("name: Tuning\ncomponents:\n  - RectTransform\n  - Canvas\n  - HapticSensitivityDebugUI:\n" +
                          fields + "      registrationIndexText: \"/Index:Text\"\nchildren:\n" + rows +
                          "  - {name: Index, components: [Text]}\n");
        step();
        return *o.getComponent<HapticSensitivityDebugUI>();
    }
    static std::string text(HapticSensitivityDebugUI& ui, const char* row) {
        return ui.object().find(row)->getComponent<Text>()->text();
    }
    static TuningSlider& slider(HapticSensitivityDebugUI& ui, const char* row) {
        return *ui.object().find(row)->getComponent<TuningSlider>();
    }
    // Steps after each event, so a press has been handled before the move that follows it.
    void send(InputEvent::Kind kind, Vec2 at) {
        InputEvent e;
        e.kind = kind;
        e.position = at;
        Input::queue(e);
        step();
    }
};

TEST_F(HapticTuning, ASliderFollowsTheFingerBetweenItsEnds) {
    Object& o = spawn(R"(
name: Canvas
components: [RectTransform, Canvas]
children:
  - name: Slider
    components:
      - {RectTransform: {sizeDelta: [1000, 80], anchoredPosition: [0, -800]}}
      - Image
      - {TuningSlider: {minValue: 2, maxValue: 4, value: 3, fill: "/Slider/Fill:Image", handle: "/Slider/Handle:RectTransform"}}
    children:
      - {name: Fill, components: [RectTransform, {Image: {type: Filled, raycastTarget: false}}]}
      - {name: Handle, components: [RectTransform]}
)");
    TuningSlider& s = *o.find("Slider")->getComponent<TuningSlider>();
    Image& fill = *o.find("Slider/Fill")->getComponent<Image>();
    step();
    // (3 - 2) / (4 - 2), the place of the value between its ends.
    EXPECT_FLOAT_EQ(fill.fillAmount, 0.5f);     // as authored
    send(InputEvent::Kind::Press, {240, 160});  // a fifth of the way across
    // The slider runs from x = 40 to 1040, so 240 is (240 - 40) / 1000 = 0.2 of the way, and 2 +
    // 0.2 * 2 = 2.4.
    EXPECT_NEAR(s.value(), 2.4f, 1e-4f);
    EXPECT_NEAR(fill.fillAmount, 0.2f, 1e-4f);
    send(InputEvent::Kind::Move, {700, 160});
    send(InputEvent::Kind::Move, {1070, 170});  // past the end, and off the slider: still dragging it
    // x = 1070 would be 1.03 of the way; the fraction is held at 1, which gives the maximum.
    EXPECT_FLOAT_EQ(s.value(), 4);
    EXPECT_FLOAT_EQ(static_cast<RectTransform&>(o.find("Slider/Handle")->transform()).anchorMin().x, 1);
    send(InputEvent::Kind::Release, {1070, 170});
    s.setValue(-7);
    // Values set from code are held to the range as well, so -7 becomes the minimum 2.
    EXPECT_FLOAT_EQ(s.value(), 2);
}

TEST_F(HapticTuning, OpensOnTheSelectedTuningAndWritesTheSlidersIntoIt) {
    // A flag of -1 stands for no choice, and the overlay then opens on tuning 0.
    HapticSensitivityDebugUI& ui = overlay(-1);
    EXPECT_EQ(HapticStorage::getInstance().getIndex(), 0);
    EXPECT_FLOAT_EQ(slider(ui, "intensity").value(), 0.212f);
    EXPECT_FLOAT_EQ(slider(ui, "progressChangeDelta").value(), 0.06f);  // shown ten times larger
    EXPECT_EQ(text(ui, "intensity"), "Intensity: 0.212");
    // The text shows the real value, 0.006, while its slider stands at 0.06.
    EXPECT_EQ(text(ui, "progressChangeDelta"), "Progress delta: 0.006");
    EXPECT_EQ(text(ui, "maxProgressBacklog"), "Progress backlog: 0.087");
    EXPECT_EQ(text(ui, "Index"), "Registration Index: 0");

    slider(ui, "sharpnessRange").setValue(0.5f);
    slider(ui, "progressChangeDelta").setValue(0.3f);
    // setValue moves the slider; this step carries the values into the constants, dividing the
    // progress delta by ten again (0.3 becomes 0.03).
    step();
    EXPECT_FLOAT_EQ(HapticsConstants::hapticSharpnessRangeScale, 0.5f);
    EXPECT_FLOAT_EQ(HapticsConstants::hapticProgressChangeDelta, 0.03f);
    EXPECT_EQ(text(ui, "sharpnessRange"), "Sharpness Range: 0.500");
    ui.handleSaveClick();
    // The key is "Haptic", the name of the value and the index, here 0, run together.
    EXPECT_FLOAT_EQ(Preferences::getFloat("HaptichapticSharpnessRangeScale0"), 0.5f);
}

TEST_F(HapticTuning, AFreshLaunchDoesNotSaveZerosOverTheSelectedTuning) {
    // The flag already equals the index to open, so an overlay that loads on a change of index
    // alone would skip loading. Its sliders would then write zeros into the constants, and saving
    // would store them.
    HapticSensitivityDebugUI& ui = overlay(0);  // the flag was kept from an earlier run; nothing loaded since
    step();
    ui.handleSaveClick();
    EXPECT_FLOAT_EQ(Preferences::getFloat("HaptichapticIntensityScale0"), 0.212f);
    EXPECT_EQ(text(ui, "sharpness"), "Sharpness: 0.215");
}

TEST_F(HapticTuning, StepsPastTheBuiltInTuningsAndFollowsAChoiceMadeElsewhere) {
    HapticSensitivityDebugUI& ui = overlay(-1);
    HapticStorage::getInstance().setIndex(7);  // the QA panel's switch
    step();
    // The overlay did not make this switch itself; it notices the new index on the step and
    // refills its sliders.
    EXPECT_EQ(ui.getCurrentIndex(), 7);
    EXPECT_FLOAT_EQ(slider(ui, "intensity").value(), 0.333f);
    ui.handleNextClick();
    step();
    EXPECT_EQ(text(ui, "Index"), "Registration Index: 8");
    // Index 8 lies past the last built-in tuning, 7, and starts out with zeros instead of being
    // refused.
    EXPECT_EQ(text(ui, "intensity"), "Intensity: 0.000");
    // Two clicks without a step between them both count: 8, 7, 6.
    ui.handlePrevClick();
    ui.handlePrevClick();
    step();
    EXPECT_EQ(text(ui, "Index"), "Registration Index: 6");
    EXPECT_FLOAT_EQ(HapticsConstants::hapticIntensityScale, 0.4f);
    EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace zel::game
