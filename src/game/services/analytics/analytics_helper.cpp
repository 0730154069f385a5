/*
 * Turns level events into calls on the platform's analytics, publisher and social services. The
 * base class does nothing, so a reporter overrides just the events it sends. The analytics
 * reporter sends at once, and its publisher subclass first waits for the next frame and for a
 * ready publisher on starts, completions and restarts, then either calls the publisher or falls
 * back on its base. The social reporter sends at once if its service is initialized. The analytics
 * and publisher reporters stay silent in the editor; the social one makes no such check itself.
 */
#include "game/services/analytics/analytics_helper.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/world.hpp"
#include "platform/platform.hpp"

#include <map>

namespace zel::game {
namespace {

using platform::ErrorSeverity;
using platform::ProgressionStatus;

constexpr float kPublisherRetry = 5;  ///< Seconds before the one retry of a start or completion.

platform::Analytics& analytics() { return platform::Platform::current().analytics(); }
platform::Publisher& publisher() { return platform::Platform::current().publisher(); }
platform::Social& social() { return platform::Platform::current().social(); }

// Pack "Cat" with index 3 gives "Cat3", so its start goes out as "PackStartCat3".
std::string special(const std::string& pack, int k) { return pack + std::to_string(k); }

}  // namespace

void AnalyticsHelper::describe(TypeBuilder<AnalyticsHelper>&) {}
// Empty bodies rather than pure virtuals: the metrics and attribution reporters override nothing
// and must still be concrete.
void AnalyticsHelper::OnLevelStarted(int, bool, std::string, int) {}
void AnalyticsHelper::OnLevelComplete(int, bool, std::string, int) {}
void AnalyticsHelper::OnLevelFailed(int, std::string, bool, std::string, int) {}
void AnalyticsHelper::OnLevelSkipped(int, bool, std::string, int) {}
void AnalyticsHelper::OnLevelRestarted(int, bool, std::string, int) {}
void AnalyticsHelper::OnLevelExcessiveFailures(int, int, bool, std::string, int) {}

void GameEventsAnalyticsHelper::OnLevelStarted(int index, bool isSpecial, std::string pack, int k) {
    if (World::inEditor()) return;
    // Special levels go out as design events named after their pack, which keeps them out of the
    // progression that is keyed by the player's level number.
    if (isSpecial)
        analytics().designEvent("PackStart" + special(pack, k));
    else
        analytics().progressionEvent(ProgressionStatus::Start, std::to_string(index));
}

void GameEventsAnalyticsHelper::OnLevelComplete(int index, bool isSpecial, std::string pack, int k) {
    if (World::inEditor()) return;
    if (isSpecial)
        analytics().designEvent("PackDone" + special(pack, k));
    else
        analytics().progressionEvent(ProgressionStatus::Complete, std::to_string(index));
}

// The reason is dropped here; the social reporter is the one that sends it.
void GameEventsAnalyticsHelper::OnLevelFailed(int index, std::string, bool isSpecial, std::string pack, int k) {
    if (World::inEditor()) return;
    if (isSpecial)
        analytics().designEvent("PackFail" + special(pack, k));
    else
        analytics().progressionEvent(ProgressionStatus::Fail, std::to_string(index));
}

void GameEventsAnalyticsHelper::OnLevelSkipped(int index, bool isSpecial, std::string pack, int k) {
    if (World::inEditor()) return;
    // Skips travel as error events of severity Warning, restarts as Info, with the level in the
    // message text.
    analytics().errorEvent(ErrorSeverity::Warning,
                           isSpecial ? "Skipped " + special(pack, k) : "Level Skipped " + std::to_string(index));
}

void GameEventsAnalyticsHelper::OnLevelRestarted(int index, bool isSpecial, std::string pack, int k) {
    if (World::inEditor()) return;
    analytics().errorEvent(ErrorSeverity::Info,
                           isSpecial ? "Restart " + special(pack, k) : "Level Restart " + std::to_string(index));
}

// The failure count is not sent, just the level it belongs to.
void GameEventsAnalyticsHelper::OnLevelExcessiveFailures(int index, int, bool isSpecial, std::string pack, int k) {
    if (World::inEditor()) return;
    analytics().errorEvent(ErrorSeverity::Warning, isSpecial ? "Excessive Fail " + special(pack, k)
                                                             : "Excessive Failures " + std::to_string(index));
}

void TavrolinHelper::OnLevelStarted(int index, bool isSpecial, std::string pack, int k) {
    if (World::inEditor()) return;
    start(doLevelStarted(index, isSpecial, std::move(pack), k, true));
}

// Sends on the next frame if the publisher is ready. Otherwise it waits five seconds and starts
// itself once more with allowRetry false; that second pass waits a frame too, then sends or gives
// up with a log line.
Routine TavrolinHelper::doLevelStarted(int index, bool isSpecial, std::string pack, int k, bool allowRetry) {
    co_await nextFrame();
    if (publisher().isReady()) {
        logInfo("Issuing level start analytics {}{}", pack, index);
        // The class name before the call matters: a plain virtual call would come back to this
        // class's OnLevelStarted and start a new routine each time, without end. Special levels
        // wait for the publisher as well, although the analytics service receives them.
        if (isSpecial)
            GameEventsAnalyticsHelper::OnLevelStarted(index, isSpecial, pack, k);
        else
            publisher().levelStarted(index);
    } else if (allowRetry) {
        logInfo("Retrying level start analytics {}", index);
        co_await seconds(kPublisherRetry);
        start(doLevelStarted(index, isSpecial, pack, k, false));
    } else {
        logInfo("Unable to log level start");
    }
}

void TavrolinHelper::OnLevelComplete(int index, bool isSpecial, std::string pack, int k) {
    if (World::inEditor()) return;
    start(doLevelComplete(index, isSpecial, std::move(pack), k, true));
}

Routine TavrolinHelper::doLevelComplete(int index, bool isSpecial, std::string pack, int k, bool allowRetry) {
    co_await nextFrame();
    if (publisher().isReady()) {
        // The same qualified call as for a start, for the same reason. The publisher gets an empty
        // callback, since nothing here waits for its answer.
        if (isSpecial)
            GameEventsAnalyticsHelper::OnLevelComplete(index, isSpecial, pack, k);
        else
            publisher().levelCompleted(index, [] {});
    } else if (allowRetry) {
        co_await seconds(kPublisherRetry);
        start(doLevelComplete(index, isSpecial, pack, k, false));
    }
}

void TavrolinHelper::OnLevelFailed(int index, std::string reason, bool isSpecial, std::string pack, int k) {
    // No retry: a failure while the publisher is not ready is not reported here at all.
    if (World::inEditor() || !publisher().isReady()) return;
    // Sent within the call itself, without the frame's wait of the other events, so a failure can
    // go out before a start or completion reported in the same frame.
    if (isSpecial)
        GameEventsAnalyticsHelper::OnLevelFailed(index, std::move(reason), isSpecial, std::move(pack), k);
    else
        publisher().levelFailed(index, [] {});
}

void TavrolinHelper::OnLevelRestarted(int index, bool isSpecial, std::string pack, int k) {
    if (World::inEditor()) return;
    start(doLevelRestarted(index, isSpecial, std::move(pack), k));
}

// Regular and special restarts both go to the analytics service, yet still depend on the publisher
// being ready; if it is not, the restart is dropped without a retry. Skips and excessive failures
// are not overridden, so they go through the base class whatever the publisher's state.
Routine TavrolinHelper::doLevelRestarted(int index, bool isSpecial, std::string pack, int k) {
    co_await nextFrame();
    if (publisher().isReady()) GameEventsAnalyticsHelper::OnLevelRestarted(index, isSpecial, pack, k);
}

namespace {

// Events that come before the service is initialized are dropped, not queued.
void socialEvent(const std::string& name, const std::map<std::string, int>& parameters) {
    if (!social().isInitialized()) return;
    social().appEvent(name, parameters);
}

}  // namespace

// Special levels are not told apart here: they share the event name and carry the player's level
// number.
void SocialSdkAnalyticsHelper::OnLevelStarted(int index, bool, std::string, int) {
    socialEvent("LevelStarted" + getSuffix(), {{"Index", index}});
}

void SocialSdkAnalyticsHelper::OnLevelComplete(int index, bool, std::string, int) {
    socialEvent("LevelComplete" + getSuffix(), {{"Index", index}});
}

void SocialSdkAnalyticsHelper::OnLevelFailed(int index, std::string reason, bool, std::string, int) {
    socialEvent("LevelFailed" + getSuffix(), {{"Index", index}});
    // A failure with a reason is sent twice, under the general name and under one that ends in the
    // reason, so the general event still counts all failures.
    if (!reason.empty()) socialEvent("LevelFailed" + getSuffix() + "_" + reason, {{"Index", index}});
}

void SocialSdkAnalyticsHelper::OnLevelSkipped(int index, bool, std::string, int) {
    socialEvent("LevelSkipped" + getSuffix(), {{"Index", index}});
}

void SocialSdkAnalyticsHelper::OnLevelExcessiveFailures(int index, int failureCount, bool, std::string, int) {
    socialEvent("LevelExcessFail" + getSuffix(), {{"Index", index}, {"Fails", failureCount}});
}

}  // namespace zel::game
