#pragma once
// The QA overlay that edits the drag-pulse tuning live: six sliders write
// straight into the tuning in use, and three buttons step through the stored
// tunings or save the one shown.

#include "game/flow/screens/ui_manager.hpp"

namespace zel {
class Text;
}

namespace zel::game {

class TuningSlider;

class HapticSensitivityDebugUI : public UIManager {
public:
    static void describe(TypeBuilder<HapticSensitivityDebugUI>& type);

    Ref<TuningSlider> intensitySlider;
    Ref<TuningSlider> sharpnessSlider;
    Ref<TuningSlider> intensityRangeSlider;
    Ref<TuningSlider> sharpnessRangeSlider;
    Ref<TuningSlider> progressChangeDeltaSlider;  ///< Shows the progress delta times 10.
    Ref<TuningSlider> maxProgressBacklogSlider;
    Ref<Text> intensityText;
    Ref<Text> sharpnessText;
    Ref<Text> intensityRangeText;
    Ref<Text> sharpnessRangeText;
    Ref<Text> progressChangeDeltaText;
    Ref<Text> maxProgressBacklogText;
    Ref<Text> registrationIndexText;

    /// Sets the sliders from the tuning in use.
    void load();
    void updateText();
    /// Step to the next or previous stored tuning; there is no end, unknown ones read from the store.
    void handleNextClick();
    void handlePrevClick();
    void handleSaveClick();

    int getCurrentIndex() const { return currentIndex; }

protected:
    void onFirstFrame() override;

private:
    void onUpdate() override;
    void stepIndex(int by);

    int currentIndex = 0;
};

}  // namespace zel::game
