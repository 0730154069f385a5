#pragma once
// Reporters of the level events, on the game manager's object. The game
// manager calls each of them, in the order it found them, at every level event;
// each forwards to one outside service.

#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"

#include <string>

namespace zel::game {

/// `index` is the player's level number; the special arguments come from the loaded level.
class AnalyticsHelper : public Script {
public:
    static void describe(TypeBuilder<AnalyticsHelper>& type);

    virtual void OnLevelStarted(int index, bool isSpecial, std::string specialLevelPackName, int specialLevelIndex);
    virtual void OnLevelComplete(int index, bool isSpecial, std::string specialLevelPackName, int specialLevelIndex);
    virtual void OnLevelFailed(int index, std::string reason, bool isSpecial, std::string specialLevelPackName,
                               int specialLevelIndex);
    virtual void OnLevelSkipped(int index, bool isSpecial, std::string specialLevelPackName, int specialLevelIndex);
    virtual void OnLevelRestarted(int index, bool isSpecial, std::string specialLevelPackName, int specialLevelIndex);
    virtual void OnLevelExcessiveFailures(int index, int failureCount, bool isSpecial, std::string specialLevelPackName,
                                          int specialLevelIndex);
    /// Appended to the social reporter's event names.
    static std::string getSuffix() { return ""; }
};

/// Progression, design and error events to the analytics service.
class GameEventsAnalyticsHelper : public AnalyticsHelper {
public:
    static void describe(TypeBuilder<GameEventsAnalyticsHelper>&) {}

    void OnLevelStarted(int index, bool isSpecial, std::string specialLevelPackName, int specialLevelIndex) override;
    void OnLevelComplete(int index, bool isSpecial, std::string specialLevelPackName, int specialLevelIndex) override;
    void OnLevelFailed(int index, std::string reason, bool isSpecial, std::string specialLevelPackName,
                       int specialLevelIndex) override;
    void OnLevelSkipped(int index, bool isSpecial, std::string specialLevelPackName, int specialLevelIndex) override;
    void OnLevelRestarted(int index, bool isSpecial, std::string specialLevelPackName, int specialLevelIndex) override;
    void OnLevelExcessiveFailures(int index, int failureCount, bool isSpecial, std::string specialLevelPackName,
                                  int specialLevelIndex) override;
};

/// Regular levels' start, completion and failure go to the publisher's service once it is ready; the rest, and
/// every special level, to the analytics service as its base class sends them.
class TavrolinHelper : public GameEventsAnalyticsHelper {
public:
    static void describe(TypeBuilder<TavrolinHelper>&) {}

    void OnLevelStarted(int index, bool isSpecial, std::string specialLevelPackName, int specialLevelIndex) override;
    void OnLevelComplete(int index, bool isSpecial, std::string specialLevelPackName, int specialLevelIndex) override;
    void OnLevelFailed(int index, std::string reason, bool isSpecial, std::string specialLevelPackName,
                       int specialLevelIndex) override;
    void OnLevelRestarted(int index, bool isSpecial, std::string specialLevelPackName, int specialLevelIndex) override;

private:
    // Texts by value: they must outlive the caller's across the waits.
    Routine doLevelStarted(int index, bool isSpecial, std::string specialLevelPackName, int specialLevelIndex,
                           bool allowRetry);
    Routine doLevelComplete(int index, bool isSpecial, std::string specialLevelPackName, int specialLevelIndex,
                            bool allowRetry);
    Routine doLevelRestarted(int index, bool isSpecial, std::string specialLevelPackName, int specialLevelIndex);
};

/// App events to the social service, each with the parameter "Index"; restarts are not reported.
class SocialSdkAnalyticsHelper : public AnalyticsHelper {
public:
    static void describe(TypeBuilder<SocialSdkAnalyticsHelper>&) {}

    void OnLevelStarted(int index, bool isSpecial, std::string specialLevelPackName, int specialLevelIndex) override;
    void OnLevelComplete(int index, bool isSpecial, std::string specialLevelPackName, int specialLevelIndex) override;
    void OnLevelFailed(int index, std::string reason, bool isSpecial, std::string specialLevelPackName,
                       int specialLevelIndex) override;
    void OnLevelSkipped(int index, bool isSpecial, std::string specialLevelPackName, int specialLevelIndex) override;
    void OnLevelExcessiveFailures(int index, int failureCount, bool isSpecial, std::string specialLevelPackName,
                                  int specialLevelIndex) override;
};

/// Reporters of two further services that take nothing from the game.
class MetricsSdkAnalyticsHelper : public AnalyticsHelper {
public:
    static void describe(TypeBuilder<MetricsSdkAnalyticsHelper>&) {}
};

class AttributionSdkAnalyticsHelper : public AnalyticsHelper {
public:
    static void describe(TypeBuilder<AttributionSdkAnalyticsHelper>&) {}
};

/// Marks a level template on which the game asks for the store's review.
class RequestReview : public Script {
public:
    static void describe(TypeBuilder<RequestReview>&) {}
};

}  // namespace zel::game
