#pragma once
// The QA overlay for ad pacing: once a second it writes the manager's cooldown
// and level gate and whether the network has a rewarded video and an
// interstitial ready, and finds the newest ad lock; every frame its bar shrinks
// as that lock runs out, so a tester sees when the next interstitial may come.

#include "game/flow/screens/ui_manager.hpp"

namespace zel {
class Text;
class RectTransform;
}  // namespace zel

namespace zel::game {

class AdLock;

class AdManagerDebugUI : public UIManager {
public:
    static void describe(TypeBuilder<AdManagerDebugUI>& type);

    Ref<RectTransform> fg;  ///< The bar; its object shows or hides.
    float barWidth = 0;     ///< Canvas units: the bar's width on the first frame.
    Ref<Text> text;         ///< The status line.
    Ref<AdLock> adLock;     ///< The lock the bar follows, chosen every second; none when there is none.

    /// One pass of the monitor: picks the newest lock, shows or hides the bar, writes the status line.
    void refresh();

protected:
    void onFirstFrame() override;

private:
    void onUpdate() override;
    Routine doMonitor();
};

}  // namespace zel::game
