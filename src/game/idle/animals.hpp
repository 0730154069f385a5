#pragma once
// Farm animals. Each has a happiness 0..1 that falls steadily and rises with
// every crop the farmer feeds it; a bar over it shows how happy it is, and it
// plays the matching animation. Happiness runs on the wall clock, so animals
// get hungry while the player is away. An animal takes only food, and eats it.

#include "engine/scene/routine.hpp"
#include "game/idle/resources.hpp"

namespace zel {
class Animator;
}

namespace zel::game {

class IdleAnimalItemModel;
class Indexable;
class ProgressBar;

class IdleAnimal : public ResourceHolder {
public:
    enum class AnimationState { Eating = 0, Hungry = 1, Happy = 2, Idle = 3, Sad = 4 };
    static void describe(TypeBuilder<IdleAnimal>& type);
    static constexpr float HAPPY = 0.6f;            ///< At or above: happy.
    static constexpr float HUNGRY = 0.3f;           ///< At or above (and below happy): hungry; below: sad.
    static constexpr float SPELL_SECONDS = 3;       ///< Each feed's eating spell is looked at again this much later.
    static constexpr float SPELL_AT_LEAST = 2;      ///< A spell ends only once it has lasted longer than this.
    static constexpr float FRESH_HAPPINESS = 0.7f;  ///< Animals of a fresh purchase start this happy.

    Ref<Object> eatingEffectTemplate;
    Ref<Transform> mouth;
    float happiness = 1;  ///< 0..1.
    Ref<IdleAnimalItemModel> model;
    Ref<ProgressBar> happinessProgressBar;

    void validate(bool fix) override { (void)fix; }
    /// Only food.
    bool canAddResource(Resource& resource) override;
    /// Eats it; anything but food is ignored.
    void addResource(Resource& resource) override;
    AnimationState getState() const { return currentState; }
    bool isEating() const { return eating; }

private:
    void onEnable() override;
    void onFirstFrame() override;
    void onUpdate() override;
    void refresh();
    void enterState(AnimationState state);
    Routine doEatingSpell();
    int slot() const;

    AnimationState currentState = AnimationState::Idle;
    Ref<Animator> animator;
    float lastEatTimestamp = 0;  ///< Game time at which the current eating spell began.
    float happinessTimeScale = 0;
    bool eating = false;
    Ref<Indexable> indexable;
};

}  // namespace zel::game
