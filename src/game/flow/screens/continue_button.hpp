#pragma once
// The overlay's continue and skip buttons and what a press on them does.

#include "engine/scene/component.hpp"

namespace zel {
class Button;
}

namespace zel::game {

enum class ContinueButtonType : int { Continue = 0, Skip = 1 };

/// The button widget itself.
class ContinueButton : public Script {
public:
    static void describe(TypeBuilder<ContinueButton>& type);
};

/// What a press does; placed on level templates.
class ContinueButtonBehavior : public Script {
public:
    static void describe(TypeBuilder<ContinueButtonBehavior>& type);

    virtual void handleButtonShown(Button& button);
    virtual void handleButtonClicked(Button& button, ContinueButtonType type);
    virtual void handleButtonClicked(Button& button);
};

}  // namespace zel::game
