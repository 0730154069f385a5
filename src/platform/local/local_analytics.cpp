/*
 * Writes analytics events as JSON, one object per line, to a file in the data folder, and answers
 * remote values from the settings. The event methods build the fields of their kind and pass them
 * to write, which adds the time, the kind and the three custom dimensions. Text from callers goes
 * through jsonString, so odd bytes or quotes cannot break a line. Remote values depend on update
 * having run, since it alone sets ready_.
 */
#include "engine/core/log.hpp"
#include "engine/scene/clock.hpp"
#include "platform/local/local_services.hpp"

#include <fmt/format.h>

#include <system_error>

namespace zel::platform {
namespace {

const char* statusName(ProgressionStatus s) {
    switch (s) {
    case ProgressionStatus::Start: return "Start";
    case ProgressionStatus::Complete: return "Complete";
    case ProgressionStatus::Fail: return "Fail";
    }
    // Reached only by a number cast to the enum that matches no enumerator.
    return "Start";
}

const char* severityName(ErrorSeverity s) {
    switch (s) {
    case ErrorSeverity::Info: return "Info";
    case ErrorSeverity::Warning: return "Warning";
    case ErrorSeverity::Error: return "Error";
    case ErrorSeverity::Critical: return "Critical";
    }
    return "Info";
}

/// Length of the UTF-8 sequence starting at `s[i]`, or 0 when it is not a well-formed one.
size_t utf8Length(std::string_view s, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    // The top bits of the first byte give the length: 0xC3 shifted right by 5 is 0x6, so 2 bytes.
    // A stray continuation byte such as 0x80 matches no pattern and gives 0.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // Has to come before the reads below, which would otherwise run past the end on a sequence cut
    // short.
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8 either.
    if (n == 2 && c < 0xC2) return 0;
    // 0xE0 followed by less than 0xA0 is an overlong form; 0xED followed by 0xA0 or more is a
    // surrogate.
    if (n == 3 && ((c == 0xE0 && byte(i + 1) < 0xA0) || (c == 0xED && byte(i + 1) >= 0xA0))) return 0;
    if (n == 4 && ((c == 0xF0 && byte(i + 1) < 0x90) || c > 0xF4 || (c == 0xF4 && byte(i + 1) >= 0x90))) return 0;
    return n;
}

}  // namespace

std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        size_t n = utf8Length(text, i);
        if (n == 0) {
            out += "\\ufffd";
            ++i;
            continue;
        }
        if (c == '"')
            out += "\\\"";
        else if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (c < 0x20 || c == 0x7F)
            out += fmt::format("\\u{:04x}", c);
        else
            out.append(text.substr(i, n));
        i += n;
    }
    return out + "\"";
}

LocalAnalytics::LocalAnalytics(const Settings::Analytics& settings, std::filesystem::path dataFolder)
    : settings_(settings) {
    // An empty file_ is what switches writing off; the other methods work the same without it.
    if (!dataFolder.empty() && settings_.maxFileKilobytes > 0) file_ = dataFolder / "analytics.jsonl";
}

// The wait counts from the first update, not from construction. A negative readySeconds means the
// values never become ready.
void LocalAnalytics::update(double time) {
    if (!started_) {
        started_ = true;
        readyAt_ = time + settings_.readySeconds;
    }
    if (!ready_ && settings_.readySeconds >= 0 && time >= readyAt_) ready_ = true;
}

void LocalAnalytics::progressionEvent(ProgressionStatus status, const std::string& progression) {
    write("progression",
          fmt::format("\"status\":\"{}\",\"progression\":{}", statusName(status), jsonString(progression)));
}

void LocalAnalytics::designEvent(const std::string& id) { write("design", "\"id\":" + jsonString(id)); }

void LocalAnalytics::errorEvent(ErrorSeverity severity, const std::string& message) {
    write("error", fmt::format("\"severity\":\"{}\",\"message\":{}", severityName(severity), jsonString(message)));
}

// Slots count from 1, the array from 0. The value goes into each line written from then on, not
// into earlier ones.
void LocalAnalytics::setCustomDimension(int slot, const std::string& value) {
    if (slot < 1 || slot > 3) {
        logWarning("Analytics: custom dimension {} does not exist (1 to 3)", slot);
        return;
    }
    dimensions_[slot - 1] = value;
}

// Before ready_ the fallback is returned even for a key the settings hold.
std::string LocalAnalytics::remoteValue(const std::string& key, const std::string& fallback) const {
    auto it = settings_.remoteValues.find(key);
    return ready_ && it != settings_.remoteValues.end() ? it->second : fallback;
}

void LocalAnalytics::appEvent(const std::string& name, const std::map<std::string, int>& parameters) {
    if (!settings_.socialInitialized) return;
    std::string fields = "\"name\":" + jsonString(name) + ",\"parameters\":{";
    bool first = true;
    for (auto& [key, value] : parameters) {
        fields += (first ? "" : ",") + jsonString(key) + ":" + std::to_string(value);
        first = false;
    }
    write("app", fields + "}");
}

void LocalAnalytics::write(const std::string& kind, const std::string& fields) {
    if (file_.empty()) return;
    std::string line =
        fmt::format("{{\"time\":{:.3f},\"kind\":\"{}\",{},\"dimensions\":[{},{},{}]}}\n", Clock::utcNow(), kind, fields,
                    jsonString(dimensions_[0]), jsonString(dimensions_[1]), jsonString(dimensions_[2]));
    std::error_code ec;
    auto size = std::filesystem::file_size(file_, ec);
    auto cap = std::uintmax_t(settings_.maxFileKilobytes) * 1024;
    // Counts the new line too: with a cap of 1024 bytes, a file of 1000 and a line of 30 starts a
    // new file. When the file does not exist yet, ec is set and nothing is moved.
    if (!ec && size + line.size() > cap) {
        // The previous file is kept once, so that a full file's worth of events is always at hand.
        auto older = file_;
        older.replace_extension(".old.jsonl");
        std::filesystem::rename(file_, older, ec);
        // If the move fails the full file is deleted, so the cap still holds at the price of its
        // events.
        if (ec) std::filesystem::remove(file_, ec);
    }
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    out << line;
    if (!out && !warned_) logWarning("Analytics: could not write {}", file_.string());
    // Stays set after the first failure, so a folder that cannot be written logs one warning and
    // not one per event.
    warned_ = warned_ || !out;
}

}  // namespace zel::platform
