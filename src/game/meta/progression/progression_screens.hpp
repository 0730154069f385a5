#pragma once
// The screens of the unlock progressions: the full screen between two regular
// levels where a reward fills up step by step (and a rewarded ad can boost it),
// and the row of circles on the level-complete screen that fills toward an item.

#include "engine/canvas/canvas_classes.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"
#include "game/flow/screens/ui_manager.hpp"

#include <string>

namespace zel {
class StringBinding;
}  // namespace zel

namespace zel::game {

class SpecialAdProgressionItemModel;
class UnlockableItemModel;

/// Fills a reward's picture from `from` to `to` over 1.5 s; a full one then pops (swells and blinks) for 0.5 s.
Routine fillRewardPicture(Ref<Image> image, Ref<Image> outline, float from, float to);

/// A localized progress sentence with every "{Percent}" replaced by the whole percentage.
std::string withPercent(std::string text, int percent);
/// A caption whose localized sentence holds "{Percent}", kept once the lookup has answered.
struct PercentCaption {
    std::string localized;
    /// Puts `percent` into `text`: at once when the sentence is known, else the binding looks it up again and
    /// answers with it later.
    void show(const Ref<StringBinding>& binding, const Ref<Text>& text, int percent) const;
    /// The lookup's answer: kept, and shown with `percent`.
    void answer(std::string sentence, const Ref<Text>& text, int percent);
};

/// Starts a screen's caption at 0 %, empty until the sentence is known; the binding's answers come back through the
/// screen's `onUpdateUnlockedText`.
template <class Screen>
void startPercentCaption(Screen& screen) {
    if (screen.unlockedText) screen.unlockedText->setText("");
    screen.percentage = 0;
    if (screen.unlockedLocalizedString)
        screen.unlockedLocalizedString->textResolved.addListener(
            screen, [&screen](const std::string& s) { screen.onUpdateUnlockedText(s); });
    screen.updateUnlockedText(0);
}

class SpecialLevelAdProgressionUI : public UIManager {
public:
    static void describe(TypeBuilder<SpecialLevelAdProgressionUI>& type);

    Ref<SpecialAdProgressionItemModel> specialAdProgressionItemModel;  ///< Set right after creation.
    Ref<Image> rewardImage;                                            ///< Filled radially.
    Ref<Image> rewardImageOutline;
    Ref<StringBinding> unlockedLocalizedString;  ///< Its text holds "{Percent}".
    Ref<Text> unlockedText;
    Ref<Button> boostPercentageButton;
    Ref<Button> boostPercentage40Button;
    Ref<Button> noThanksButton;
    bool advanced = false;  ///< The screen has left, or started leaving: every way out acts once.
    bool avoidShowingPercentageBoost = false;
    float startTimestamp = 0;
    bool showAdOnStart = true;  ///< The ad choice passed on when the screen moves on.
    Ref<StringBinding> title;
    int percentage = 0;

    void updateUnlockedText(int percentage);
    void onUpdateUnlockedText(std::string localized);
    void updateButtons(float percentage);
    void handleBoostPercentageButtonClick();
    void handleNoThanksButtonClick();
    void handlePercentageBoostGranted();
    void handleBoostPercentageClosed();
    Routine doNoThanksWithDelay(float delay);

    /// The whole percentage of the window done once the player's index (with boosts) is counted, rounded up.
    static int wholePercentage(const SpecialAdProgressionItemModel& model);

protected:
    void onFirstFrame() override;

private:
    Routine doFill(float from, float to);
    Routine doShowNoThanks();
    void unlock();
    Ref<Button> boostButton;  ///< The one of the two boost buttons in use.
    PercentCaption caption;
};

/// One circle of a progression row.
class ProgressionCircle : public Script {
public:
    static void describe(TypeBuilder<ProgressionCircle>& type);
    Ref<Image> orangeImage;
    Ref<Image> greenImage;
    Ref<Image> chestImage;  ///< Optional.

    bool isGreen() const;
    void makeGreen(bool animate);
    void showChest();

protected:
    void onCreate() override;

private:
    Routine doGrow();
};

/// A row of circles, one per step.
class ProgressionPanel : public Script {
public:
    static void describe(TypeBuilder<ProgressionPanel>& type);
    Ref<ProgressionCircle> progressionCircleTemplate;
    Ref<Object> circleContainer;
    Ref<Text> unlockedText;
    Ref<Object> greenLine;
    bool vibrateOnGreenCircle = false;
    Ref<StringBinding> unlockedLocalizedString;  ///< Optional.

    ProgressionCircle* addCircle();
    void addCircles(int count);
    void makeNextCircleGreen();
    void setTitle(const LocalizedString* reference, const std::string& fallback);
    void hideGreenLine();
};

/// The level-complete screen's panel of an unlockable item.
class UnlockableItemPanel : public Script {
public:
    static void describe(TypeBuilder<UnlockableItemPanel>& type);
    Ref<UnlockableItemModel> unlockable;
    Ref<ProgressionPanel> progressionPanel;
    Ref<Image> unlockedItemPanel;
    Ref<Image> rewardImage;
    Ref<Image> rewardImageOutline;
    Ref<Image> radialImage;
    Ref<Object> rewardScene;

protected:
    void onFirstFrame() override;

private:
    Routine doFill(float from, float to);
};

}  // namespace zel::game
