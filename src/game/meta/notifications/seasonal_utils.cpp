#include "game/meta/notifications/seasonal_utils.hpp"

#include "engine/scene/clock.hpp"
#include "engine/scene/world.hpp"

#include <cmath>

namespace zel::game {

namespace {

/// Days from 1970-01-01 to a civil date (proleptic Gregorian).
long long daysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    long long era = (y >= 0 ? y : y - 399) / 400;
    long long yoe = y - era * 400;
    long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

int utcYear(std::time_t now) {
    std::tm parts{};
    gmtime_r(&now, &parts);
    return parts.tm_year + 1900;
}

std::time_t utcMidnight(int year, int month, int day) { return std::time_t(daysFromCivil(year, month, day) * 86400); }

/// The world's wall clock, which tests and testers can move; the system's outside a world.
std::time_t utcNow() { return World::currentOrNull() ? std::time_t(std::floor(Clock::utcNow())) : std::time(nullptr); }

}  // namespace

bool SeasonalUtils::isWithinSeason(Season season) { return isWithinSeason(season, utcNow()); }

bool SeasonalUtils::isWithinSeason(Season season, std::time_t now) {
    if (season == Season::Regular) return true;
    if (season != Season::Halloween) return false;
    return now >= getSeasonStartDate(season, false, now) && now <= getSeasonEndDate(season, false, now);
}

std::time_t SeasonalUtils::getSeasonStartDate(Season season, bool climax) {
    return getSeasonStartDate(season, climax, utcNow());
}

std::time_t SeasonalUtils::getSeasonEndDate(Season season, bool climax) {
    return getSeasonEndDate(season, climax, utcNow());
}

std::time_t SeasonalUtils::getSeasonStartDate(Season season, bool climax, std::time_t now) {
    if (season != Season::Halloween) return now;
    return utcMidnight(utcYear(now), 10, climax ? 29 : 21);
}

std::time_t SeasonalUtils::getSeasonEndDate(Season season, bool, std::time_t now) {
    if (season != Season::Halloween) return now;
    return utcMidnight(utcYear(now), 11, 1);
}

}  // namespace zel::game
