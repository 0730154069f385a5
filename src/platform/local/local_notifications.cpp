/*
 * Keeps notification channels and a schedule in memory and mirrors them to a text file, which is
 * rewritten whole after each change. The constructor reads the file and delivers what is overdue;
 * from then on update does so by the wall clock and emits an event for each. A notification goes
 * from scheduled to delivered, and displayed_ holds the ids of delivered ones still on the screen.
 * Ids come from nextId_, which is saved as well, so that they are not handed out twice across
 * restarts.
 */
#include "platform/local/local_notifications.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/clock.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <fstream>
#include <sstream>

namespace zel::platform {
namespace {

/// One field of a line: tabs, line breaks and backslashes escaped, so that every text comes back byte for byte.
std::string escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        // The backslash has to be escaped too, or a text holding a backslash and a t would come
        // back as a tab.
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

// Undoes escape. A backslash at the very end is kept as it is, and one before any other character
// than t, n or r gives that character, which also covers the doubled backslash.
std::string unescape(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\\' || i + 1 == text.size()) {
            out += c;
            continue;
        }
        char n = text[++i];
        out += n == 't' ? '\t' : n == 'n' ? '\n' : n == 'r' ? '\r' : n;
    }
    return out;
}

// Splits at tabs before unescaping, so a tab inside a text, stored as a backslash and t, does not
// split it. Empty fields are kept, and even an empty line gives one field, so the caller can read
// the first without a check.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t tab = line.find('\t', start);
        out.push_back(unescape(std::string_view(line).substr(start, tab == std::string::npos ? tab : tab - start)));
        if (tab == std::string::npos) return out;
        start = tab + 1;
    }
}

// The whole text has to be a number: an empty field or 12x fails.
bool toInt(const std::string& text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// The finite check is needed because from_chars also accepts inf and nan, which would make a fire
// time that cannot be compared or shown.
bool toDouble(const std::string& text, double& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// Without a world the time is 0, so nothing with a later fire time counts as due.
double localNow() { return World::currentOrNull() ? Clock::localNow() : 0.0; }

std::string describe(const LocalNotification& n) {
    return "#" + std::to_string(n.id) + " on " + n.channel + " at " + localTimeText(n.fireTime) + ": " + n.title +
           ": " + n.text;
}

}  // namespace

std::string localTimeText(double localSeconds) {
    // Floor and not a plain cast, which would round towards zero: -0.5 has to give 23:59:59 on the
    // last day of 1969, not midnight of 1970.
    std::time_t t = std::time_t(std::floor(localSeconds));
    std::tm parts{};
    gmtime_r(&t, &parts);  // local seconds are counted as if in UTC
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

LocalNotifications::LocalNotifications(Platform& platform, std::filesystem::path dataFolder) : platform_(platform) {
    if (!dataFolder.empty()) file_ = dataFolder / kFileName;
    // Has to come before deliverDue, which walks the schedule read here. With no data folder this
    // returns at once and everything lives in memory.
    read();
    // Whatever fell due while the game was closed is already on the screen: no event, as nobody was listening.
    if (!deliverDue().empty()) write();
}

// A file that cannot be opened, as on a first start, leaves the defaults. A line that does not
// parse is skipped with a warning, and the next write drops it from the file, since write knows
// only what is in memory.
void LocalNotifications::read() {
    if (file_.empty()) return;
    std::ifstream in(file_);
    if (!in) return;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        auto f = fields(line);
        bool ok = false;
        // The field count is checked in each branch before any later field is touched.
        if (f[0] == "next" && f.size() == 2) {
            ok = toInt(f[1], nextId_);
        } else if (f[0] == "channel" && f.size() == 5) {
            NotificationChannel c{f[1], f[2], f[3]};
            ok = toInt(f[4], c.importance);
            if (ok) channels_.push_back(c);
        } else if (f[0] == "notification" && f.size() == 12) {
            LocalNotification n;
            int status = 0, displayed = 0;
            // Field 5, the readable date, is not read: the number in field 4 decides, so editing
            // the date alone changes nothing.
            ok = toInt(f[1], n.id) && toInt(f[2], status) && toInt(f[3], displayed) && toDouble(f[4], n.fireTime) &&
                 toInt(f[7], n.badgeNumber);
            n.status = NotificationStatus(status);
            n.channel = f[6];
            n.smallIcon = f[8];
            n.largeIcon = f[9];
            n.title = f[10];
            n.text = f[11];
            // The status was cast from any integer, so it is narrowed here to the two values a
            // kept notification can have.
            ok = ok && (n.status == NotificationStatus::Scheduled || n.status == NotificationStatus::Delivered);
            if (ok) {
                schedule_.push_back(n);
                if (displayed == 1 && n.status == NotificationStatus::Delivered) displayed_.push_back(n.id);
                // Keeps new ids above those read, even if the file has no next line: ids 3 and 7
                // make the next one at least 8.
                nextId_ = std::max(nextId_, n.id + 1);
            }
        }
        if (!ok) logWarning("{}:{}: not a notification line; it is left out", file_.string(), number);
    }
}

void LocalNotifications::write() const {
    if (file_.empty()) return;
    std::ostringstream out;
    out << "# The desktop's local notifications, kept by the game's stand-in. A line per channel and per\n"
           "# notification: id, status (1 scheduled, 2 delivered), shown (1 still on the screen), fire time in local\n"
           "# seconds since 1970, the same as a date, channel, badge, icons, title and text.\n";
    // Written ahead of the notifications because read assigns this value outright and the
    // notification lines then only raise it. It also remembers ids whose notifications have since
    // been cancelled.
    out << "next\t" << nextId_ << "\n";
    for (auto& c : channels_)
        out << "channel\t" << escape(c.id) << "\t" << escape(c.name) << "\t" << escape(c.description) << "\t"
            << c.importance << "\n";
    for (auto& n : schedule_) {
        char time[40];
        // Gives the shortest text that reads back as the same double, whatever the locale, so a
        // fire time does not drift over restarts.
        auto [end, ec] = std::to_chars(time, time + sizeof time, n.fireTime);
        out << "notification\t" << n.id << "\t" << int(n.status) << "\t" << (isDisplayed(n.id) ? 1 : 0) << "\t"
            << std::string(time, ec == std::errc() ? end : time) << "\t" << localTimeText(n.fireTime) << "\t"
            << escape(n.channel) << "\t" << n.badgeNumber << "\t" << escape(n.smallIcon) << "\t" << escape(n.largeIcon)
            << "\t" << escape(n.title) << "\t" << escape(n.text) << "\n";
    }
    // Written aside and moved over, so that a crash mid-write leaves the last whole schedule.
    std::filesystem::path part = file_;
    // Same folder as the real file, so the move is a rename within one file system and not a copy.
    part += ".part";
    {
        std::ofstream file(part, std::ios::binary | std::ios::trunc);
        file << out.str();
        // Flushing brings out a write error, such as a full disk, before the move. On failure the
        // earlier file stays in place. The block then closes the file ahead of the rename.
        if (!file.flush()) {
            logWarning("the notification schedule cannot be written to {}", part.string());
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(part, file_, ec);
    if (ec) logWarning("the notification schedule cannot be written to {}: {}", file_.string(), ec.message());
}

// A channel with a known id is replaced in its place, so ids stay unique in the list and games can
// register at every start.
void LocalNotifications::registerChannel(const NotificationChannel& channel) {
    auto it = std::find_if(channels_.begin(), channels_.end(), [&](auto& c) { return c.id == channel.id; });
    if (it != channels_.end())
        *it = channel;
    else
        channels_.push_back(channel);
    logInfo("Notifications stand-in: channel {} registered", channel.id);
    write();
}

bool LocalNotifications::hasChannel(const std::string& id) const {
    return std::any_of(channels_.begin(), channels_.end(), [&](auto& c) { return c.id == id; });
}

// Answers the new id, or -1 when the channel is not registered; channels read from the file count.
// The id and status the caller filled in are overwritten on the copy.
int LocalNotifications::send(const LocalNotification& notification) {
    if (!hasChannel(notification.channel)) {
        logWarning("Notifications stand-in: no channel {}: \"{}\" is not scheduled", notification.channel,
                   notification.text);
        return -1;
    }
    LocalNotification n = notification;
    n.id = nextId_++;
    n.status = NotificationStatus::Scheduled;
    schedule_.push_back(n);
    logInfo("Notifications stand-in: scheduled {}", describe(n));
    // One due at once is delivered in the next frame, as the device would.
    write();
    return n.id;
}

// The pointer leads into schedule_, so it must not be kept across anything that adds or erases
// notifications.
LocalNotification* LocalNotifications::find(int id) {
    auto it = std::find_if(schedule_.begin(), schedule_.end(), [&](auto& n) { return n.id == id; });
    return it == schedule_.end() ? nullptr : &*it;
}

// Unknown covers ids never given out as well as cancelled and forgotten ones.
NotificationStatus LocalNotifications::status(int id) const {
    auto it = std::find_if(schedule_.begin(), schedule_.end(), [&](auto& n) { return n.id == id; });
    return it == schedule_.end() ? NotificationStatus::Unknown : it->status;
}

bool LocalNotifications::isDisplayed(int id) const {
    return std::find(displayed_.begin(), displayed_.end(), id) != displayed_.end();
}

// Works on scheduled and delivered notifications alike; an unknown id does nothing.
void LocalNotifications::cancel(int id) {
    auto it = std::find_if(schedule_.begin(), schedule_.end(), [&](auto& n) { return n.id == id; });
    if (it == schedule_.end()) return;
    logInfo("Notifications stand-in: cancelled #{}", id);
    schedule_.erase(it);
    // Removed with the notification, so that displayed_ holds no id without an entry in the
    // schedule.
    std::erase(displayed_, id);
    write();
}

// An empty channel name means all channels. Delivered notifications stay, and the file is left
// alone when nothing was pending.
void LocalNotifications::cancelAllPending(const std::string& channel) {
    size_t before = schedule_.size();
    std::erase_if(schedule_, [&](auto& n) {
        return n.status == NotificationStatus::Scheduled && (channel.empty() || n.channel == channel);
    });
    if (schedule_.size() == before) return;
    logInfo("Notifications stand-in: {} pending cancelled{}", before - schedule_.size(),
            channel.empty() ? std::string() : " on " + channel);
    write();
}

void LocalNotifications::dismissAllDisplayed() {
    if (displayed_.empty()) return;
    displayed_.clear();
    // Off the screen, delivered ones are only kept for their status; the oldest are forgotten.
    size_t dismissed = size_t(std::count_if(schedule_.begin(), schedule_.end(),
                                            [](auto& n) { return n.status == NotificationStatus::Delivered; }));
    // The schedule is in the order sent, so the first delivered ones met are the oldest. With 53
    // delivered, three are erased and the loop stops at 50; scheduled ones are stepped over and do
    // not count.
    for (auto it = schedule_.begin(); dismissed > kKeptDismissed && it != schedule_.end();) {
        if (it->status == NotificationStatus::Delivered) {
            it = schedule_.erase(it);
            --dismissed;
        } else {
            ++it;
        }
    }
    write();
}

std::optional<LocalNotification> LocalNotifications::takeOpeningNotification() {
    auto taken = std::move(opening_);
    // Needed because a moved-from optional still holds a value; without the reset the next call
    // would answer a hollow notification and not none.
    opening_.reset();
    return taken;
}

bool LocalNotifications::openFrom(int id) {
    LocalNotification* n = find(id);
    if (!n || n->status != NotificationStatus::Delivered) {
        logWarning("Notifications stand-in: no delivered notification #{} to open the game from", id);
        return false;
    }
    // A copy, so a later cancel does not take it away. It waits for takeOpeningNotification, and a
    // second opening before that replaces it.
    opening_ = *n;
    // A tapped notification leaves the screen.
    std::erase(displayed_, id);
    logInfo("Notifications stand-in: the game is opened from {}", describe(*n));
    write();
    return true;
}

void LocalNotifications::requestAuthorization() {
    logInfo("Notifications stand-in: notifications are allowed on this desktop");
    platform_.post([this] { authorizationAnswered.emit(true); });
}

// Shared by the constructor and update. It neither saves nor emits, so the caller has to write
// when the answer is not empty. Those due together come in the order sent, not by fire time.
std::vector<LocalNotification> LocalNotifications::deliverDue() {
    std::vector<LocalNotification> delivered;
    double now = localNow();
    for (auto& n : schedule_) {
        if (n.status != NotificationStatus::Scheduled || n.fireTime > now) continue;
        n.status = NotificationStatus::Delivered;
        displayed_.push_back(n.id);
        // Copied after the status changes, so receivers see it as delivered.
        delivered.push_back(n);
        logInfo(
            "Notifications stand-in: delivered {} (start the game with --open-notification {} to open it from "
            "this one)",
            describe(n), n.id);
    }
    return delivered;
}

void LocalNotifications::update() {
    auto delivered = deliverDue();
    if (delivered.empty()) return;
    write();
    // Goes over the copies, so a listener may send or cancel without upsetting the loop, and the
    // file already holds the new status by then.
    for (auto& n : delivered) received.emit(n);
}

}  // namespace zel::platform
