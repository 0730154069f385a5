/*
 * Keeps six sliders, their texts and the live HapticsConstants in step. Stepping to another tuning
 * loads it from the store into the constants, and from there into the sliders; each update then
 * runs the other way and copies the sliders into the constants. Edits therefore act on drag pulses
 * at once but reach the store only on a save. kRows and hapticTuningValues are walked together by
 * position, which ties each slider to its value.
 */
#include "game/services/haptics/haptic_tuning_ui.hpp"

#include "engine/canvas/text.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/services/haptics/tuning_slider.hpp"
#include "game/services/haptics/vibration_manager.hpp"

#include <fmt/format.h>

namespace zel::game {
namespace {

constexpr float kProgressDeltaShown = 10;  ///< The delta is tiny, so its slider works in tenths.

void setSlider(const Ref<TuningSlider>& slider, float value) {
    if (slider) slider->setValue(value);
}

// A missing slider leaves the value as it is, so a panel may carry only some of the six. The scale
// must be the one that load multiplied by.
void readSlider(const Ref<TuningSlider>& slider, float& into, float scale = 1) {
    if (slider) into = slider->value() / scale;
}

void show(const Ref<Text>& text, const char* label, float value) {
    if (text) text->setText(fmt::format("{}{:.3f}", label, value));
}

/// The panel's slider, text and label of each tuning value, in the order of `hapticTuningValues`.
struct Row {
    Ref<TuningSlider> HapticSensitivityDebugUI::*slider;
    Ref<Text> HapticSensitivityDebugUI::*text;
    const char* label;
    float shown;  ///< What the slider shows of one unit.
};
using H = HapticSensitivityDebugUI;
// A progress delta of 0.016 puts its slider at 0.16 and is read back as 0.016; the text shows the
// unscaled 0.016.
const Row kRows[] = {
    {&H::intensitySlider, &H::intensityText, "Intensity: ", 1},
    {&H::sharpnessSlider, &H::sharpnessText, "Sharpness: ", 1},
    {&H::intensityRangeSlider, &H::intensityRangeText, "Intensity Range: ", 1},
    {&H::sharpnessRangeSlider, &H::sharpnessRangeText, "Sharpness Range: ", 1},
    {&H::progressChangeDeltaSlider, &H::progressChangeDeltaText, "Progress delta: ", kProgressDeltaShown},
    {&H::maxProgressBacklogSlider, &H::maxProgressBacklogText, "Progress backlog: ", 1},
};
// Checks the count only: a row out of order still compiles and would write its slider into another
// row's value.
static_assert(std::size(kRows) == std::tuple_size_v<std::decay_t<decltype(hapticTuningValues())>>);

}  // namespace

void HapticSensitivityDebugUI::describe(TypeBuilder<HapticSensitivityDebugUI>& type) {
    using H = HapticSensitivityDebugUI;
    type.field("intensitySlider", &H::intensitySlider)
        .field("sharpnessSlider", &H::sharpnessSlider)
        .field("intensityRangeSlider", &H::intensityRangeSlider)
        .field("sharpnessRangeSlider", &H::sharpnessRangeSlider)
        .field("progressChangeDeltaSlider", &H::progressChangeDeltaSlider)
        .field("maxProgressBacklogSlider", &H::maxProgressBacklogSlider)
        .field("intensityText", &H::intensityText)
        .field("sharpnessText", &H::sharpnessText)
        .field("intensityRangeText", &H::intensityRangeText)
        .field("sharpnessRangeText", &H::sharpnessRangeText)
        .field("progressChangeDeltaText", &H::progressChangeDeltaText)
        .field("maxProgressBacklogText", &H::maxProgressBacklogText)
        .field("registrationIndexText", &H::registrationIndexText)
        .operation("handleNextClick", &H::handleNextClick)
        .operation("handlePrevClick", &H::handlePrevClick)
        .operation("handleSaveClick", &H::handleSaveClick);
}

void HapticSensitivityDebugUI::onFirstFrame() {
    HapticStorage& storage = HapticStorage::getInstance();
    currentIndex = FeatureFlags::Instance ? FeatureFlags::Instance->hapticsDefinitionIndex : -1;
    // A negative index, or no flags holder, starts at tuning 0; setIndex also loads it into the
    // constants.
    if (currentIndex < 0) {
        currentIndex = 0;
        storage.setIndex(0);
    } else if (!storage.hasLoadedValues()) {
        // Nothing has loaded a tuning since launch; the sliders would show zeros and a save would keep them.
        storage.loadHapticValues();
    }
    load();
    UIManager::onFirstFrame();
}

void HapticSensitivityDebugUI::onUpdate() {
    HapticStorage& storage = HapticStorage::getInstance();
    // The storage's index is the one that counts, and currentIndex follows it here. load has to
    // move the sliders before the loop below, or their old positions would overwrite the values
    // just loaded.
    if (storage.getIndex() != currentIndex) {
        currentIndex = storage.getIndex();
        storage.loadHapticValues();
        load();
    }
    // A slider clamps to its ends and the clamped value goes into the constant. With ends 0 and 1,
    // a stored 1.3 becomes 1 here, and the progress delta can reach 0.1 at most.
    for (size_t i = 0; i < std::size(kRows); ++i)
        readSlider(this->*kRows[i].slider, *hapticTuningValues()[i].constant, kRows[i].shown);
    updateText();
}

void HapticSensitivityDebugUI::load() {
    for (size_t i = 0; i < std::size(kRows); ++i)
        setSlider(this->*kRows[i].slider, *hapticTuningValues()[i].constant * kRows[i].shown);
    updateText();
}

// Prints the constants rather than the slider positions, so the text shows the values in use.
void HapticSensitivityDebugUI::updateText() {
    for (size_t i = 0; i < std::size(kRows); ++i)
        show(this->*kRows[i].text, kRows[i].label, *hapticTuningValues()[i].constant);
    if (registrationIndexText)
        registrationIndexText->setText("Registration Index: " +
                                       std::to_string(HapticStorage::getInstance().getIndex()));
}

void HapticSensitivityDebugUI::handleNextClick() { stepIndex(1); }
void HapticSensitivityDebugUI::handlePrevClick() { stepIndex(-1); }

void HapticSensitivityDebugUI::stepIndex(int by) {
    HapticStorage& storage = HapticStorage::getInstance();
    // Replaces the constants from the store, so unsaved slider edits are lost. A number with
    // nothing saved reads as six zeros, which brings the drag pulses down to intensity 0.
    storage.setIndex(storage.getIndex() + by);
    load();
}

void HapticSensitivityDebugUI::handleSaveClick() { HapticStorage::getInstance().saveHapticValues(); }

}  // namespace zel::game
