/*
 * Carries out what happens when a dialogue answer is chosen. One entry point picks between failing
 * the level, playing a wired event first, or going straight on through the callback it was given.
 * On the event path the callback is stored, and the dialogue moves on only when
 * forceAdvanceSpeechBubble runs it.
 */
#include "game/scripting/speech/dialogue_bubbles.hpp"

#include "engine/canvas/rect_transform.hpp"
#include "engine/canvas/text.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/object.hpp"
#include "game/common/search/transform_extensions.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/screens/customisations.hpp"
#include "game/flow/steps/level_completion_cut_scene.hpp"

namespace zel::game {

void SpeechBubble::describe(TypeBuilder<SpeechBubble>& type) {
    type.field("failWhenSelected", &SpeechBubble::failWhenSelected)
        .field("advanceEvent", &SpeechBubble::advanceEvent)
        .operation("forceAdvanceSpeechBubble", &SpeechBubble::forceAdvanceSpeechBubble);
}

void SpeechBubble::onCreate() {
    rectTransform = dynamic_cast<RectTransform*>(&transform());
    text = TransformUtils::find<Text>(&transform(), 5, true);
}

// A failing bubble ignores both its wired event and the callback, so the dialogue never goes on
// from it.
void SpeechBubble::advanceSpeechBubble(Callback<> callback) {
    if (failWhenSelected) {
        object().setActive(true);
        start(doFail());
    } else if (advanceEvent.wiredCount() > 0) {
        // Stored before the event fires, because a listener may call forceAdvanceSpeechBubble
        // during the invoke itself.
        lastActionCallbackToAdvanceSpeech = std::move(callback);
        advanceEvent.invoke();
    } else if (callback) {
        callback();
    }
}

void SpeechBubble::forceAdvanceSpeechBubble() {
    // Runs from a local copy, so the callback may lead to another choice that overwrites the field
    // while it is still executing.
    auto callback = lastActionCallbackToAdvanceSpeech;
    if (callback) callback();
}

Routine SpeechBubble::doFail() {
    co_await seconds(1);
    Level* level = TransformExtensions::findLevelParent(transform());
    if (!level) {
        Log::write(LogLevel::Error, "A wrong answer outside a level fails nothing", object().path());
        co_return;
    }
    // After a failure in a row the same wrong answer wins instead; content relies on this forgiveness.
    GameManager* manager = GameManager::Instance.get();
    if (manager && manager->numberOfLevelFailsInARow > 0) {
        const Transform* root = &level->transform();
        if (auto* title = TransformUtils::find<TitleCompletionUICustomization>(root, 3, true)) title->setEnabled(true);
        // Only a found cut scene ends the routine here; without one, control falls through to the
        // failure below. The delays are zeroed before activation so that they are in place when it
        // starts.
        if (auto* completion = TransformUtils::find<LevelCompletionCutScene>(root, 5, true)) {
            completion->delayBeforeShowingConfetti = 0;
            completion->delayBeforeCompletion = 0;
            completion->object().setActive(true);
            co_return;
        }
    }
    level->finishLevelWithFailure();
}

}  // namespace zel::game
