#pragma once
// The level a player is in: the base every level root carries, and the level
// controller of every gameplay level.

#include "engine/math/color.hpp"
#include "engine/scene/component.hpp"

#include <functional>
#include <string>
#include <vector>

namespace zel::game {

class InputManager;
class GuidePoint;
class CutScene;
class SpecialLevelPackManager;

/// Base of every level root. The flow finishes, restarts and cancels a level through it.
class Level : public Script {
public:
    static void describe(TypeBuilder<Level>& type);

    bool finished = false;  ///< Set once by either finish; a level that failed cannot succeed afterwards.
    Ref<InputManager> inputManager;
    Ref<SpecialLevelPackManager> specialLevelPackManager;
    bool isSpecialLevel = false;  ///< The level index never moves while it is loaded.
    std::string specialLevelPackName;
    int levelIndex = 0;  ///< 1-based catalogue position of the entry it came from (not the player's index).
    std::function<void()> willInterceptRestart;   ///< Replaces the restart reload.
    std::function<void()> willInterceptDestroy;   ///< Replaces advancing to the next level.
    std::function<void()> willInterceptComplete;  ///< Run by the complete screen when it opens.
    bool wasContinueButtonUsed = false;

    virtual bool shouldLevelBeSkipped() { return false; }
    virtual void startLevel() {}
    virtual void handleSkip() {}
    virtual bool isFinished() { return finished; }
    virtual bool finishLevelWithSuccess();
    virtual bool finishLevelWithFailure();
    virtual void handleFinished() {}
    virtual bool canRestartLevel() { return true; }
    virtual void cancel() {}

    void forceFinishWithFailure() { finishLevelWithFailure(); }
    bool isSpecial() const;
    bool isWithLongTransitions(bool ignoreLevelInitialization) const;

protected:
    void onCreate() override;
};

/// Marks a level whose set-up takes long, so that no interstitial lands around it.
class LevelWithLongInitialization : public Script {
public:
    static void describe(TypeBuilder<LevelWithLongInitialization>&) {}
};

/// What a level feels like; picks its music.
class FeelingTag : public Script {
public:
    enum class Feeling : int {
        Custom = 0,
        Nature = 1,
        Fun = 2,
        Sad = 3,
        Danger = 4,
        Fight = 5,
        Funny = 6,
        Empowering = 7,
        Jungle = 8,
        RainWithThunder = 9,
        Story = 10,
        MagicFight = 11
    };
    static void describe(TypeBuilder<FeelingTag>& type);
    Feeling feeling = Feeling::Custom;
};

/// The controller of every gameplay level: its guide points, its current step, its music.
class BlendShapeLevel : public Level {
public:
    static void describe(TypeBuilder<BlendShapeLevel>& type);

    std::vector<Ref<GuidePoint>> guidePoints;
    bool cancelOverlappingGuide = true;  ///< On a touch-down keep only the touched point nearest its touch.
    Ref<CutScene> currentCutScene;
    bool transitioningToFinish = false;
    static inline int secondaryFunMusicCounter = 0;  ///< Fun-music rotation, for the whole run.

    bool isFinished() override { return transitioningToFinish || finished; }
    void handleFinished() override;

    void handleCutSceneEnabled(CutScene& cutScene);
    void handleCutSceneDisabled(CutScene&) {}
    void updateGuidePoints();
    void handleTouchDown(bool touchDown);
    void setCancelOverlappingTouches(bool b) { cancelOverlappingGuide = b; }
    void setTransitioningToFinish(bool b);
    bool tryInterceptSpecialAdLevelAdvancement();

protected:
    void onCreate() override;
    void onFirstFrame() override;
    void onDisable() override;
};

}  // namespace zel::game
