#pragma once
// A countdown on a screen's button: when the remote switch gives it seconds, a
// copy of the button's picture fills from left to right and, once full, the
// button is clicked for the player, or the offer's no-thanks button instead.

#include "engine/math/color.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"

namespace zel {
class Button;
}

namespace zel::game {

class OstrelButton : public Script {
public:
    static void describe(TypeBuilder<OstrelButton>& type);

    Ref<Button> noThanksButton;  ///< Optional: the countdown declines through it, hidden meanwhile.
    Ref<Button> button;          ///< Kept for templates; the countdown works on the button of its own object.
    float minimumDelay = 0;      ///< Seconds; the countdown is never shorter.
    float delayBeforeTimer = 0;  ///< Seconds before the countdown starts.

    void startTimer(float duration);
    Routine doStartTimer(float duration);
    Routine doClickAfterDelay(Ref<Button> target, float delay);
    static bool isOffline();

private:
    void onCreate() override;
    Color ownColor = Color::white();  ///< The image's colour before the countdown dimmed it.
    bool dimmed = false;
};

}  // namespace zel::game
