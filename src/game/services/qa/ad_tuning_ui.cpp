#include "game/services/qa/ad_tuning_ui.hpp"

#include "engine/canvas/rect_transform.hpp"
#include "engine/canvas/text.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"
#include "game/flow/switches/decimal_text.hpp"
#include "game/services/ads/ad_manager.hpp"
#include "platform/platform.hpp"

#include <algorithm>

namespace zel::game {
namespace {

constexpr float kMonitorSeconds = 1;

bool gameJustStarted() { return TavrolinAdManager::Instance && TavrolinAdManager::Instance->isGameJustStarted(); }

}  // namespace

void AdManagerDebugUI::describe(TypeBuilder<AdManagerDebugUI>& type) {
    type.field("fg", &AdManagerDebugUI::fg)
        .field("barWidth", &AdManagerDebugUI::barWidth)
        .field("text", &AdManagerDebugUI::text)
        .runTimeField("adLock", &AdManagerDebugUI::adLock)
        .operation("refresh", &AdManagerDebugUI::refresh);
}

void AdManagerDebugUI::onFirstFrame() {
    if (fg) fg->object().setActive(false);
    start(doMonitor());
    if (fg) barWidth = fg->rect().width;
    UIManager::onFirstFrame();
}

Routine AdManagerDebugUI::doMonitor() {
    while (true) {
        co_await seconds(kMonitorSeconds);
        refresh();
    }
}

void AdManagerDebugUI::refresh() {
    // Every lock counts, several on one object included: the manager lays them all on its own.
    adLock = {};
    for (AdLock* lock : world().findAll<AdLock>())
        if (!adLock || lock->startTimestamp > adLock->startTimestamp) adLock = lock;
    if (fg) fg->object().setActive(adLock || gameJustStarted());
    if (!text) return;
    // The network's own answers: mock ads do not change them.
    auto& ads = platform::Platform::current().ads();
    TavrolinAdManager* manager = TavrolinAdManager::Instance.get();
    text->setText("ABcooldown: " + decimalText(manager ? manager->ABcooldown : 0) +
                  " ABlevel: " + decimalText(manager ? manager->ABlevel : 0) +
                  " RV Rdy: " + (ads.isRewardedVideoAvailable() ? "Yes" : "No") +
                  " Intr Rdy: " + (ads.isInterstitialReady() ? "Yes" : "No"));
}

void AdManagerDebugUI::onUpdate() {
    if (!adLock || !fg) return;
    float p = 0;
    if (!gameJustStarted())
        // A lock with no life (a remote cooldown of 0) has run out at once: the bar is empty, not undefined.
        p = adLock->life > 0 ? (Clock::time() - adLock->startTimestamp) / adLock->life : 1;
    p = std::clamp(p, 0.0f, 1.0f);
    fg->setOffsetMax({-(p * barWidth), fg->offsetMax().y});
}

}  // namespace zel::game
