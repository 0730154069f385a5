#pragma once
// The animal-switching runner: the course scrolls along z while the player picks
// which animal runs with on-screen buttons. Each stretch has a terrain (ground,
// water, a jump, a wall) and only an animal that can move there makes progress.
// At a jump or a wall an animal is picked for the player after 7 s of standing
// still. The fight trigger at the end picks the animal that fights and hands over
// to its fight intro step.

#include "engine/scene/component.hpp"

#include <string>
#include <vector>

namespace zel {
class Animator;
class Button;
class Collider;
}  // namespace zel

namespace zel::game {

class CutScene;
class FramingCameraDefinition;
class UIManager;

class AnimalTransformRunner : public Script {
public:
    enum class Terrain { None = 0, Water = 1, Jump = 2, Wall = 3 };

    /// One animal the player can switch to.
    struct RunningAnimal {
        static void describe(TypeBuilder<RunningAnimal>& type);
        std::string swimTrigger;
        std::string runTrigger;
        std::vector<Terrain> movableTerrains;  ///< Plain ground counts only when None is listed.
        Ref<Animator> animal;
        float runningSpeed = 0;  ///< World units a second.
        float swimmingSpeed = 0;
        float jumpSpeed = 0;
        Ref<FramingCameraDefinition> runCamera;
        Ref<FramingCameraDefinition> swimCamera;
        Ref<Button> button;
        Ref<Object> selectedImage;  ///< Shown while the animal is chosen.
        Ref<Transform> runOrientation;
        Ref<Transform> swimOrientation;
        Ref<CutScene> fightIntroCutScene;

        bool canMoveOn(Terrain t) const;
    };

    /// One course: what scrolls and the sensors of its stretches (all but the fight's optional).
    struct RunningEnvironment {
        static void describe(TypeBuilder<RunningEnvironment>& type);
        Ref<Transform> environment;
        Ref<Collider> waterTriggerCollider;
        Ref<Collider> jumpTriggerCollider;
        Ref<Collider> wallTriggerCollider;
        Ref<Collider> wallTriggerCollider2;
        Ref<Collider> fightTriggerCollider;
    };

    static void describe(TypeBuilder<AnimalTransformRunner>& type);

    std::vector<RunningAnimal> animals;
    Vec3 moveDelta;                       ///< Zero until the first animal is chosen.
    int currentRunningAnimal = -1;        ///< The chosen animal's index into `animals`; -1 before the first choice.
    Ref<Collider> animalTriggerCollider;  ///< The one collider every terrain and fight sensor reacts to.
    Terrain currentTerrain = Terrain::None;
    Ref<Animator> fightingAnimal;
    Ref<UIManager> uiSelectionBoxes;
    bool fightStarted = false;
    RunningEnvironment runningEnvironment;
    std::vector<RunningEnvironment> runningEnvironments;
    RoutineHandle autoContinueScheduler;

    /// Chooses an animal by index; template events bind this one.
    void selectAnimal(int index);
    /// Chooses the animal of this record, one of `animals`.
    void selectAnimal(const RunningAnimal& animal);
    void setEnvironmentIndex(int index);
    void setTerrain(Terrain t);
    void setRunning(bool running);
    void refreshAnimalState();
    float getCurrentSpeed() const;
    /// The index of the record that plays this animator, or -1.
    int getAnimalIndex(const Animator* animal) const;
    /// The record at `index`, or none (logged) outside the list.
    RunningAnimal* getAnimalByIndex(int index);
    RunningAnimal* currentAnimal();
    void unselectCurrentAnimal();
    void handleFightEntered();
    void assignCollisionListeners(Terrain terrain, Collider* collider);

private:
    void onFirstFrame() override;
    void onUpdate() override;

    Routine clearTitleNextFrame();
    Routine resetJump();
    Routine autoContinue(int index);
    void stopAutoContinue();
    void startAutoContinue(int index);
    void handOverToFight(Ref<CutScene> intro);
};

}  // namespace zel::game
