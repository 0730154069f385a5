#pragma once
// Coins multiplied by a rewarded ad after a level: the bar on the complete
// screen, whose arrow sweeps over seven zones, and the dial at the end of a
// bonus level, whose needle swings over four. The player stops the arrow, watches
// the ad, and the zone's multiple of the base amount flies into the counter.
// Beside them, a wheel screen that spins once and a plain rotator.

#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"
#include "engine/tween/tween.hpp"
#include "game/flow/screens/ui_manager.hpp"
#include "game/variants/generation/generator.hpp"

#include <vector>

namespace zel {
class Button;
class Text;
class RectTransform;
}  // namespace zel

namespace zel::game {

class BlendShapeCompleteUI;
class CurrencyAnimation;
class CurrencyPanel;
class CustomValueProgressProvider;
class PlaySoundModel;
class WorldTransitionEffect;

/// The bar under the level-complete screen; the screen turns it on in place of its continue button.
class CurrencyMultiplier : public Generator {
public:
    static void describe(TypeBuilder<CurrencyMultiplier>& type);

    Ref<RectTransform> arrow;  ///< Its anchored x picks the zone.
    Ref<CurrencyAnimation> currencyAnimation;
    Ref<BlendShapeCompleteUI> ui;  ///< The enclosing screen, found on creation.
    Ref<Button> claimButton;
    Ref<Button> noThanksButton;
    Ref<Text> claimButtonText;      ///< The first active text below the claim button, found on creation.
    std::string claimWord = "Get";  ///< The word over the amount on the claim button, in the player's language.
    bool inputEnabled = true;
    std::vector<Ref<Text>> multiplierTexts;  ///< One label per zone, 0 to 6.
    int currentMulitplierIndex = 0;          ///< The zone under the arrow.
    float offset4x = 55;                     ///< Zone bounds, in canvas units from the bar's centre.
    float offset3x = 125;
    float offset2x = 180;
    Tween arrowTween;
    bool advanced = false;  ///< The reward was paid.
    int defaultCurrencyAmountForLevelCompletion = 50;
    Ref<CustomValueProgressProvider> progressProvider;  ///< Optional: drains to 0 as the reward is paid.
    Ref<RectTransform> title;                           ///< Optional: moved up 50 units on creation.
    std::vector<Ref<RectTransform>> objectsToMoveUp;    ///< Each moved up 100 units on creation.
    Ref<PlaySoundModel> clinkSound;                     ///< Optional: played at every zone change.
    int addedCurrency = 0;                              ///< The coins the ad paid; they are the coins that fly.

    void handleClaimMultiplierClick();
    void handleNoThanksClick();
    /// 5, 4, 3 or 2 by zone; 1 outside the seven zones.
    int getCurrentMultiplier() const;
    static int zoneOf(float x, float offset4x, float offset3x, float offset2x);
    void updateTexts();
    /// The claim button's word in the chosen language, from the screen's string binding.
    void setClaimWord(const std::string& word);
    void advance(int added, float duration);
    void handleRewardGranted();
    void handleRewardClosed();
    Routine clickPlayButtonAfterDelay(float delay);

    /// The editor's preview: a hundred coins from the no-thanks button to the counter.
    void generate() override;
    void clearGenerated() override {}

private:
    void onCreate() override;
    void onUpdate() override;
    void restartTimer(float delay);
    RoutineHandle pendingAdvance;
};

/// The dial at the end of a bonus level; it stands in for that level's complete screen.
class RoundCurrencyMultiplier : public Generator {
public:
    static void describe(TypeBuilder<RoundCurrencyMultiplier>& type);

    Ref<Button> claimButton;
    Ref<Button> noThanksButton;
    Ref<CurrencyAnimation> currencyAnimation;
    Ref<CurrencyPanel> currencyPanel;
    Ref<RectTransform> arrow;                 ///< The needle, turned about the screen normal.
    std::vector<Ref<Text>> claimButtonTexts;  ///< Every active text below the claim button, found on the first frame.
    bool inputEnabled = true;
    Tween arrowTween;
    bool advanced = false;
    std::vector<float> rotationPoints;  ///< Ascending zone bounds in degrees; the last is also the swing.
    Ref<PlaySoundModel> clinkSound;
    int lastIndex = -1;  ///< The zone last shown.
    int defaultCurrencyAmountForLevelCompletion = 75;
    bool levelIndexIncremented = false;
    Ref<WorldTransitionEffect> transitionOutSceneObject;  ///< Optional: shown while the dial leads on.
    int addedCurrency = 0;                                ///< The coins the ad paid; they are the coins that fly.

    void handleClaimMultiplierClick();
    void handleNoThanksClick();
    Vec3 getRotationForProgress(float progress) const;
    int getIndex() const;
    /// The zone of a deviation from upright of `degrees`, 0 to 180.
    static int indexForDeviation(float degrees, const std::vector<float>& points);
    static float getMultiplierForIndex(int index);
    void updateTexts();
    void playClinkSound();
    void advance(int added, float duration);
    void handleRewardGranted();
    void handleRewardClosed();
    Routine doClickPlayButtonAfterDelay(float delay);

    void generate() override;
    void clearGenerated() override {}

private:
    void onFirstFrame() override;
    void onUpdate() override;
    /// Starts the wait before leading on in place of any pending one; once a final wait runs, nothing replaces it.
    void restartTimer(float delay, bool final);
    RoutineHandle pendingAdvance;
    bool leaving = false;        ///< A wait that will lead on for sure is running.
    bool effectShown = false;    ///< The world effect came up once.
    bool levelAdvanced = false;  ///< The level flow was asked to go on.
};

/// A screen that spins its wheel once and goes on to the next level.
class FortuneWheelUI : public UIManager {
public:
    static void describe(TypeBuilder<FortuneWheelUI>& type);
    Ref<Transform> wheelCircle;

    void handleAdvanceLevelClick() override;

protected:
    void onFirstFrame() override;

private:
    Routine doSpin();
};

/// Turns its object continuously while `isRotating`.
class WheelController : public Script {
public:
    static void describe(TypeBuilder<WheelController>& type);
    Vec3 rotateDirection;
    float rotateSpeed = 0;  ///< Degrees a second per unit of direction.
    bool isRotating = false;

private:
    void onUpdate() override;
};

}  // namespace zel::game
