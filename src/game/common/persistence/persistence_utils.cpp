/*
 * Carries flags, vectors, timestamps and one-time random picks to and from the ints and floats of
 * `Preferences`. The current time comes from `Clock`, is counted from a date given by
 * `secondsAtDate`, and passes `toStoredSeconds` before it is stored. The reading methods set
 * nothing, except `isChosen`, which stores its first draw.
 */
#include "game/common/persistence/persistence_utils.hpp"

#include "engine/preferences/preferences.hpp"
#include "engine/scene/clock.hpp"
#include "game/common/util/utils.hpp"

#include <cmath>
#include <limits>

namespace zel::game {

bool PersistenceUtils::getBool(const std::string& key, bool defaultValue) {
    return intToBool(Preferences::getInt(key, boolToInt(defaultValue)));
}

void PersistenceUtils::setBool(const std::string& key, bool value) { Preferences::setInt(key, boolToInt(value)); }

Vec3 PersistenceUtils::getVector3(const std::string& key, Vec3 defaultValue) {
    return {Preferences::getFloat(key + ".x", defaultValue.x), Preferences::getFloat(key + ".y", defaultValue.y),
            Preferences::getFloat(key + ".z", defaultValue.z)};
}

void PersistenceUtils::setVector3(const std::string& key, Vec3 value) {
    Preferences::setFloat(key + ".x", value.x);
    Preferences::setFloat(key + ".y", value.y);
    Preferences::setFloat(key + ".z", value.z);
}

int PersistenceUtils::toStoredSeconds(double seconds) {
    // Tested first, because a NaN would fail both range checks and reach the cast.
    if (std::isnan(seconds)) return 0;
    double whole = std::trunc(seconds);
    // Casting a double outside int's range is undefined, so the limits come first: 3e9 gives
    // 2147483647, and -3.7 gives -3.
    if (whole <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (whole >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return int(whole);
}

int PersistenceUtils::getEpochSeconds(const std::string& key) { return Preferences::getInt(key, 0); }

int PersistenceUtils::getEpochSecondsNow(const std::string& key) {
    // The -1 stands for a missing key, so a stored negative time also counts as missing.
    int stored = Preferences::getInt(key, -1);
    return stored >= 0 ? stored : toStoredSeconds(TimeUtils::getEpochSeconds());
}

void PersistenceUtils::setEpochSecondsNow(const std::string& key) {
    Preferences::setInt(key, toStoredSeconds(TimeUtils::getEpochSeconds()));
    Preferences::save();
}

void PersistenceUtils::setEpochSeconds(const std::string& key, int epoch) { Preferences::setInt(key, epoch); }

double TimeUtils::secondsAtDate(int year, int month, int day) {
    // Days from the civil calendar (proleptic Gregorian), March-based so that the leap day comes last.
    int y = year - (month <= 2 ? 1 : 0);
    // Integer division rounds toward zero; taking off 399 makes it round down for negative years,
    // so `yoe` stays within 0..399.
    int era = (y >= 0 ? y : y - 399) / 400;
    int yoe = y - era * 400;
    int mp = (month + 9) % 12;
    int doy = (153 * mp + 2) / 5 + day - 1;
    int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 2020-01-01, y is 2019, era 5, yoe 19, mp 10, doy 306 and doe 7245, which gives 18262
    // days since 1970-01-01.
    double days = double(era) * 146097 + doe - 719468;
    return days * 86400;
}

double TimeUtils::getEpochSeconds() { return Clock::localNow() - secondsAtDate(2020, 1, 1); }

bool TimeUtils::isBeforeDay(int year, int month, int day) { return Clock::utcNow() < secondsAtDate(year, month, day); }

bool RandomPlayerSampler::isChosen() {
    int stored = Preferences::getInt(persistenceKey, 0);
    if (stored == 0) {
        int r = RandomUtils::getRange(0, 100);
        // With probability 0.25 a draw of 24 is chosen and 25 is not. Storing 2 rather than 0 for
        // "not chosen" keeps the draw from being repeated.
        stored = float(r) / 100 < probability ? 1 : 2;
        Preferences::setInt(persistenceKey, stored);
    }
    return stored == 1;
}

void RandomPlayerSampler::setChosen(bool chosen) {
    Preferences::setInt(persistenceKey, chosenAsIndex(chosen));
    Preferences::save();
}

}  // namespace zel::game
