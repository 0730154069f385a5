#include "game/meta/notifications/seasonal_level.hpp"

#include "engine/core/log.hpp"
#include "engine/preferences/preferences.hpp"
#include "engine/scene/object.hpp"
#include "game/common/persistence/persistence_utils.hpp"

namespace zel::game {
namespace {

void checkKey(const std::string& key) {
    if (key.empty()) logError("Seasonal level persistence key is empty!");
}

}  // namespace

void SeasonalLevel::describe(TypeBuilder<SeasonalLevel>& type) {
    type.field("persistenceKey", &SeasonalLevel::persistenceKey);
}

void SeasonalLevel::onFirstFrame() {
    BlendShapeLevel::onFirstFrame();
    // Marked at its start, not its end: a player who leaves it half-way does not meet it again.
    markAsPlayed(persistenceKey);
}

void SeasonalLevel::markAsPlayed(const std::string& key) {
    checkKey(key);
    PersistenceUtils::setBool(key, true);
    Preferences::save();
}

bool SeasonalLevel::wasPlayed(const std::string& key) {
    checkKey(key);
    return PersistenceUtils::getBool(key, false);
}

void SeasonalEnableComponent::describe(TypeBuilder<SeasonalEnableComponent>& type) {
    type.field("season", &SeasonalEnableComponent::season);
}

void SeasonalEnableComponent::onEnable() {
    if (SeasonalUtils::isWithinSeason(season)) EnableComponent::onEnable();
}

}  // namespace zel::game
