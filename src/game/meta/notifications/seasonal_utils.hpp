#pragma once
// The seasons of the year that content can be tied to, by the UTC calendar.

#include <ctime>

namespace zel::game {

class SeasonalUtils {
public:
    enum class Season : int { Halloween = 0, Regular = 1 };

    /// Regular is always on; Halloween runs from 21 October 00:00 to 1 November 00:00 UTC, both included.
    static bool isWithinSeason(Season season);
    static bool isWithinSeason(Season season, std::time_t nowUtc);
    /// Seconds since the epoch. The climax (29 October) changes only the start; other seasons answer now.
    static std::time_t getSeasonStartDate(Season season, bool climax);
    static std::time_t getSeasonEndDate(Season season, bool climax);
    static std::time_t getSeasonStartDate(Season season, bool climax, std::time_t nowUtc);
    static std::time_t getSeasonEndDate(Season season, bool climax, std::time_t nowUtc);
};

}  // namespace zel::game
