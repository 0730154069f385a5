#pragma once
// Content tied to the calendar: a level played once and skipped ever after,
// and an enabling action that acts only within its season.

#include "game/flow/level/level.hpp"
#include "game/meta/notifications/seasonal_utils.hpp"
#include "game/scripting/actions/object_state_actions.hpp"

#include <string>

namespace zel::game {

/// Marked as played when it starts, so every later load skips it.
class SeasonalLevel : public BlendShapeLevel {
public:
    static void describe(TypeBuilder<SeasonalLevel>& type);
    std::string persistenceKey;  ///< The stored flag that it was played.

    static void markAsPlayed(const std::string& persistenceKey);
    static bool wasPlayed(const std::string& persistenceKey);
    bool shouldLevelBeSkipped() override { return wasPlayed(persistenceKey); }

protected:
    void onCreate() override { BlendShapeLevel::onCreate(); }
    void onFirstFrame() override;
};

/// Enables its targets when enabled, only within `season`.
class SeasonalEnableComponent : public EnableComponent {
public:
    static void describe(TypeBuilder<SeasonalEnableComponent>& type);
    SeasonalUtils::Season season = SeasonalUtils::Season::Regular;

protected:
    void onEnable() override;
};

}  // namespace zel::game
