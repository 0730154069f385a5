/*
 * Kills kept tweens and forgets them, detaching the list before walking it.
 */
#include "game/scripting/kit/kept_tweens.hpp"

namespace zel::game {

void TweenKeeper::killTween() {
    tween.kill();
    tween = {};
    auto kept = std::move(tweens);
    tweens.clear();
    for (auto& t : kept) t.kill();
}

}  // namespace zel::game
