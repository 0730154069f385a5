#pragma once
// The game's log: three levels, an optional context (an object's path), a
// switch to silence it, and sinks so that tests and play scripts can read it.
// Safe to call from any thread.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zel {

enum class LogLevel { Info, Warning, Error };

struct LogRecord {
    LogLevel level = LogLevel::Info;
    std::string text;
    std::string context;  ///< Path of the object the line is about; empty when none.
    bool caught = false;  ///< An error the frame loop caught: delivered even while logging is off.
};

class Log {
public:
    using Sink = std::function<void(const LogRecord&)>;

    static void write(LogLevel level, std::string_view text, std::string_view context = {});
    /// An error caught around a hook, routine, listener or callback.
    static void caught(std::string_view text, std::string_view context);

    static bool enabled();
    static void setEnabled(bool on);
    /// Lines below this level are dropped before reaching stderr (sinks still see them).
    static void setVerbose(bool on);

    /// Sinks see every record while logging is on, and caught errors always.
    static int addSink(Sink sink);
    static void removeSink(int handle);
};

template <class... A>
void logInfo(fmt::format_string<A...> format, A&&... args) {
    Log::write(LogLevel::Info, fmt::format(format, std::forward<A>(args)...));
}
template <class... A>
void logWarning(fmt::format_string<A...> format, A&&... args) {
    Log::write(LogLevel::Warning, fmt::format(format, std::forward<A>(args)...));
}
template <class... A>
void logError(fmt::format_string<A...> format, A&&... args) {
    Log::write(LogLevel::Error, fmt::format(format, std::forward<A>(args)...));
}

/// Collects what is logged while it lives; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogRecord>& records() const { return records_; }
    int count(LogLevel level) const;
    /// Whether some record of at least `level` contains `text`.
    bool contains(std::string_view text, LogLevel level = LogLevel::Info) const;
    void clear() { records_.clear(); }

private:
    std::vector<LogRecord> records_;
    int handle_;
};

}  // namespace zel
