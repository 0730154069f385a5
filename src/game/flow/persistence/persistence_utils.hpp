#pragma once
// How the game keeps flags, vectors and timestamps in the preference store.

#include <cstdint>
#include <string>

namespace zel::game {

class PersistenceUtils {
public:
    static bool getBool(const std::string& key, bool defaultValue);
    static void setBool(const std::string& key, bool value);
    static std::int64_t getEpochSeconds(const std::string& key);
    static void setEpochSecondsNow(const std::string& key);
};

class TimeUtils {
public:
    static std::int64_t getEpochSeconds();
    static std::int64_t getEpochHours();
};

}  // namespace zel::game
