#pragma once
// The level-complete screen.

#include "game/flow/screens/ui_manager.hpp"

namespace zel::game {

class UIComplete : public UIManager {
public:
    static void describe(TypeBuilder<UIComplete>& type);
    bool showAdOnStart = true;

protected:
    void onFirstFrame() override;
};

class BlendShapeCompleteUI : public UIComplete {
public:
    static void describe(TypeBuilder<BlendShapeCompleteUI>& type);
    void handleAdvanceLevelClick() override;
    void handleRestartGameAfterSuccessClick() override;
    using UIManager::hideAndDestroy;
    void hideAndDestroy() override;
};

}  // namespace zel::game
