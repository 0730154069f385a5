/*
 * Scrolls the course past an animal the player swaps, and turns sensor contacts into terrain
 * changes. Buttons lead to selectAnimal and sensors to setTerrain; both store the new state first
 * and then call refreshAnimalState, which sets camera, pose and animator trigger from the chosen
 * animal and currentTerrain. onUpdate reads the same two values through getCurrentSpeed, so an
 * animal that cannot move on a terrain simply gets speed 0 and the course stands still. Two timed
 * routines feed back into this: one ends a jump, the other picks an animal when the run is
 * blocked. The fight sensor closes the run by locking the choice and advancing the enclosing step.
 */
#include "game/variants/runners/animal_transform_runner.hpp"

#include "engine/animation/animator.hpp"
#include "engine/canvas/button.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/object.hpp"
#include "engine/tween/tween.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/screens/gameplay_ui.hpp"
#include "game/flow/screens/ui_manager.hpp"
#include "game/flow/steps/cut_scene.hpp"
#include "game/scripting/camera/camera_presets.hpp"
#include "game/scripting/events/sensor_triggers.hpp"
#include "game/services/audio/sound_components.hpp"

#include <algorithm>

namespace zel::game {

namespace {

// Length of the slide that brings an animal to the pose of its terrain.
constexpr float kOrientSeconds = 0.5f;
// A jump ends after this time unless the exit sensor has already set the terrain back.
constexpr float kJumpSeconds = 1.25f;
constexpr float kAutoContinueSeconds = 7;
// This and the next are indexes into `animals`, so reordering that list changes who is picked at a
// jump or a wall.
constexpr int kJumpAutoAnimal = 0;
constexpr int kWallAutoAnimal = 3;

}  // namespace

// An empty list means the animal moves nowhere, plain ground included.
bool AnimalTransformRunner::RunningAnimal::canMoveOn(Terrain t) const {
    return std::find(movableTerrains.begin(), movableTerrains.end(), t) != movableTerrains.end();
}

void AnimalTransformRunner::RunningAnimal::describe(TypeBuilder<RunningAnimal>& type) {
    type.field("swimTrigger", &RunningAnimal::swimTrigger)
        .field("runTrigger", &RunningAnimal::runTrigger)
        .field("movableTerrains", &RunningAnimal::movableTerrains)
        .field("animal", &RunningAnimal::animal)
        .field("runningSpeed", &RunningAnimal::runningSpeed)
        .field("swimmingSpeed", &RunningAnimal::swimmingSpeed)
        .field("jumpSpeed", &RunningAnimal::jumpSpeed)
        .field("runCamera", &RunningAnimal::runCamera)
        .field("swimCamera", &RunningAnimal::swimCamera)
        .field("button", &RunningAnimal::button)
        .field("selectedImage", &RunningAnimal::selectedImage)
        .field("runOrientation", &RunningAnimal::runOrientation)
        .field("swimOrientation", &RunningAnimal::swimOrientation)
        .field("fightIntroCutScene", &RunningAnimal::fightIntroCutScene);
}

void AnimalTransformRunner::RunningEnvironment::describe(TypeBuilder<RunningEnvironment>& type) {
    type.field("environment", &RunningEnvironment::environment)
        .field("waterTriggerCollider", &RunningEnvironment::waterTriggerCollider)
        .field("jumpTriggerCollider", &RunningEnvironment::jumpTriggerCollider)
        .field("wallTriggerCollider", &RunningEnvironment::wallTriggerCollider)
        .field("wallTriggerCollider2", &RunningEnvironment::wallTriggerCollider2)
        .field("fightTriggerCollider", &RunningEnvironment::fightTriggerCollider);
}

// selectAnimal has two overloads, so the cast names the index version; without it the member's
// address would be ambiguous.
void AnimalTransformRunner::describe(TypeBuilder<AnimalTransformRunner>& type) {
    using T = AnimalTransformRunner;
    type.field("animals", &T::animals)
        .runTimeField("moveDelta", &T::moveDelta)
        .runTimeField("currentRunningAnimal", &T::currentRunningAnimal)
        .field("animalTriggerCollider", &T::animalTriggerCollider)
        .runTimeField("currentTerrain", &T::currentTerrain)
        .field("fightingAnimal", &T::fightingAnimal)
        .field("uiSelectionBoxes", &T::uiSelectionBoxes)
        .runTimeField("fightStarted", &T::fightStarted)
        .field("runningEnvironment", &T::runningEnvironment)
        .field("runningEnvironments", &T::runningEnvironments)
        .operation("selectAnimal", static_cast<void (T::*)(int)>(&T::selectAnimal))
        .operation("setEnvironmentIndex", &T::setEnvironmentIndex)
        .operation("setTerrain", &T::setTerrain)
        .operation("setRunning", &T::setRunning)
        .operation("refreshAnimalState", &T::refreshAnimalState)
        .operation("getCurrentSpeed", &T::getCurrentSpeed)
        .operation("unselectCurrentAnimal", &T::unselectCurrentAnimal)
        .operation("handleFightEntered", &T::handleFightEntered);
}

// Setting up --------------------------------------------------------------------------------

void AnimalTransformRunner::onFirstFrame() {
    // The listener captures the index by value, not the record, so it stays valid after the loop
    // and goes through the range check of selectAnimal on each click.
    for (size_t i = 0; i < animals.size(); ++i) {
        RunningAnimal& a = animals[i];
        int index = int(i);
        if (a.button) a.button->onClick.addListener(*this, [this, index] { selectAnimal(index); });
    }
    // The sensors are wired once, from the course held at this moment, so setEnvironmentIndex has
    // to run before this for the chosen course to get its listeners.
    RunningEnvironment& course = runningEnvironment;
    assignCollisionListeners(Terrain::Water, course.waterTriggerCollider.get());
    assignCollisionListeners(Terrain::Jump, course.jumpTriggerCollider.get());
    assignCollisionListeners(Terrain::Wall, course.wallTriggerCollider.get());
    assignCollisionListeners(Terrain::Wall, course.wallTriggerCollider2.get());
    // The terrain sensors are already wired by now, so without a fight trigger the run itself
    // still works; it just has no end.
    if (!course.fightTriggerCollider) {
        logError("{}: the course has no fight trigger; the run never hands over to its fight", object().path());
        return;
    }
    auto& sensor = course.fightTriggerCollider->object().addComponent<TriggerEventOnCollision>();
    sensor.triggerOnEnter = true;
    sensor.optionalTargetCollider = animalTriggerCollider;
    sensor.listenres.addListener(*this, [this] { handleFightEntered(); });
}

// Puts two trigger components on the sensor's object, one for entering and one for leaving,
// because the two need different listeners. Leaving sets plain ground whatever the terrain was at
// that time. A course without this kind of stretch passes null and gets nothing.
void AnimalTransformRunner::assignCollisionListeners(Terrain terrain, Collider* collider) {
    if (!collider) return;
    auto& enter = collider->object().addComponent<TriggerEventOnCollision>();
    enter.triggerOnEnter = true;
    enter.optionalTargetCollider = animalTriggerCollider;
    enter.listenres.addListener(*this, [this, terrain] { setTerrain(terrain); });
    auto& exit = collider->object().addComponent<TriggerEventOnCollision>();
    exit.triggerOnEnter = false;
    exit.triggerOnExit = true;
    exit.optionalTargetCollider = animalTriggerCollider;
    exit.listenres.addListener(*this, [this] { setTerrain(Terrain::None); });
}

// Copies the chosen course into runningEnvironment, shows it and hides the button of one animal. A
// negative index changes nothing, while one past the end falls back to course 0: with three
// courses, 7 becomes 0.
void AnimalTransformRunner::setEnvironmentIndex(int index) {
    if (index < 0) {
        logError("{}: there is no course {}; the course stays as it is", object().path(), index);
        return;
    }
    if (size_t(index) >= runningEnvironments.size()) index = 0;
    // Tested after the fallback, since with an empty list even index 0 has no element to copy.
    if (runningEnvironments.empty()) {
        logError("{}: no courses to choose from", object().path());
        return;
    }
    runningEnvironment = runningEnvironments[size_t(index)];
    if (runningEnvironment.environment) runningEnvironment.environment->object().setActive(true);
    // Course 0 hides the button of animal 1, course 1 that of animal 3, and other courses hide
    // none.
    int hidden = index == 0 ? 1 : index == 1 ? 3 : -1;
    if (hidden >= 0 && size_t(hidden) < animals.size() && animals[size_t(hidden)].button)
        animals[size_t(hidden)].button->object().setActive(false);
}

// Choosing an animal ------------------------------------------------------------------------

AnimalTransformRunner::RunningAnimal* AnimalTransformRunner::getAnimalByIndex(int index) {
    if (index < 0 || size_t(index) >= animals.size()) {
        logError("{}: there is no animal {} among {}", object().path(), index, animals.size());
        return nullptr;
    }
    // Points into the vector, so it must not be kept across a change in the size of `animals`.
    return &animals[size_t(index)];
}

// The quiet counterpart of getAnimalByIndex: having no animal yet is a normal state here, so it
// gives null without logging.
AnimalTransformRunner::RunningAnimal* AnimalTransformRunner::currentAnimal() {
    if (currentRunningAnimal < 0 || size_t(currentRunningAnimal) >= animals.size()) return nullptr;
    return &animals[size_t(currentRunningAnimal)];
}

// Compares pointers and returns the first match, so if two records share an animator the earlier
// one wins.
int AnimalTransformRunner::getAnimalIndex(const Animator* animal) const {
    for (size_t i = 0; i < animals.size(); ++i)
        if (animals[i].animal.get() == animal) return int(i);
    return -1;
}

// Finds the index from the record's address inside the vector, so a copy with equal contents is
// refused.
void AnimalTransformRunner::selectAnimal(const RunningAnimal& animal) {
    const RunningAnimal* first = animals.data();
    if (animals.empty() || &animal < first || &animal >= first + animals.size()) {
        logError("{}: that animal is not one of this runner's", object().path());
        return;
    }
    selectAnimal(int(&animal - first));
}

// The order matters: a bad index or a begun fight leaves the run untouched, and running resumes
// before the test for the same animal. Choosing the current animal again therefore restarts a
// stopped run without replaying its trigger or camera.
void AnimalTransformRunner::selectAnimal(int index) {
    if (fightStarted) return;
    RunningAnimal* chosen = getAnimalByIndex(index);
    if (!chosen) return;
    setRunning(true);
    if (index == currentRunningAnimal) return;
    // Has to come before the index changes, because it finds the image to hide through
    // currentRunningAnimal.
    unselectCurrentAnimal();
    currentRunningAnimal = index;
    if (chosen->selectedImage) chosen->selectedImage->setActive(true);
    if (chosen->animal) {
        chosen->animal->object().setActive(true);
        if (auto* sound = chosen->animal->object().getComponent<PlaySoundModel>()) sound->setEnabled(true);
    }
    // Needs the new index and the activated object: it sends the animator trigger that suits the
    // terrain the run is already on.
    refreshAnimalState();
}

// Leaves currentRunningAnimal as it is; selectAnimal overwrites it right after.
void AnimalTransformRunner::unselectCurrentAnimal() {
    if (RunningAnimal* current = currentAnimal()) {
        if (current->selectedImage) current->selectedImage->setActive(false);
        if (current->animal) current->animal->object().setActive(false);
    }
    // Covers animals that are active without having been chosen, as can be the case before the
    // first choice, when there is no current one.
    for (auto& a : animals)
        if (a.animal) a.animal->object().setActive(false);
}

void AnimalTransformRunner::setRunning(bool running) {
    if (!running) {
        moveDelta = Vec3::zero();
        return;
    }
    // Only a change from standing to running starts the title routine; repeated calls while
    // running do not start another.
    if (moveDelta == Vec3::zero()) start(clearTitleNextFrame());
    moveDelta = Vec3(0, 0, 1);
}

// Looks up the manager and its UI only after the wait, and does nothing if either is absent by
// then.
Routine AnimalTransformRunner::clearTitleNextFrame() {
    co_await nextFrame();
    if (GameManager* manager = GameManager::Instance.get())
        if (BlendShapeGameplayUI* ui = manager->getGameplayUi()) ui->setTitle(0, "");
}

// Running --------------------------------------------------------------------------------

void AnimalTransformRunner::onUpdate() {
    if (!currentAnimal() || !runningEnvironment.environment) return;
    Transform& course = *runningEnvironment.environment;
    // The course moves along world z, whatever its own rotation, while the animal does not
    // advance. At speed 6 and a frame of 0.02 s it shifts by 0.12 units.
    course.translate(moveDelta * (Clock::deltaTime() * getCurrentSpeed()), Space::World);
}

float AnimalTransformRunner::getCurrentSpeed() const {
    if (currentRunningAnimal < 0 || size_t(currentRunningAnimal) >= animals.size()) return 0;
    const RunningAnimal& a = animals[size_t(currentRunningAnimal)];
    // This zero is what halts the course at a stretch the animal cannot pass; moveDelta stays set,
    // so a fitting animal moves on at once.
    if (!a.canMoveOn(currentTerrain)) return 0;
    switch (currentTerrain) {
    case Terrain::Water: return a.swimmingSpeed;
    case Terrain::Jump: return a.jumpSpeed;
    // Ground and wall share the running speed.
    default: return a.runningSpeed;
    }
}

void AnimalTransformRunner::setTerrain(Terrain t) {
    // Repeated reports of one terrain stop here, so they do not replay triggers or start a second
    // jump timer.
    if (t == currentTerrain) return;
    currentTerrain = t;
    refreshAnimalState();
}

void AnimalTransformRunner::refreshAnimalState() {
    RunningAnimal* a = currentAnimal();
    // The terrain is already stored by setTerrain, so the first selectAnimal still picks it up.
    if (!a) {
        logWarning("{}: the terrain changed before any animal was chosen", object().path());
        return;
    }
    // Takes the pose's position once, at the call, and leaves the animal's rotation alone. A
    // missing camera or pose is skipped on its own.
    auto orient = [&](const Ref<FramingCameraDefinition>& camera, const Ref<Transform>& pose) {
        if (camera) camera->assignToCamera();
        if (a->animal && pose) Tweens::move(a->animal->transform(), pose->position(), kOrientSeconds);
    };
    auto trigger = [&](const std::string& name) {
        if (a->animal) a->animal->setTrigger(name);
    };
    // A wall the animal can pass is plain ground at once: the loop takes the ground case next.
    for (;;) {
        bool canMove = a->canMoveOn(currentTerrain);
        switch (currentTerrain) {
        case Terrain::None:
            orient(a->runCamera, a->runOrientation);
            trigger(canMove ? a->runTrigger : std::string("Idle"));
            return;
        case Terrain::Water:
            orient(a->swimCamera, a->swimOrientation);
            trigger(canMove ? a->swimTrigger : std::string("Idle"));
            return;
        case Terrain::Jump:
            orient(a->runCamera, a->runOrientation);
            if (canMove) {
                trigger("JumpAttack");
                // The jump ends by time, or earlier if the animal leaves the sensor; whichever
                // comes second finds plain ground set and does nothing.
                start(resetJump());
                stopAutoContinue();
            } else {
                trigger("Idle");
                // The course now stands still, so a countdown is the way on if the player picks
                // nobody who can jump.
                startAutoContinue(kJumpAutoAnimal);
            }
            return;
        case Terrain::Wall:
            orient(a->runCamera, a->runOrientation);
            if (!canMove) {
                trigger("Idle");
                startAutoContinue(kWallAutoAnimal);
                return;
            }
            trigger(a->runTrigger);
            // Written directly, since setTerrain would call this method again from inside. The
            // next pass takes the ground case, so an animal that lists Wall but not None ends up
            // idle. The loop runs at most twice.
            currentTerrain = Terrain::None;
            stopAutoContinue();
            continue;
        }
        return;  // a terrain number with no name: nothing to show
    }
}

Routine AnimalTransformRunner::resetJump() {
    co_await seconds(kJumpSeconds);
    setTerrain(Terrain::None);
}

void AnimalTransformRunner::startAutoContinue(int index) {
    // A running countdown is kept: switching to another animal that is also blocked neither
    // restarts the wait nor changes who will be picked.
    if (autoContinueScheduler) return;
    autoContinueScheduler = start(autoContinue(index));
}

void AnimalTransformRunner::stopAutoContinue() {
    if (!autoContinueScheduler) return;
    stop(autoContinueScheduler);
    // Cleared so that the next blocked stretch can start a new countdown.
    autoContinueScheduler = {};
}

Routine AnimalTransformRunner::autoContinue(int index) {
    co_await seconds(kAutoContinueSeconds);
    // This routine is ending: forget it first, so that the choice below does not stop it from inside.
    autoContinueScheduler = {};
    // The usual checks apply here too, so a fight that began during the wait keeps its animal.
    selectAnimal(index);
}

// The fight ---------------------------------------------------------------------------------

void AnimalTransformRunner::handleFightEntered() {
    if (fightStarted) {
        logWarning("{}: the fight trigger was entered again; the fight has already begun", object().path());
        return;
    }
    // Must run before fightStarted is set, because selectAnimal refuses any choice after that. If
    // no record plays fightingAnimal, the animal chosen last goes into the fight.
    for (size_t i = 0; i < animals.size(); ++i)
        if (animals[i].animal && animals[i].animal == fightingAnimal) selectAnimal(int(i));
    RunningAnimal* current = currentAnimal();
    // Taken now and carried by value into the delayed call.
    Ref<CutScene> intro = current ? current->fightIntroCutScene : Ref<CutScene>();
    // A call rather than a routine: the hand-over deactivates the step this runner may stand on.
    callAfter(0.5f, [this, intro] { handOverToFight(intro); });
    if (uiSelectionBoxes) uiSelectionBoxes->hideAndDestroy();
    // From here on, buttons and a pending countdown can no longer change the animal.
    fightStarted = true;
}

void AnimalTransformRunner::handOverToFight(Ref<CutScene> intro) {
    CutScene* step = TransformUtils::findParent<CutScene>(&transform(), true);
    if (!step) {
        logError("{}: no step at or above the runner to hand over to the fight", object().path());
        return;
    }
    if (!step->next) {
        logError("{}: the runner's step has no next step to lead to the fight", object().path());
        return;
    }
    // Linked before advancing, so the order becomes this step, its next step, then the intro of
    // the animal that fights. The link is overwritten even when the intro is empty.
    step->next->next = intro;
    step->advanceCutScene();
}

}  // namespace zel::game
