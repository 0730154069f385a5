// The experiment appliers. Each one reports its variant as a letter in an
// analytics dimension and turns on the switches that variant names; a variant
// it does not list changes nothing but is still saved and logged. Switches a
// later variant does not name keep what an earlier run stored.

#include "game/flow/switches/feature_flags.hpp"
#include "game/services/ads/ad_manager.hpp"
#include "game/services/shading/shading_manager.hpp"

namespace zel::game {
namespace {

// Null when there is no manager; each of the three callers in this file tests for that before
// using the pointer.
TavrolinAdManager* adManager() { return TavrolinAdManager::Instance.get(); }

// Without an ad manager the level is dropped, though the variant is still reported and its value
// still reaches finishApplier.
void forceInterstitialLevel(int level) {
    if (auto* ads = adManager()) ads->forceInterstitialLevel(level);
}

void forceInterstitialAdCooldown(int cooldown) {
    if (auto* ads = adManager()) ads->forceInterstitialAdCooldown(cooldown);
}

/// The current level takes the look the variant just chose.
void resetShading() {
    if (ShadingManager::Instance) ShadingManager::Instance->reset();
}

}  // namespace

// In each case the comma operator runs the report first and the assignments after it, as one
// statement before the break. A value outside 0 to 7, such as -1, matches no case and goes
// straight to finishApplier.
void FeatureFlags::setCareCenterAbTestValue(int value) {
    switch (value) {
    case 0: reportVariant(1, 'A'); break;
    case 1: reportVariant(1, 'B'), careCenter = true; break;
    case 2: reportVariant(1, 'C'), careCenter = careCenterLater = true; break;
    case 3: reportVariant(1, 'D'), bonusLevels = noMultiplierOnBonusLevels = true; break;
    case 4: reportVariant(1, 'E'), adBeforeWin = true; break;
    case 5: reportVariant(1, 'F'), secondStoryNoRv = true; break;
    case 6:
        // All three switches are written before resetShading, because the reset should find the
        // look this variant chose.
        reportVariant(1, 'G'), toonShader = smileyInsteadOfHearts = noToonShaderForCats = true;
        resetShading();
        break;
    case 7: reportVariant(1, 'H'), noAdAfterRv = true; break;
    }
    finishApplier("setCareCenterAbTestValue", value);
}

// The two seconds fields are separate, and a variant may write just one. Value 2 after a stored
// run of value 4 sets ostrelSeconds to 5 and leaves ostrelOnRvSeconds at 7.
void FeatureFlags::setOstrelAbTestValue(int value) {
    switch (value) {
    case 0: reportVariant(2, 'A'); break;
    case 1: reportVariant(2, 'B'), ostrelSeconds = ostrelOnRvSeconds = 5; break;
    case 2: reportVariant(2, 'C'), ostrelSeconds = 5; break;
    case 3: reportVariant(2, 'D'), ostrelOnRvSeconds = 5; break;
    case 4: reportVariant(2, 'E'), ostrelSeconds = ostrelOnRvSeconds = 7; break;
    case 5:
        reportVariant(2, 'F');
        // Touches no seconds; it turns off the four switches that values 1 to 3 of
        // setCareCenterAbTestValue turn on. The order of the two appliers therefore counts: care
        // center 3 and then 5 here leaves bonusLevels false, the reverse leaves it true.
        careCenter = careCenterLater = bonusLevels = noMultiplierOnBonusLevels = false;
        break;
    case 6: reportVariant(2, 'G'), ostrelSeconds = 7; break;
    case 7: reportVariant(2, 'H'), ostrelSeconds = 10; break;
    }
    finishApplier("setOstrelAbTestValue", value);
}

// Values 1 to 3 store a seed one lower than the value, so 3 gives seed 2. Values 0 and 4 write no
// seed.
void FeatureFlags::setRandomizeLevelsAtEndAbTestValue(int value) {
    switch (value) {
    case 0: reportVariant(1, 'A'); break;
    case 1: reportVariant(1, 'B'), endGameRandomizationSeed = 0; break;
    case 2: reportVariant(1, 'C'), endGameRandomizationSeed = 1; break;
    case 3: reportVariant(1, 'D'), endGameRandomizationSeed = 2; break;
    case 4: reportVariant(1, 'E'), noMultiplierOnBonusLevels = false; break;
    }
    finishApplier("setRandomizeLevelsAtEndAbTestValue", value);
}

// Follows the same value-to-seed rule as setRandomizeLevelsAtEndAbTestValue but has its own seed,
// so neither experiment overwrites the other's. Both report in dimension 1, so a letter there has
// to be read with the applier's name.
void FeatureFlags::setRandomizeLevelsAtStartAbTestValue(int value) {
    switch (value) {
    case 0: reportVariant(1, 'A'); break;
    case 1: reportVariant(1, 'B'), startGameRandomizationSeed = 0; break;
    case 2: reportVariant(1, 'C'), startGameRandomizationSeed = 1; break;
    case 3: reportVariant(1, 'D'), startGameRandomizationSeed = 2; break;
    }
    finishApplier("setRandomizeLevelsAtStartAbTestValue", value);
}

// Values 1, 2, 3 and 6 hand a number to the ad manager and write no switch here. Letters follow
// the values, not the size of the setting: B forces level 4, G forces level 3.
void FeatureFlags::setInterstitialTuningAbTestValue(int value) {
    switch (value) {
    case 0: reportVariant(1, 'A'); break;
    case 1: reportVariant(1, 'B'), forceInterstitialLevel(4); break;
    case 2: reportVariant(1, 'C'), forceInterstitialAdCooldown(15); break;
    case 3: reportVariant(1, 'D'), forceInterstitialAdCooldown(25); break;
    case 4: reportVariant(1, 'E'), adBeforeWin = true; break;
    case 5: reportVariant(1, 'F'), skipButton = true; break;
    case 6: reportVariant(1, 'G'), forceInterstitialLevel(3); break;
    }
    finishApplier("setInterstitialTuningAbTestValue", value);
}

void FeatureFlags::setRvTuningAbTestValue(int value) {
    switch (value) {
    case 0: reportVariant(2, 'A'); break;
    case 1: reportVariant(2, 'B'), skipButton = true; break;
    case 2: reportVariant(2, 'C'), vipForRv = noAdAfterRv = true; break;
    case 3: reportVariant(2, 'D'), noAdAfterRv = true; break;
    case 4: reportVariant(2, 'E'), louderSfx = true; break;
    case 5: reportVariant(2, 'F'), guidePointBrushing = false; break;
    }
    finishApplier("setRvTuningAbTestValue", value);
}

// Up to value 5 the letter is the value counted from A; from 7 on it is one place earlier, so 7
// reports G and 9 reports I. Value 6 reports no letter but still reaches finishApplier.
void FeatureFlags::setLessFrictionAbTestValue(int value) {
    // 6 was dropped from this experiment; the letters after it stay as reported.
    switch (value) {
    case 0: reportVariant(2, 'A'); break;
    case 1: reportVariant(2, 'B'), delaySecondStoryLevel = true; break;
    case 2: reportVariant(2, 'C'), firstStoryLevelFree = true; break;
    case 3: reportVariant(2, 'D'), easierStart = true; break;
    case 4: reportVariant(2, 'E'), skipButton = true; break;
    case 5: reportVariant(2, 'F'), vipForRv = noAdAfterRv = true; break;
    case 7: reportVariant(2, 'G'), wifiRequired = true; break;
    // Written out as false so that a true kept from a run of value 7 is undone.
    case 8: reportVariant(2, 'H'), wifiRequired = false; break;
    case 9: reportVariant(2, 'I'), louderSfx = true; break;
    }
    finishApplier("setLessFrictionAbTestValue", value);
}

void FeatureFlags::setNoTouchInterstitialsAbTestValue(int value) {
    // Writes the delay and the trigger flag together, so B, C and D differ in the delay alone.
    auto startAndEnd = [this](float delay) {
        adDelayWhenNoTouch = delay;
        adDelayWhenNoTouchTriggerAtLevelStartAndEnd = true;
    };
    // Variants 7 and 8 both report H: the reports already in hand rely on it.
    switch (value) {
    case 0: reportVariant(1, 'A'); break;
    case 1: reportVariant(1, 'B'), startAndEnd(7); break;
    case 2: reportVariant(1, 'C'), startAndEnd(10); break;
    case 3: reportVariant(1, 'D'), startAndEnd(15); break;
    case 4:
        reportVariant(1, 'E');
        adDelayWhenNoTouchTriggerAtLevelStartAndEnd = false;
        adDelayWhenNoTouch = 15;
        // Called after both fields are written, so that the manager evaluates this variant's
        // values and not the earlier ones.
        if (auto* ads = adManager()) ads->evaluateFeatureFlags();
        break;
    case 5: reportVariant(1, 'F'), strictNoWifi = true; break;
    case 6: reportVariant(1, 'G'), louderSfx = true; break;
    case 7: reportVariant(1, 'H'), forceInterstitialAdCooldown(20); break;
    case 8: reportVariant(1, 'H'), doNotShowGemButton = true; break;
    }
    finishApplier("setNoTouchInterstitialsAbTestValue", value);
}

// Letters A to E go out in dimension 1 and F to H in dimension 2, so the dimension number is part
// of a variant's identity here.
void FeatureFlags::setMultiplierAbTestValue(int value) {
    switch (value) {
    case 0: reportVariant(1, 'A'); break;
    case 1: reportVariant(1, 'B'), showHomeDeco = currencyMultiplier = true; break;
    // The explicit false matters after a run of B or D, which stored currencyMultiplier as true.
    case 2: reportVariant(1, 'C'), showHomeDeco = true, currencyMultiplier = false; break;
    case 3: reportVariant(1, 'D'), currencyMultiplier = showCurrencyMultiplierAfterStory = true; break;
    case 4: reportVariant(1, 'E'), allowAdDuringFirstStoryLevel = true; break;
    case 5: reportVariant(2, 'F'), notifications = true, notificationDays = 1; break;
    case 6: reportVariant(2, 'G'), notifications = true, notificationDays = 2; break;
    case 7: reportVariant(2, 'H'); break;
    }
    finishApplier("setMultiplierAbTestValue", value);
}

// Values 1 and 2 do not write doubleNotification, so a change from 3 to 1 keeps it true with
// notificationDays at 1.
void FeatureFlags::setNotifsAbTestValue(int value) {
    switch (value) {
    case 0: reportVariant(2, 'A'); break;
    case 1: reportVariant(2, 'B'), notifications = true, notificationDays = 1; break;
    case 2: reportVariant(2, 'C'), notifications = true, notificationDays = 2; break;
    case 3: reportVariant(2, 'D'), notifications = doubleNotification = true, notificationDays = 1; break;
    case 4: reportVariant(2, 'E'), notifications = doubleNotification = true, notificationDays = 2; break;
    }
    finishApplier("setNotifsAbTestValue", value);
}

// Values 1 to 5 each turn on a different monsters switch and clear none of the others. Two can
// thus be true at once: 3 and later 4 leaves both monstersEarly and monstersLater on.
void FeatureFlags::setMonstersAbTestValue(int value) {
    switch (value) {
    case 0: reportVariant(1, 'A'); break;
    case 1: reportVariant(1, 'B'), monstersEarlyWithBonus = true; break;
    case 2: reportVariant(1, 'C'), monstersPartOfLevelsWithBonus = true; break;
    case 3: reportVariant(1, 'D'), monstersEarly = true; break;
    case 4: reportVariant(1, 'E'), monstersLater = true; break;
    case 5: reportVariant(1, 'F'), monstersPartOfLevels = true; break;
    case 6: reportVariant(1, 'G'), bonusLevels = true; break;
    }
    finishApplier("setMonstersAbTestValue", value);
}

void FeatureFlags::setToonAbTestValue(int value) {
    switch (value) {
    case 0: reportVariant(2, 'A'); break;
    case 1: reportVariant(2, 'B'), toonShader = smileyInsteadOfHearts = true; break;
    case 2: reportVariant(2, 'C'), adOnRestart = true; break;
    case 3: reportVariant(2, 'D'), allowEasyProgressBehavior = true; break;
    case 4: reportVariant(2, 'E'), increaseTouchArea = true; break;
    case 5: reportVariant(2, 'F'), gemRv300 = true; break;
    case 6: reportVariant(2, 'G'), smileyInsteadOfHearts = true; break;
    case 7: reportVariant(2, 'H'), noBoostOnStoryProgression = true; break;
    }
    finishApplier("setToonAbTestValue", value);
}

void FeatureFlags::setProgressionAbTestValue(int value) {
    switch (value) {
    case 0: reportVariant(2, 'A'); break;
    case 1: reportVariant(2, 'B'), boost40Percent = true; break;
    case 2: reportVariant(2, 'C'), progressionNoBoost = true; break;
    case 3:
        reportVariant(2, 'D'), toonShader = smileyInsteadOfHearts = true;
        resetShading();
        break;
    case 4:
        // E is D with noToonShaderForCats added. As in D, the reset has to follow the assignments.
        reportVariant(2, 'E'), toonShader = smileyInsteadOfHearts = noToonShaderForCats = true;
        resetShading();
        break;
    case 5: reportVariant(2, 'F'), adBeforeWin = true; break;
    case 6: reportVariant(2, 'G'), secondStoryNoRv = true; break;
    case 7: reportVariant(2, 'H'), adOnRestart = true; break;
    }
    finishApplier("setProgressionAbTestValue", value);
}

}  // namespace zel::game
