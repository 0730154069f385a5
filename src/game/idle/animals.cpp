/*
 * Runs one animal's happiness from the saved value to the bar and the animation. The first frame
 * loads it from the model by slot, each update lowers it in memory, and a feed raises it and saves
 * it. Every change ends in refresh, which sets the bar and picks a state through enterState. While
 * the eating flag is set, refresh leaves the state alone, so the eating animation is not cut short
 * by falling happiness.
 */
#include "game/idle/animals.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/tween.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/flow/screens/progress_hud.hpp"
#include "game/idle/item_models.hpp"
#include "game/idle/model_holders.hpp"
#include "game/scripting/follow/constraints.hpp"

#include <algorithm>

namespace zel::game {

void IdleAnimal::describe(TypeBuilder<IdleAnimal>& type) {
    type.field("eatingEffectTemplate", &IdleAnimal::eatingEffectTemplate)
        .field("mouth", &IdleAnimal::mouth)
        .field("happiness", &IdleAnimal::happiness)
        .field("model", &IdleAnimal::model)
        .field("happinessProgressBar", &IdleAnimal::happinessProgressBar)
        .runTimeField("currentState", &IdleAnimal::currentState)
        .runTimeField("eating", &IdleAnimal::eating);
}

int IdleAnimal::slot() const { return indexable ? indexable->index : 0; }

void IdleAnimal::onEnable() {
    indexable = object().getComponent<Indexable>();
    animator = TransformUtils::find<Animator>(&transform(), 5);
}

void IdleAnimal::onFirstFrame() {
    if (!indexable) logError("{}: the animal has no slot (Indexable); it uses slot 0", object().path());
    if (!model) {
        logError("{}: the animal has no model", object().path());
    } else {
        // A slot never saved reads as long ago: a new animal starts sad.
        happiness = model->getHappiness(slot());
        // The share of happiness lost per second: a duration of 200 gives 0.005. A duration of
        // zero or less gives 0, so happiness does not fall during play.
        happinessTimeScale = model->happinessDuration > 0 ? 1 / model->happinessDuration : 0;
        // Overrides whatever the slot had saved, and saves the fresh value so that the next load
        // continues from it.
        PurchasableItem* pen = TransformUtils::findParent<PurchasableItem>(&transform(), true);
        if (pen && pen->model && pen->model->wasPurchasedRecently()) {
            happiness = FRESH_HAPPINESS;
            model->setHappiness(slot(), happiness);
        }
    }
    refresh();
    FaceCamera* facing = TransformUtils::find<FaceCamera>(&transform(), 5);
    if (!facing) {
        logWarning("{}: the animal's bar has nothing to turn it toward the camera", object().path());
        return;
    }
    facing->optionalRenderer = TransformUtils::find<SkinnedMeshRenderer>(&transform(), 5);
}

void IdleAnimal::onUpdate() {
    // At 0 the bar and state were already refreshed by the frame that got there, so nothing is
    // left to do until a feed raises happiness again.
    if (!(happiness > 0)) return;
    happiness = std::clamp(happiness - Clock::deltaTime() * happinessTimeScale, 0.0f, 1.0f);
    refresh();
}

void IdleAnimal::refresh() {
    if (happinessProgressBar) happinessProgressBar->setProgress(happiness);
    if (eating) return;
    if (happiness >= HAPPY)
        enterState(AnimationState::Happy);
    else if (happiness >= HUNGRY)
        enterState(AnimationState::Hungry);
    else
        enterState(AnimationState::Sad);
}

void IdleAnimal::enterState(AnimationState state) {
    // The animation trigger and title are set only on a change, although refresh asks for a state
    // on nearly every frame.
    if (state == currentState) return;
    currentState = state;
    // Indexed by the number of the AnimationState, so the order here must match the enum.
    static const char* const triggers[] = {"Eat", "Hungry", "Happy", "Idle", "Sad"};
    if (animator) animator->setTrigger(triggers[int(state)]);
    if (!happinessProgressBar || !model) return;
    // Eating and Idle have no title of their own and show the happy one.
    const LocalizedTitle& title = state == AnimationState::Hungry ? model->hungryTitle
                                  : state == AnimationState::Sad  ? model->sadTitle
                                                                  : model->happyTitle;
    happinessProgressBar->setTitle(title);
}

bool IdleAnimal::canAddResource(Resource& resource) { return dynamic_cast<FoodResource*>(&resource) != nullptr; }

void IdleAnimal::addResource(Resource& resource) {
    if (!canAddResource(resource)) return;
    // The food is eaten, not kept: it flies to the mouth and is gone.
    resource.holder = this;
    Vec3 mouthAt = mouth ? mouth->position() : transform().position();
    Tweens::move(resource.transform(), mouthAt, 0.5f);
    if (eatingEffectTemplate && mouth) {
        Ref<Object> effect = eatingEffectTemplate;
        Ref<Transform> at = mouth;
        // The callback holds its own references and tests them, since the template or the mouth
        // may be gone a quarter second later.
        callAfter(0.25f, [effect, at] {
            if (!effect || !at) return;
            Object& made = instantiate(*effect, at->position(), Quat::identity(), at.get());
            made.transform().setLocalScale(effect->transform().localScale());
        });
    }
    // The delay equals the length of the flight to the mouth; change both together, or the food
    // vanishes early or lingers.
    destroy(resource.object(), 0.5f);
    start(doEatingSpell());
    happiness = std::clamp(happiness + (model ? model->foodHappinessIncrease : 0.0f), 0.0f, 1.0f);
    if (model) model->setHappiness(slot(), happiness);
    refresh();
}

// Each feed starts its own copy of this routine, but only the first of a spell sets the timestamp.
// Feeds at 0 s and 1 s: the check at 3 s finds 3 > 2 and ends the spell. If a feed at 3.5 s opens
// a new one, the check due at 4 s finds only 0.5 and leaves it running until 6.5 s.
Routine IdleAnimal::doEatingSpell() {
    if (!eating) {
        lastEatTimestamp = Clock::time();
        enterState(AnimationState::Eating);
        eating = true;
    }
    co_await seconds(SPELL_SECONDS);
    if (Clock::time() - lastEatTimestamp > SPELL_AT_LEAST) {
        eating = false;
        refresh();
    }
}

}  // namespace zel::game
