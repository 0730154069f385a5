/*
 * Runs a level from creation to finish: it gathers guide points and the input manager, holds back
 * the body solvers, fades the camera colour, settles overlapping touches and picks the music. Both
 * finish methods pass through the finished flag, so handleFinished runs at most once through them,
 * and the gameplay level uses it to hide the continue button and notify the completion actions.
 * Music is split in two: LevelMusic::choose only decides, and playMusic carries the decision out
 * and waits for the follow-up. Component lookups by registered name let this code ask about types
 * it does not include.
 */
#include "game/flow/level/level.hpp"

#include "engine/ik/full_body_ik.hpp"
#include "engine/render/camera.hpp"
#include "engine/tween/tween.hpp"
#include "game/common/search/transform_extensions.hpp"
#include "game/flow/level/level_end.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/screens/gameplay_ui.hpp"
#include "game/flow/steps/cut_scene.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/guide/points/guide_point.hpp"
#include "game/guide/touch/input_manager.hpp"
#include "game/meta/packs/special_level_pack_manager.hpp"
#include "game/meta/progression/unlock_progression.hpp"
#include "game/scripting/camera/camera_effects.hpp"
#include "game/scripting/camera/camera_setters.hpp"
#include "game/scripting/camera/framing_camera.hpp"

#include <algorithm>

namespace zel::game {

void Level::describe(TypeBuilder<Level>& type) {
    type.runTimeField("finished", &Level::finished)
        .field("inputManager", &Level::inputManager)
        .field("specialLevelPackManager", &Level::specialLevelPackManager)
        .field("isSpecialLevel", &Level::isSpecialLevel)
        .field("specialLevelPackName", &Level::specialLevelPackName)
        .field("levelIndex", &Level::levelIndex)
        .runTimeField("wasContinueButtonUsed", &Level::wasContinueButtonUsed)
        .field("finishedWithFailure", &Level::finishedWithFailure)
        .operation("forceFinishWithFailure", &Level::forceFinishWithFailure)
        .operation("handleSkip", &Level::handleSkip);
}

// The search may find nothing, so code that uses inputManager has to test it, as
// BlendShapeLevel::onCreate does.
void Level::onCreate() { inputManager = TransformExtensions::find<InputManager>(transform(), 5); }

bool Level::finishLevelWithSuccess() {
    if (finished) return false;
    // Set before handleFinished, so a completion action that tries to finish the level again gets
    // false instead of starting a second round.
    finished = true;
    handleFinished();
    return true;
}

bool Level::finishLevelWithFailure() {
    if (finished) return false;
    finished = true;
    // Also set before handleFinished, because the completion actions receive this level and may
    // need to tell a failure from a success.
    finishedWithFailure = true;
    handleFinished();
    // The manager hears of the failure only after the level's own handling has run.
    if (GameManager* manager = GameManager::Instance.get()) manager->handleLevelFailed("Level failed");
    return true;
}

bool Level::isSpecial() const {
    const Object& root = object();
    FeatureFlags* flags = FeatureFlags::Instance.get();
    // The flag gates only the SpecialLevel component. DinoFightLevel and StoryLevel make a level
    // special whatever the flag says, even when there is no FeatureFlags instance.
    bool vipForRv = flags && flags->vipForRv;
    return (NamedComponents::first(root, "SpecialLevel") && vipForRv) ||
           NamedComponents::first(root, "DinoFightLevel") || NamedComponents::first(root, "StoryLevel");
}

// A SpecialLevel component counts here without the vipForRv flag that isSpecial demands, so the
// two methods can disagree about the same level. The argument leaves out only the
// long-initialization marker; the named components are still checked.
bool Level::isWithLongTransitions(bool ignoreLevelInitialization) const {
    if (!ignoreLevelInitialization && getComponent<LevelWithLongInitialization>()) return true;
    for (const char* name :
         {"FightLevel", "ShowFightUI", "DinoFightLevel", "SpecialLevel", "StoryLevel", "MonsterFightLevel"})
        if (NamedComponents::first(object(), name)) return true;
    return false;
}

// An unregistered name and an absent component both give null, so a misspelt name goes unnoticed.
Component* NamedComponents::first(const Object& object, std::string_view typeName) {
    const TypeInfo* type = Types::find(typeName);
    return type ? object.getComponent(*type) : nullptr;
}

std::vector<Component*> NamedComponents::findAll(const Transform& transform, std::string_view typeName, int depth) {
    std::vector<Component*> hits;
    const TypeInfo* type = Types::find(typeName);
    if (!type) return hits;
    // Collects components of every type first and filters by type information afterwards, which
    // lets derived types match too. Components without type information are passed over.
    for (Component* c : TransformExtensions::findAll<Component>(transform, depth))
        if (c->typeInfo() && c->typeInfo()->isA(*type)) hits.push_back(c);
    return hits;
}

Component* NamedComponents::add(Object& object, std::string_view typeName) {
    const TypeInfo* type = Types::find(typeName);
    return type ? &object.addComponent(*type) : nullptr;
}

bool NamedComponents::call(Entity* component, std::string_view operation, const Value& argument) {
    if (!component || !component->typeInfo()) return false;
    const OperationInfo* op = component->typeInfo()->findOperation(operation);
    if (!op) return false;
    op->invoke(component, argument);
    // True means that the operation was found and invoked; whatever it returned is dropped.
    return true;
}

void FeelingTag::describe(TypeBuilder<FeelingTag>& type) { type.field("feeling", &FeelingTag::feeling); }

void BlendShapeLevel::describe(TypeBuilder<BlendShapeLevel>& type) {
    type.field("guidePoints", &BlendShapeLevel::guidePoints)
        .field("cancelOverlappingGuide", &BlendShapeLevel::cancelOverlappingGuide)
        .field("currentCutScene", &BlendShapeLevel::currentCutScene)
        .field("transitioningToFinish", &BlendShapeLevel::transitioningToFinish)
        .operation("setCancelOverlappingTouches", &BlendShapeLevel::setCancelOverlappingTouches)
        .operation("setTransitioningToFinish", &BlendShapeLevel::setTransitioningToFinish)
        .operation("updateGuidePoints", &BlendShapeLevel::updateGuidePoints);
}

namespace {
std::vector<Ref<GuidePoint>> collectGuidePoints(const Transform& root, int depth) {
    std::vector<Ref<GuidePoint>> points;
    for (GuidePoint* p : TransformExtensions::findAll<GuidePoint>(root, depth)) points.emplace_back(p);
    return points;
}
}  // namespace

void BlendShapeLevel::onCreate() {
    // The base call has to come first, because it fills the inputManager that the next line
    // connects to.
    Level::onCreate();
    if (inputManager) inputManager->touchToggleListeners.connect(*this, [this](bool down) { handleTouchDown(down); });
    guidePoints = collectGuidePoints(transform(), 10);
    // The characters hold their authored pose for the first frames, then follow their effectors.
    for (FullBodyIK* solver : TransformExtensions::findAll<FullBodyIK>(transform(), 8)) {
        // The authored weight is read before it is zeroed and goes to the routine by value, so
        // each solver gets its own weight back.
        float weight = solver->weight();
        start(restoreIkWeight(solver, weight));
        solver->setWeight(0);
    }
    object().addComponent<OrientCameraImmediatelyWhenFar>();
    start(playMusic());
}

Routine BlendShapeLevel::restoreIkWeight(Ref<FullBodyIK> solver, float weight) {
    co_await nextFrame();
    co_await nextFrame();
    // The solver may have been destroyed during the two frames of waiting.
    if (solver) solver->setWeight(weight);
}

void BlendShapeLevel::onFirstFrame() {
    // Searches again only if onCreate found nothing, which covers points that were added to the
    // level after its creation.
    if (guidePoints.empty()) guidePoints = collectGuidePoints(transform(), 10);
    if (AudioManager::Instance) AudioManager::Instance->placementCounter = 0;
    // An enabled SetCameraColor on the level object takes precedence over the default colour; a
    // disabled one does not count.
    for (SetCameraColor* setter : object().getComponents<SetCameraColor>())
        if (setter->enabled()) return;
    Camera* camera = Camera::main();
    GameManager* manager = GameManager::Instance.get();
    if (!camera || !manager) return;
    Color goal = manager->defaultCameraColor;
    // A black default leaves the camera's colour as it is, so black cannot be used as a fade
    // target here.
    if (goal == Color::black()) return;
    Tweens::to(
        camera, [camera] { return camera->backgroundColor; }, [camera](Color c) { camera->backgroundColor = c; }, goal,
        0.5f);
}

void BlendShapeLevel::onDisable() {
    // Found even while a shake has it disabled.
    if (FramingCamera* framing = FramingCamera::onMainCamera()) framing->ClearTargets();
}

void BlendShapeLevel::handleFinished() {
    Level::handleFinished();
    if (auto* overlay = TransformUtils::findInScene<BlendShapeGameplayUI>(3, false)) overlay->hideContinueButton();
    // The actions are copied into references first, because one action may destroy another. The
    // loop then skips those that are gone.
    std::vector<Ref<LevelCompletionAction>> actions;
    for (LevelCompletionAction* a : object().getComponents<LevelCompletionAction>()) actions.emplace_back(a);
    for (auto& action : actions)
        if (action) action->handleLevelFinished(*this);
}

void BlendShapeLevel::handleCutSceneEnabled(CutScene& cutScene) {
    currentCutScene = &cutScene;
    updateGuidePoints();
}

void BlendShapeLevel::updateGuidePoints() {
    if (auto* overlay = TransformUtils::findInScene<BlendShapeGameplayUI>(2, false)) overlay->updateGuidePoints(*this);
    // Reaches depth 15, where the searches at start-up stop at 10. More deeply nested points
    // therefore join the list only after a cut scene is enabled or this operation is called.
    guidePoints = collectGuidePoints(transform(), 15);
}

void BlendShapeLevel::handleTouchDown(bool touchDown) {
    if (touchDown && cancelOverlappingGuide) start(cancelOverlappingTouches());
}

// Finds the nearest touched point in one pass, cancelling the loser of each comparison. With
// distances 5, 3 and 4, the first is kept, then cancelled in favour of the second, and the third
// is cancelled on arrival. On a tie the earlier point stays.
Routine BlendShapeLevel::cancelOverlappingTouches() {
    co_await nextPhysicsStep();
    // Works on a copy, since updateGuidePoints replaces the member list and would invalidate the
    // loop if a cancelled touch led there.
    std::vector<Ref<GuidePoint>> points = guidePoints;
    Ref<GuidePoint> kept;
    float keptDistance = 0;
    for (auto& point : points) {
        if (!point || !point->isTouchDown) continue;
        float distance = point->getTouchDistanceToControlPoint();
        if (!kept) {
            kept = point;
            keptDistance = distance;
        } else if (distance < keptDistance) {
            kept->cancelTouch();
            kept = point;
            keptDistance = distance;
        } else {
            point->cancelTouch();
        }
    }
}

// Makes isFinished report true before the level has really finished. Once finished is set,
// handleFinished deals with the button, hence the check. Passing false does not bring the button
// back.
void BlendShapeLevel::setTransitioningToFinish(bool b) {
    transitioningToFinish = b;
    if (b && !finished)
        if (auto* overlay = TransformUtils::findInScene<BlendShapeGameplayUI>(3, false)) overlay->hideContinueButton();
}

// Returns whether this call took over the advance. A model not shown before opens its screen, and
// the result depends on that screen being created; one already shown goes to the next level at
// once and gives true.
bool BlendShapeLevel::tryInterceptSpecialAdLevelAdvancement() {
    SpecialAdProgressionItemModel* model = SpecialAdProgressionItemModel::tryGetAvailableSpecialAdProgression();
    GameManager* manager = GameManager::Instance.get();
    if (!model || !manager) return false;
    if (!model->wasShown()) return manager->showSpecialLevelAdProgressionUi(model) != nullptr;
    manager->transitionToNextLevel(true, true);
    return true;
}

Routine BlendShapeLevel::playMusic() {
    co_await endOfFrame();
    FeatureFlags* flags = FeatureFlags::Instance.get();
    if (!flags || !flags->music || !AudioManager::Instance) co_return;
    float volume = flags->louderSfx ? 3.0f : 1.0f;
    std::vector<int> feelings;
    for (FeelingTag* tag : object().getComponents<FeelingTag>()) feelings.push_back(int(tag->feeling));
    GameManager* manager = GameManager::Instance.get();
    // Without a manager the index falls back to 1, which keeps choose below its threshold of 40.
    int playerIndex = manager ? manager->levelIndex : 1;
    AudioManager& audio = *AudioManager::Instance;
    LevelMusic music = LevelMusic::choose(feelings, audio.getCurrentMusicType(), audio.getSecondsSinceFunMusicPlayed(),
                                          playerIndex, volume, secondaryFunMusicCounter);
    if (music.change == LevelMusic::Change::Play)
        audio.playMusic(music.type, music.transitionOutDuration, music.volumeScale);
    else if (music.change == LevelMusic::Change::Stop)
        audio.stopMusic(true, true);
    if (music.followUp == LevelMusic::FollowUp::None) co_return;
    co_await seconds(music.followUpDelay);
    // The wait can outlast the audio manager, so the instance is looked up again and the earlier
    // reference is not used past this point.
    if (!AudioManager::Instance) co_return;
    if (music.followUp == LevelMusic::FollowUp::Quieten)
        AudioManager::Instance->setMusicVolume(0.1f, 1);
    else if (std::count(feelings.begin(), feelings.end(), int(FeelingTag::Feeling::Nature)))
        AudioManager::Instance->playMusic(AudioManager::MusicType::Nature, 2, volume * 0.15f);
}

// The first matching feeling wins, whatever the order of the tags: Fight, MagicFight, Fun, Nature,
// RainWithThunder, Story. A level tagged Nature and Fun is thus treated as Fun, and nature music
// comes back only as the follow-up. Other feelings, such as Sad or Jungle, match no branch and end
// at the fallback.
LevelMusic LevelMusic::choose(const std::vector<int>& feelings, MusicType current, float secondsSinceFunMusic,
                              int playerLevelIndex, float volume, int& counter) {
    using F = FeelingTag::Feeling;
    auto has = [&](F f) { return std::find(feelings.begin(), feelings.end(), int(f)) != feelings.end(); };
    auto currentIs = [current](std::initializer_list<MusicType> types) {
        return std::find(types.begin(), types.end(), current) != types.end();
    };
    auto play = [](MusicType type, float volumeScale, float delay, FollowUp followUp) {
        return LevelMusic{Change::Play, type, 0.5f, volumeScale, delay, followUp};
    };
    if (has(F::Fight)) return play(MusicType::Fight, volume * 1.25f, 8, FollowUp::NatureIfTagged);
    if (has(F::MagicFight)) return play(MusicType::MagicFight, volume * 1.25f, 8, FollowUp::NatureIfTagged);
    if (has(F::Fun)) {
        // Starts as Keep with a follow-up already set, so a level tagged Fun and Nature gets its
        // nature music after 15 seconds even when the current track is left alone. The scale stays
        // 1 and ignores the volume argument.
        LevelMusic music{Change::Keep, MusicType::None, 0.5f, 1, 15, FollowUp::NatureIfTagged};
        // Exactly 20 seconds is not yet enough. Story music makes a new track due at once, however
        // recent the last fun music was.
        bool due = secondsSinceFunMusic > 20 || current == MusicType::Story;
        if (!due) {
            if (current == MusicType::RainWithThunder) music.change = Change::Stop;
            return music;
        }
        music.change = Change::Play;
        if (playerLevelIndex >= 40) {
            static constexpr MusicType rotation[] = {MusicType::Fun, MusicType::Sneaky, MusicType::Advertising,
                                                     MusicType::Curious};
            // Both rotations advance the same counter, so crossing level 40 does not restart it. A
            // counter of 5 gives index 1, Sneaky, here, and index 2, Curious, in the rotation of
            // three.
            music.type = rotation[counter++ % 4];
        } else if (currentIs({MusicType::Fun, MusicType::Sneaky, MusicType::Advertising, MusicType::Story})) {
            static constexpr MusicType rotation[] = {MusicType::Sneaky, MusicType::Advertising, MusicType::Curious};
            music.type = rotation[counter++ % 3];
        } else {
            // Coming from any other music, the Fun track plays first and the rotation does not
            // advance.
            music.type = MusicType::Fun;
        }
        return music;
    }
    if (has(F::Nature)) return play(MusicType::Nature, volume * 0.3f, 10, FollowUp::Quieten);
    if (has(F::RainWithThunder)) return play(MusicType::RainWithThunder, volume * 0.5f, 0, FollowUp::None);
    if (has(F::Story)) return play(MusicType::Story, volume * 0.5f, 0, FollowUp::None);
    LevelMusic none;
    // Without a matching feeling only these three tracks are stopped; any other music plays on
    // into the new level.
    if (currentIs({MusicType::Nature, MusicType::RainWithThunder, MusicType::Story})) none.change = Change::Stop;
    return none;
}

Level* TransformExtensions::findLevelParent(const Transform& transform) {
    return TransformUtils::findParent<Level>(&transform, false);
}

}  // namespace zel::game
