/*
 * Drives animators, legacy clips and scale tweens from component callbacks. The random loop keeps
 * itself going: each sequence ends in a callback that builds the next one, until its tweens are
 * killed. The scale pulse is one endless sequence whose goal, timing and ease come from the
 * derived class. The others act once when enabled or when a button calls them, except AniEnd,
 * which polls its animator on update.
 */
#include "game/scripting/animation/animation_players.hpp"

#include "engine/animation/animator.hpp"
#include "engine/animation/legacy_animation.hpp"
#include "engine/scene/object.hpp"
#include "game/common/util/utils.hpp"
#include "game/scripting/animation/animation_utils.hpp"

#include <stdexcept>

namespace zel::game {

void TriggerRandomAnimations::RandomAnimation::describe(TypeBuilder<RandomAnimation>& type) {
    type.field("animationName", &RandomAnimation::animationName)
        .field("triggerName", &RandomAnimation::triggerName)
        .field("delayBeforeNext", &RandomAnimation::delayBeforeNext)
        .field("duration", &RandomAnimation::duration);
}

void TriggerRandomAnimations::describe(TypeBuilder<TriggerRandomAnimations>& type) {
    type.field("animations", &TriggerRandomAnimations::animations)
        .field("animator", &TriggerRandomAnimations::animator)
        .field("animationPlayedListeners", &TriggerRandomAnimations::animationPlayedListeners);
}

// Lengths are filled in before the first pick because playNextAnimation copies a whole entry,
// duration included. An entry added afterwards keeps the duration it came with until the next
// enabling. A clip that isn't found gets 0, so its idle trigger follows without a wait.
void TriggerRandomAnimations::onEnable() {
    for (RandomAnimation& a : animations) a.duration = AnimationUtils::getAnimationDuration(*animator, a.animationName);
    playNextAnimation();
}

void TriggerRandomAnimations::playNextAnimation() {
    // Copied: listeners may edit the list.
    RandomAnimation next = CollectionUtils::random(animations);
    float interval = RandomUtils::getRandom(next.delayBeforeNext);
    animator->setTrigger(next.triggerName);
    animationPlayedListeners.invoke();
    // With a clip of 2 s and a drawn pause of 1.5 s, the idle trigger is set at 2 s and the next
    // animation starts at 3.5 s.
    Sequence s = Tweens::sequence(*this);
    s.appendInterval(next.duration)
        .appendCallback(*this, [this] { animator->setTrigger("CombatIdle"); })
        .appendInterval(interval)
        .appendCallback(*this, [this] { playNextAnimation(); });
    // The next round starts only from the last callback of this sequence, so killing the kept
    // sequence on disabling breaks the whole chain.
    keep(s);
}

void PlayCharacterAnimation::describe(TypeBuilder<PlayCharacterAnimation>& type) {
    type.field("characterAnimators", &PlayCharacterAnimation::characterAnimators)
        .field("onPurchasedTrigger", &PlayCharacterAnimation::onPurchasedTrigger)
        .operation("Button_PlayOnPurchasedAnimation", &PlayCharacterAnimation::Button_PlayOnPurchasedAnimation);
}

void PlayCharacterAnimation::Button_PlayOnPurchasedAnimation() {
    CollectionUtils::random(characterAnimators)->setTrigger(onPurchasedTrigger);
}

void PlayLegacyAnimation::describe(TypeBuilder<PlayLegacyAnimation>& type) {
    type.field("animation", &PlayLegacyAnimation::animation)
        .field("name", &PlayLegacyAnimation::clipName)
        .field("speed", &PlayLegacyAnimation::speed);
}

void PlayLegacyAnimation::onEnable() {
    ClipState* state = animation->state(clipName);
    // Raised before anything is changed, so an unknown clip leaves the animation as it was.
    if (!state) throw std::runtime_error("The legacy animation has no clip " + clipName);
    state->speed = speed;
    animation->play(clipName);
}

void EnableOnMatchingAnimation::describe(TypeBuilder<EnableOnMatchingAnimation>& type) {
    type.field("animator", &EnableOnMatchingAnimation::animator)
        .field("animationName", &EnableOnMatchingAnimation::animationName)
        .field("component", &EnableOnMatchingAnimation::component)
        .field("reverse", &EnableOnMatchingAnimation::reverse);
}

void EnableOnMatchingAnimation::onEnable() {
    // Checked once per enabling, not watched. The != flips the match: a matching clip gives true,
    // which passes with `reverse` false and fails with it true. An animator without a clip reads
    // as an empty name, so with `reverse` it passes for any non-empty `animationName`.
    if ((AnimationUtils::getCurrentAnimatorClipName(*animator) == animationName) != reverse)
        component->setEnabled(true);
}

void AniEnd::onFirstFrame() {
    animator = object().getComponent<Animator>();
    if (!animator) throw std::runtime_error("AniEnd needs an animator on its own object");
}

void AniEnd::onUpdate() {
    // Compares the name of the state, not of the clip it plays.
    if (animator && animator->currentState().isName("AniEnd")) object().setActive(false);
}

void CloneAnimation::describe(TypeBuilder<CloneAnimation>& type) {
    type.field("myInputFieldPath", &CloneAnimation::myInputFieldPath)
        .field("myInputFieldName", &CloneAnimation::myInputFieldName)
        .field("myPSC", &CloneAnimation::myPSC)
        .operation("CloneCurrentAnimation", &CloneAnimation::CloneCurrentAnimation);
}

void ScalePulse::onFirstFrame() {
    // The scale found on the first frame is the one each pulse returns to, so a size set before
    // then is kept as the resting size. A full pulse takes twice halfPeriod(): 1 s for
    // StretchAnimation, 2 s for StretchScaleAnimationEffect.
    Vec3 rest = transform().localScale();
    pulse = Tweens::sequence(*this);
    pulse.append(Tweens::scale(transform(), pulseScale(), halfPeriod()).ease(pulseEase()))
        .append(Tweens::scale(transform(), rest, halfPeriod()).ease(pulseEase()))
        .loops(-1);
}

void StretchAnimation::describe(TypeBuilder<StretchAnimation>& type) {
    type.field("endScale", &StretchAnimation::endScale);
}

void StretchScaleAnimationEffect::describe(TypeBuilder<StretchScaleAnimationEffect>& type) {
    type.field("stretchedScale", &StretchScaleAnimationEffect::stretchedScale);
}

}  // namespace zel::game
