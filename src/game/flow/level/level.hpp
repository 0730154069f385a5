#pragma once
// The level a player is in: the base every level root carries, and the level
// controller of every gameplay level.

#include "engine/core/value.hpp"
#include "engine/math/color.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/routine.hpp"
#include "game/services/audio/audio_manager.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace zel {
class FullBodyIK;
}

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
    Callback<> willInterceptRestart;   ///< Replaces the restart reload.
    Callback<> willInterceptDestroy;   ///< Replaces advancing to the next level.
    Callback<> willInterceptComplete;  ///< Run by the complete screen when it opens.
    bool wasContinueButtonUsed = false;
    bool finishedWithFailure = false;  ///< The one finish was a failure: nothing may celebrate it afterwards.
    bool cancelled = false;            ///< The restart flow took the level back; pending hand-overs stop.

    virtual bool shouldLevelBeSkipped() { return false; }
    virtual void startLevel() {}
    virtual void handleSkip() {}
    virtual bool isFinished() { return finished; }
    virtual bool finishLevelWithSuccess();
    virtual bool finishLevelWithFailure();
    virtual void handleFinished() {}
    virtual bool canRestartLevel() { return true; }
    virtual void cancel() { cancelled = true; }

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

/// Components of types that other parts of the game describe, found by their registered name.
class NamedComponents {
public:
    /// The first component on `object` whose type is, or derives from, the named one.
    static Component* first(const Object& object, std::string_view typeName);
    /// Every such component from `transform` down to `depth`, active only, in pre-order.
    static std::vector<Component*> findAll(const Transform& transform, std::string_view typeName, int depth);
    /// Adds one to `object`; nothing when no such type is registered.
    static Component* add(Object& object, std::string_view typeName);
    /// Calls a described operation on a live component; false when it is gone or has no such operation.
    static bool call(Entity* component, std::string_view operation, const Value& argument = {});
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

/// The music a level asks for, decided from its feelings and what plays now.
struct LevelMusic {
    using MusicType = AudioManager::MusicType;
    enum class Change : int { Keep = 0, Play = 1, Stop = 2 };
    enum class FollowUp : int { None = 0, NatureIfTagged = 1, Quieten = 2 };

    Change change = Change::Keep;
    MusicType type = MusicType::None;
    float transitionOutDuration = 0.5f;  ///< Seconds.
    float volumeScale = 1;
    float followUpDelay = 0;  ///< Seconds of game time before the follow-up.
    FollowUp followUp = FollowUp::None;

    /// `volume` is 3 with louder effects, else 1; `counter` is the fun rotation, advanced when it is used.
    static LevelMusic choose(const std::vector<int>& feelings, MusicType current, float secondsSinceFunMusic,
                             int playerLevelIndex, float volume, int& counter);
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

private:
    Routine restoreIkWeight(Ref<FullBodyIK> solver, float weight);
    Routine playMusic();
    Routine cancelOverlappingTouches();
};

}  // namespace zel::game
