/*
 * Reads settings.yaml into a Settings value, starting from the defaults and collecting readable
 * faults instead of stopping at the first one. loadSettings() reads the file under a size limit
 * and hands its text to parseSettings(), which walks the sections and looks each key up in the
 * table from keys(). The table entry's Apply function checks the value and stores it in the right
 * field. An unknown name yields a fault with the closest known name, and the walk goes on with the
 * next entry.
 */
#include "platform/settings.hpp"

#include "engine/assets/content_folder.hpp"
#include "engine/assets/data_node.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>

namespace zel::platform {
namespace {

// 1 << 20 is 1048576 bytes, or 1 MiB.
constexpr size_t kMaxSettingsBytes = 1 << 20;

using Apply = std::function<bool(Settings&, const DataNode&, std::string& why)>;

// One accepted key. `apply` returns true when it took the value; otherwise it returns false and
// puts the reason in `why`, which parseSettings() turns into a fault with the position and key
// name.
struct Key {
    std::string section;
    std::string name;
    Apply apply;
};

// An unquoted empty scalar counts as a missing value and is refused here. A quoted "" passes, so
// the caller's own check has to judge it; boolean() then reports that it got ''.
bool scalar(const DataNode& n, std::string& why, const char* what) {
    if (n.isScalar() && !(n.text().empty() && !n.quoted())) return true;
    why = "expected ";
    why += what;
    return false;
}

template <class F>
Apply boolean(F field) {
    return [field](Settings& s, const DataNode& n, std::string& why) {
        if (!scalar(n, why, "true or false")) return false;
        // The comma expression stores the value and then returns true for "accepted", also when
        // the value stored is false.
        if (n.text() == "true" || n.text() == "false") return field(s) = n.text() == "true", true;
        why = "expected true or false, got '" + n.text() + "'";
        return false;
    };
}

// The whole text must be a number: "1.5s" fails because parsing stops at the s. from_chars also
// reads "inf" and "nan", hence the finite check. The float limit keeps the later cast in number()
// within range: 1e39 fits a double but exceeds the largest float, about 3.4e38, so it is refused.
// Negative numbers pass, and LocalDevice relies on that, since a negative reachableAfterSeconds
// turns its timer off.
bool toNumber(const DataNode& n, double& out) {
    if (!n.isScalar() || n.quoted()) return false;
    const std::string& t = n.text();
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    return ec == std::errc() && end == t.data() + t.size() && std::isfinite(out) &&
           std::fabs(out) <= double(std::numeric_limits<float>::max());
}

template <class F>
Apply number(F field) {
    return [field](Settings& s, const DataNode& n, std::string& why) {
        double v;
        if (!toNumber(n, v)) return why = "expected a number of seconds", false;
        field(s) = float(v);
        return true;
    };
}

// Decimal digits with an optional minus sign. "3.0" is refused because parsing stops at the point,
// and 99999999999 because it does not fit an int.
bool toWhole(const DataNode& n, int& out) {
    if (!n.isScalar() || n.quoted()) return false;
    const std::string& t = n.text();
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    return ec == std::errc() && end == t.data() + t.size();
}

template <class F>
Apply whole(F field) {
    return [field](Settings& s, const DataNode& n, std::string& why) {
        if (!toWhole(n, field(s))) return why = "expected a whole number", false;
        return true;
    };
}

// Takes any scalar without looking at its form, so a version number needs no quotes, and an empty
// scalar gives an empty string.
template <class F>
Apply text(F field) {
    return [field](Settings& s, const DataNode& n, std::string& why) {
        if (!n.isScalar()) return why = "expected text", false;
        field(s) = n.text();
        return true;
    };
}

// Matches against reviewErrorName(), with exact case. A new enum value has to be added to this
// list and to the message below as well as to that function.
template <class F>
Apply reviewError(F field) {
    return [field](Settings& s, const DataNode& n, std::string& why) {
        for (auto e : {ReviewError::None, ReviewError::Unavailable, ReviewError::Network, ReviewError::Unknown})
            if (n.isScalar() && n.text() == reviewErrorName(e)) return field(s) = e, true;
        why = "expected None, Unavailable, Network or Unknown";
        return false;
    };
}

// The table of every accepted key, built on the first call. Keep the keys of one section next to
// each other: parseSettings() gathers section names by comparing each with the one before, so a
// split section would be listed twice. A new setting needs only its field in Settings and a row
// here.
const std::vector<Key>& keys() {
    static const std::vector<Key> list = {
        {"ads", "interstitialReady", boolean([](Settings& s) -> bool& { return s.ads.interstitialReady; })},
        {"ads", "rewardedReady", boolean([](Settings& s) -> bool& { return s.ads.rewardedReady; })},
        {"ads", "failToShow", boolean([](Settings& s) -> bool& { return s.ads.failToShow; })},
        {"ads", "closeEarly", boolean([](Settings& s) -> bool& { return s.ads.closeEarly; })},
        {"ads", "loadSeconds", number([](Settings& s) -> float& { return s.ads.loadSeconds; })},
        {"ads", "cardSeconds", number([](Settings& s) -> float& { return s.ads.cardSeconds; })},
        {"ads", "rewardSeconds", number([](Settings& s) -> float& { return s.ads.rewardSeconds; })},
        {"ads", "closeEarlySeconds", number([](Settings& s) -> float& { return s.ads.closeEarlySeconds; })},
        {"ads", "closeButtonSeconds", number([](Settings& s) -> float& { return s.ads.closeButtonSeconds; })},
        {"ads", "failMessage", text([](Settings& s) -> std::string& { return s.ads.failMessage; })},
        {"publisher", "readySeconds", number([](Settings& s) -> float& { return s.publisher.readySeconds; })},
        {"publisher", "trackingConsentRequired",
         boolean([](Settings& s) -> bool& { return s.publisher.trackingConsentRequired; })},
        {"publisher", "remoteValues",
         [](Settings& s, const DataNode& n, std::string& why) {
             if (!n.isMap()) return why = "expected a map of names to whole numbers", false;
             // Entries are stored one by one over what the map already holds; the first bad one
             // ends the walk, and those before it stay.
             for (auto& e : n.entries()) {
                 int v;
                 if (!toWhole(e.value, v))
                     return why = "remote value '" + e.key.text() + "' is not a whole number", false;
                 s.publisher.remoteValues[e.key.text()] = v;
             }
             return true;
         }},
        {"analytics", "readySeconds", number([](Settings& s) -> float& { return s.analytics.readySeconds; })},
        {"analytics", "remoteValues",
         [](Settings& s, const DataNode& n, std::string& why) {
             if (!n.isMap()) return why = "expected a map of names to texts", false;
             for (auto& e : n.entries()) {
                 if (!e.value.isScalar()) return why = "remote value '" + e.key.text() + "' is not text", false;
                 s.analytics.remoteValues[e.key.text()] = e.value.text();
             }
             return true;
         }},
        {"analytics", "testId", text([](Settings& s) -> std::string& { return s.analytics.testId; })},
        {"analytics", "variantId", text([](Settings& s) -> std::string& { return s.analytics.variantId; })},
        {"analytics", "maxFileKilobytes", whole([](Settings& s) -> int& { return s.analytics.maxFileKilobytes; })},
        {"analytics", "socialInitialized", boolean([](Settings& s) -> bool& { return s.analytics.socialInitialized; })},
        {"review", "requestError", reviewError([](Settings& s) -> ReviewError& { return s.review.requestError; })},
        {"review", "launchError", reviewError([](Settings& s) -> ReviewError& { return s.review.launchError; })},
        {"haptics", "supported", boolean([](Settings& s) -> bool& { return s.haptics.supported; })},
        {"haptics", "osLevel", whole([](Settings& s) -> int& { return s.haptics.osLevel; })},
        {"device", "reachable", boolean([](Settings& s) -> bool& { return s.device.reachable; })},
        {"device", "reachableAfterSeconds",
         number([](Settings& s) -> float& { return s.device.reachableAfterSeconds; })},
        {"device", "appVersion", text([](Settings& s) -> std::string& { return s.device.appVersion; })},
        {"device", "consentGranted", boolean([](Settings& s) -> bool& { return s.device.consentGranted; })},
        {"device", "developerCode", text([](Settings& s) -> std::string& { return s.device.developerCode; })},
    };
    return list;
}

// Counts the fewest single-character insertions, deletions and replacements that turn `a` into
// `b`, ignoring case. One row of the usual table is enough. For "ad" and "ads" the row goes from 0
// 1 2 3 to 1 0 1 2 to 2 1 0 1, and the last cell gives 1.
size_t editDistance(std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // Saved before it is overwritten, because the old value of this cell is the upper-left
            // neighbour of the next one.
            size_t up = row[j];
            bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                        std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

// On a tie the earlier name wins. There is no upper limit on the distance, so even a wild guess
// gets a suggestion as long as `known` has an entry.
std::string nearest(std::string_view name, const std::vector<std::string>& known) {
    std::string best;
    size_t bestDistance = std::string::npos;
    for (auto& k : known)
        if (size_t d = editDistance(name, k); d < bestDistance) bestDistance = d, best = k;
    return best;
}

void fault(std::vector<std::string>& faults, const DataNode& at, const std::string& message) {
    faults.push_back(at.spot().str() + ": " + message);
}

}  // namespace

// Appends to `faults` without clearing it, and returns usable settings in every case: whatever the
// text does not set keeps its default.
Settings parseSettings(std::string_view text, const std::string& displayName, std::vector<std::string>& faults) {
    Settings settings;
    DataNode root;
    try {
        root = parseData(text, displayName);
    } catch (const DataError& e) {
        // A file of comments only is as good as none.
        if (e.message() != "empty file") faults.push_back(e.what());
        return settings;
    }
    if (root.isNull()) return settings;
    if (!root.isMap()) {
        fault(faults, root, "expected sections such as 'ads:' at the top of the file");
        return settings;
    }
    std::vector<std::string> sections;
    for (auto& k : keys())
        if (sections.empty() || sections.back() != k.section) sections.push_back(k.section);
    for (auto& section : root.entries()) {
        const std::string& name = section.key.text();
        std::vector<std::string> names;
        for (auto& k : keys())
            if (k.section == name) names.push_back(k.name);
        if (names.empty()) {
            fault(faults, section.key,
                  "unknown section '" + name + "'; did you mean '" + nearest(name, sections) + "'?");
            continue;
        }
        // A section heading with nothing below it is fine and leaves the defaults.
        if (section.value.isNull()) continue;
        if (!section.value.isMap()) {
            fault(faults, section.value, "expected the keys of '" + name + "' below it");
            continue;
        }
        for (auto& entry : section.value.entries()) {
            const std::string& key = entry.key.text();
            // Both calls return the same static list, so the two iterators belong together.
            auto it = std::find_if(keys().begin(), keys().end(),
                                   [&](const Key& k) { return k.section == name && k.name == key; });
            if (it == keys().end()) {
                fault(faults, entry.key,
                      "unknown key '" + key + "' in " + name + "; did you mean '" + nearest(key, names) + "'?");
                continue;
            }
            std::string why;
            // With "loadSeconds: soon" under ads, the fault reads "ads.loadSeconds: expected a
            // number of seconds" after the position of the value.
            if (!it->apply(settings, entry.value, why)) fault(faults, entry.value, name + "." + key + ": " + why);
        }
    }
    return settings;
}

Settings loadSettings(const std::filesystem::path& dataFolder, std::vector<std::string>& faults) {
    auto file = dataFolder / "settings.yaml";
    std::error_code ec;
    // No file means plain defaults and no fault. The error_code form does not throw, so a path
    // that cannot be checked counts as absent too.
    if (!std::filesystem::exists(file, ec)) return {};
    // Only a regular file of a sensible size: a device or a pipe here would be read for ever.
    std::string text;
    try {
        text = readContentFile(file, file.string(), kMaxSettingsBytes);
    } catch (const DataError& e) {
        // An empty file is treated like a missing one; other read errors are reported, and the
        // defaults are used.
        if (e.message() != "empty file") faults.push_back(file.string() + ": " + e.message());
        return {};
    }
    return parseSettings(text, file.string(), faults);
}

}  // namespace zel::platform
