#pragma once
// How the game keeps what the preference store has no type for. A flag is an
// int, true only when exactly 1. A vector is three floats under key + ".x",
// ".y" and ".z". A timestamp is whole seconds since 2020-01-01 00:00 on the
// device's local clock. Nothing here saves unless it says so.

#include "engine/math/vector.hpp"

#include <string>

namespace zel::game {

class PersistenceUtils {
public:
    static int boolToInt(bool b) { return b ? 1 : 0; }
    static bool intToBool(int i) { return i == 1; }

    static bool getBool(const std::string& key, bool defaultValue);
    static void setBool(const std::string& key, bool value);
    static bool getPersistedBool(const std::string& key, bool defaultValue) { return getBool(key, defaultValue); }
    static void setPersistedBool(const std::string& key, bool value) { setBool(key, value); }

    /// Each component falls back to the default's own.
    static Vec3 getVector3(const std::string& key, Vec3 defaultValue);
    static void setVector3(const std::string& key, Vec3 value);

    /// Whole seconds toward zero, held to the range of a stored int; not a number gives 0.
    static int toStoredSeconds(double seconds);
    /// The stored timestamp, 0 when there is none.
    static int getEpochSeconds(const std::string& key);
    /// The stored timestamp when there is one (0 included), else now; stores nothing.
    static int getEpochSecondsNow(const std::string& key);
    /// Stores now and saves.
    static void setEpochSecondsNow(const std::string& key);
    static void setEpochSeconds(const std::string& key, int epoch);
};

/// Spans on the device's local clock: calendar differences with no daylight-saving correction.
class TimeUtils {
public:
    /// Seconds since 2020-01-01 00:00 local time.
    static double getEpochSeconds();
    /// Hours since 2001-01-01 00:00 local time; minutes instead while the switch that emulates the delay
    /// since launch is on, so that a tester sees hours pass in minutes. Defined beside the switches
    /// (feature_flags.cpp), which this floor cannot see.
    static double getEpochHours();
    /// Whether it is now (UTC) earlier than 00:00 UTC of that date; month 1..12.
    static bool isBeforeDay(int year, int month, int day);
    /// Seconds from 1970-01-01 to 00:00 of a calendar date, counted as if in UTC.
    static double secondsAtDate(int year, int month, int day);
};

/// Picks a share of players once per device and keeps the choice: stored 1 chosen, 2 not, 0 undecided.
class RandomPlayerSampler {
public:
    RandomPlayerSampler(std::string persistenceKey, float probability)
        : probability(probability), persistenceKey(std::move(persistenceKey)) {}

    float probability;  ///< 0..1, the share of players chosen.
    std::string persistenceKey;

    /// Decides on the first call (stored without a save); the same answer ever after.
    bool isChosen();
    /// Stores the choice and saves.
    void setChosen(bool chosen);
    static int chosenAsIndex(bool chosen) { return chosen ? 1 : 2; }
};

}  // namespace zel::game
