#pragma once
// Reporters of the level events, on the game manager's object.

#include "engine/scene/component.hpp"

#include <string>

namespace zel::game {

class AnalyticsHelper : public Script {
public:
    static void describe(TypeBuilder<AnalyticsHelper>& type);

    virtual void OnLevelStarted(int index, bool isSpecial, std::string specialLevelPackName, int specialLevelIndex);
    virtual void OnLevelComplete(int index, bool isSpecial, std::string specialLevelPackName, int specialLevelIndex);
    virtual void OnLevelSkipped(int index, bool isSpecial, std::string specialLevelPackName, int specialLevelIndex);
    virtual void OnLevelRestarted(int index, bool isSpecial, std::string specialLevelPackName, int specialLevelIndex);
    virtual void OnLevelFailed(int index, std::string reason, bool isSpecial, std::string specialLevelPackName,
                               int specialLevelIndex);
    virtual void OnLevelExcessiveFailures(int index, int failureCount, bool isSpecial, std::string specialLevelPackName,
                                          int specialLevelIndex);
};

}  // namespace zel::game
