/*
 * Turns each log call into a record, prints it to stderr when the switches allow, and hands it to
 * the registered sinks. The switches and the sink list sit in one state object behind one mutex.
 * Ordinary lines and caught errors meet in the same delivery step, which decides and prints under
 * the lock, then calls the sinks after releasing it.
 */
#include "engine/core/log.hpp"
#include "engine/core/log_echo.hpp"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace zel {
namespace {

struct LogState {
    std::mutex mutex;
    bool enabled = true;
    bool verbose = false;
    bool echo = true;
    int nextHandle = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};

LogState& state() {
    static LogState s;
    return s;
}

const char* levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

void deliver(LogRecord record) {
    auto& s = state();
    std::vector<std::pair<int, Log::Sink>> sinks;
    {
        std::lock_guard lock(s.mutex);
        // With logging off, a caught error passes here and reaches the sinks, but the next test
        // still keeps it off stderr.
        if (!s.enabled && !record.caught) return;
        if (s.enabled && s.echo && (record.level != LogLevel::Info || s.verbose)) {
            if (record.context.empty())
                std::fprintf(stderr, "%s: %s\n", levelName(record.level), record.text.c_str());
            else
                std::fprintf(stderr, "%s: %s (%s)\n", levelName(record.level), record.text.c_str(),
                             record.context.c_str());
        }
        // The copy lets a sink add or remove sinks while the loop below runs; the change shows
        // from the next record.
        sinks = s.sinks;
    }
    // Sinks run outside the lock so that one may log in turn.
    for (auto& [handle, sink] : sinks) sink(record);
}

}  // namespace

void Log::write(LogLevel level, std::string_view text, std::string_view context) {
    deliver({level, std::string(text), std::string(context), false});
}

void Log::caught(std::string_view text, std::string_view context) {
    deliver({LogLevel::Error, std::string(text), std::string(context), true});
}

bool Log::enabled() {
    std::lock_guard lock(state().mutex);
    return state().enabled;
}

void Log::setEnabled(bool on) {
    std::lock_guard lock(state().mutex);
    state().enabled = on;
}

void setLogEcho(bool on) {
    std::lock_guard lock(state().mutex);
    state().echo = on;
}

bool logEcho() {
    std::lock_guard lock(state().mutex);
    return state().echo;
}

void Log::setVerbose(bool on) {
    std::lock_guard lock(state().mutex);
    state().verbose = on;
}

int Log::addSink(Sink sink) {
    std::lock_guard lock(state().mutex);
    // Handles count up from 1 and are not handed out again after removal.
    int handle = state().nextHandle++;
    state().sinks.emplace_back(handle, std::move(sink));
    return handle;
}

void Log::removeSink(int handle) {
    std::lock_guard lock(state().mutex);
    std::erase_if(state().sinks, [handle](auto& entry) { return entry.first == handle; });
}

// The sink holds this object's address, so the object must stay in place and unregister when it
// dies. records_ is declared before handle_, so the vector exists before the sink is registered.
LogCapture::LogCapture() : handle_(Log::addSink([this](const LogRecord& r) { records_.push_back(r); })) {}

LogCapture::~LogCapture() { Log::removeSink(handle_); }

int LogCapture::count(LogLevel level) const {
    int n = 0;
    for (auto& r : records_) n += r.level == level;
    return n;
}

// Relies on the enumerators rising in severity: asking for Warning also matches Error, whereas
// count matches one level exactly.
bool LogCapture::contains(std::string_view text, LogLevel level) const {
    for (auto& r : records_)
        if (r.level >= level && r.text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace zel
