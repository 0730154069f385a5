/*
 * Turns a level's text into a scheduled local notification and tells the publisher when one is
 * sent, arrives or opens the game. On the first frame NotificationManager either destroys its
 * object or initialises: it reads the elapsed hours and the launch count from preferences,
 * registers its channel and looks for a notification that opened the game. Later, a level's text
 * or a built-in one picked by launch count replaces what is pending and passes through schedule to
 * GameNotificationsManager, which hands it to the platform service. ContextualNotification only
 * expands emoji tokens in its own text and shares none of this state.
 */
#include "game/meta/notifications/notifications.hpp"

#include "engine/core/log.hpp"
#include "engine/localization/localization.hpp"
#include "engine/preferences/preferences.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"
#include "game/common/persistence/persistence_utils.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "platform/platform.hpp"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>

namespace zel::game {

// The transparent comparator lets getTextWithEmojis look up a string_view without building a
// string. A value may hold several emoji, as "fight" does. A key with a space or '#' in it could
// never match, since both end a token.
const std::map<std::string, std::string, std::less<>> ContextualNotification::emojiNameMap = {
    {"smile", "\U0001F60A"},     {"heart", "\u2764\uFE0F"},     {"brokenheart", "\U0001F494"},
    {"laughhard", "\U0001F602"}, {"shush", "\U0001F92B"},       {"think", "\U0001F914"},
    {"kiss", "\U0001F48B"},      {"angry", "\U0001F621"},       {"apple", "\U0001F34E"},
    {"surprised", "\U0001F632"}, {"scared", "\U0001F631"},      {"run", "\U0001F3C3"},
    {"leg", "\U0001F9B5"},       {"sad", "\U0001F614"},         {"rain", "\U0001F327"},
    {"facepalm", "\U0001F926"},  {"handwave", "\U0001F44B"},    {"ear", "\U0001F442"},
    {"car", "\U0001F697"},       {"pointfinger", "\U0001F449"}, {"moon", "\U0001F318"},
    {"squirt", "\U0001F4A6"},    {"lightning", "\u26A1"},       {"cold", "\U0001F976"},
    {"gift", "\U0001F381"},      {"dog", "\U0001F415"},         {"dogface", "\U0001F436"},
    {"cat", "\U0001F408"},       {"catface", "\U0001F431"},     {"tennisball", "\U0001F3BE"},
    {"deer", "\U0001F98C"},      {"pizza", "\U0001F355"},       {"fight", "\U0001F91C\U0001F44A\U0001F91B"},
    {"elephant", "\U0001F418"},  {"dino", "\U0001F995"},        {"wolf", "\U0001F43A"},
    {"tiger", "\U0001F405"},     {"leopard", "\U0001F406"},     {"mouse", "\U0001F401"},
    {"panda", "\U0001F43C"},     {"bunny", "\U0001F430"},       {"bear", "\U0001F43B"},
    {"monkey", "\U0001F412"},    {"palmtree", "\U0001F334"},    {"banana", "\U0001F34C"},
    {"game", "\U0001F3AE"},      {"bird", "\U0001F426"},        {"eagle", "\U0001F985"},
    {"fly", "\U0001FAB0"},       {"bee", "\U0001F41D"},         {"racoon", "\U0001F99D"},
    {"monster", "\U0001F479"},   {"parrot", "\U0001F99C"},
};

void ContextualNotification::describe(TypeBuilder<ContextualNotification>& type) {
    type.field("text", &ContextualNotification::text)
        .operation("getTextWithEmojis", &ContextualNotification::getTextWithEmojis);
}

// Copies plain text up to each '#', then replaces the name after it. Only a space, another '#' or
// the end of the text closes a name, so "#dog#cat" gives two emoji, while "#heart!" looks up
// "heart!" and logs an error.
std::string ContextualNotification::getTextWithEmojis() const {
    std::string result;
    size_t position = 0;
    while (position < text.size()) {
        size_t hash = text.find('#', position);
        if (hash == std::string::npos) {
            result.append(text, position);
            break;
        }
        result.append(text, position, hash - position);
        size_t end = text.find_first_of(" #", hash + 1);
        if (end == std::string::npos) end = text.size();
        std::string_view name = std::string_view(text).substr(hash + 1, end - hash - 1);
        if (auto found = emojiNameMap.find(name); found != emojiNameMap.end())
            result += found->second;
        else
            Log::write(LogLevel::Error, "ERROR! Smiley not found! " + std::string(name) + " Notification: " + text,
                       object().path());
        // Resumes on the delimiter, not after it: a space is copied with the next stretch of text
        // and a '#' starts the next token. The end is always past the current '#', so the loop
        // advances even on an empty name.
        position = end;
    }
    return result;
}

namespace {

platform::Notifications& service() { return platform::Platform::current().notifications(); }

/// A count of hours (or minutes) as an int, toward zero; a clock far off stops at the ends.
int wholeUnits(double value) {
    // NaN is the one value unequal to itself; it becomes 0 here because clamp would let it through
    // to the cast.
    if (!(value == value)) return 0;
    // The clamp must come before the cast, as converting a double outside the range of int is
    // undefined behaviour.
    return int(std::clamp(std::trunc(value), double(INT_MIN), double(INT_MAX)));
}

// A double, so that days times seconds is not computed in int, where 30000 days would already
// overflow.
constexpr double kSecondsPerDay = 24 * 3600;

}  // namespace

// Storing the list is what makes isInitialized true, so an empty list leaves the manager
// uninitialised.
void GameNotificationsManager::initialize(const std::vector<platform::NotificationChannel>& channels) {
    for (auto& channel : channels) service().registerChannel(channel);
    channels_ = channels;
}

platform::LocalNotification GameNotificationsManager::createNotification() const {
    platform::LocalNotification n;
    if (!channels_.empty()) n.channel = channels_.front().id;
    return n;
}

int GameNotificationsManager::scheduleNotification(const platform::LocalNotification& notification) {
    if (!isInitialized()) {
        logWarning("Notification not scheduled before the notification channels are registered: {}", notification.text);
        return -1;
    }
    return service().send(notification);
}

void GameNotificationsManager::cancelAllNotifications() {
    for (auto& channel : channels_) service().cancelAllPending(channel.id);
}

// Takes no channel, so unlike cancelAllNotifications it is not limited to this manager's own.
void GameNotificationsManager::dismissAllNotifications() { service().dismissAllDisplayed(); }

std::optional<platform::LocalNotification> GameNotificationsManager::getLastNotification() {
    return service().takeOpeningNotification();
}

// The handler captures this manager, so the manager must live as long as the connection made for
// `owner`; NotificationManager passes itself as owner and holds the manager as a member. The
// channels are read at delivery, and the return at the first match keeps `fn` to one call per
// notification.
void GameNotificationsManager::onNotificationReceived(const Entity& owner,
                                                      std::function<void(const platform::LocalNotification&)> fn) {
    service().received.connect(owner, [this, fn = std::move(fn)](const platform::LocalNotification& n) {
        for (auto& channel : channels_)
            if (channel.id == n.channel) return fn(n);
    });
}

// The launch count indexes this list directly, so reordering it changes which launch gets which
// text.
const std::array<const char*, 11> NotificationManager::notificationMessages = {
    "Come get your gift 🎁",
    "Let's move 😘",
    "Bored? Come and play 💃",
    "Make me move 🥰",
    "Let's move 👀 Come play and stretch those limbs 🦵",
    "Your love story awaits ❤️",
    "Come and play Zelvoria ❤️",
    "Make them kiss 😘",
    "Continue the love story ❤️",
    // An invisible variation selector (U+FE0F) follows "move": the text goes out byte for byte as written.
    "👀 Your favorite couple can't wait to move️ 🕺🦵",
    "❤️ Make 'em move 🥰",
};

void NotificationManager::describe(TypeBuilder<NotificationManager>& type) {
    type.field("notificationEvent", &NotificationManager::notificationEvent)
        .field("clickEvent", &NotificationManager::clickEvent)
        .field("sendEvent", &NotificationManager::sendEvent)
        .field("impressionEvent", &NotificationManager::impressionEvent)
        .field("notificationChannelId", &NotificationManager::notificationChannelId)
        .field("notificationChannelName", &NotificationManager::notificationChannelName)
        .field("notificationChannelDescription", &NotificationManager::notificationChannelDescription)
        .runTimeField("hoursSinceLastLaunch", &NotificationManager::hoursSinceLastLaunch)
        .runTimeField("numberOfIssuedNotifs", &NotificationManager::numberOfIssuedNotifs)
        .runTimeField("initialized", &NotificationManager::initialized)
        .runTimeField("issuedNotification", &NotificationManager::issuedNotification)
        .operation("ScheduleNotifications", &NotificationManager::ScheduleNotifications)
        .operation("requestAuthorization", &NotificationManager::requestAuthorization);
}

// With the flag off or no FeatureFlags present, the whole object goes, not just this component.
void NotificationManager::onFirstFrame() {
    FeatureFlags* flags = FeatureFlags::Instance.get();
    if (flags && flags->notifications)
        initialize();
    else
        destroy(object());
}

void NotificationManager::initialize() {
    if (initialized) return;
    initialized = true;
    hoursSinceLastLaunch = getAndUpdateHoursSinceLastLaunch();
    // Must be read before any increment, which writes this field plus one rather than the stored
    // value plus one.
    numberOfIssuedNotifs = getNumberOfIssuedNotifcations();
    FeatureFlags* flags = FeatureFlags::Instance.get();
    if (flags && flags->requireDelayForNotifs) {
        // With the delay required, a launch counts only after more than 20 hours, and the new
        // count is used at once: a stored 3 becomes 4 and picks text 4. Without it, a stored 3
        // picks text 3 and leaves 4 for the next launch.
        if (hoursSinceLastLaunch > 20 || flags->emulateDelaySinceLaunch) {
            incrementNumberOfIssuedNotifications();
            numberOfIssuedNotifs = getNumberOfIssuedNotifcations();
        }
    } else {
        // The count read before the increment stays in use for this run.
        incrementNumberOfIssuedNotifications();
    }
    InitManager();
    GetIntent();
}

// Stores the current whole hour and returns the time since the previous one. With 990 stored and a
// clock at 1000.7, it stores 1000 and returns 10. On a first run the default is the current hour,
// so the result is 0.
int NotificationManager::getAndUpdateHoursSinceLastLaunch() {
    double hours = TimeUtils::getEpochHours();
    int now = wholeUnits(hours);
    int stored = Preferences::getInt(CONFIG_LAST_OPEN_MILLIS, now);
    Preferences::setInt(CONFIG_LAST_OPEN_MILLIS, now);
    return wholeUnits(hours - stored);
}

int NotificationManager::getNumberOfIssuedNotifcations() const {
    return Preferences::getInt(CONFIG_NUMBER_OF_ISSUED_NOTIFS, 0);
}

void NotificationManager::incrementNumberOfIssuedNotifications() {
    if (numberOfIssuedNotifs < INT_MAX) Preferences::setInt(CONFIG_NUMBER_OF_ISSUED_NOTIFS, numberOfIssuedNotifs + 1);
}

void NotificationManager::InitManager() {
    // Both initialize and a resume can get here; this guard keeps the received handler from being
    // connected twice.
    if (manager.isInitialized()) return;
    manager.initialize({{notificationChannelId, notificationChannelName, notificationChannelDescription}});
    manager.onNotificationReceived(*this, [this](const platform::LocalNotification& n) { OnNotificationReceived(n); });
}

// The opening notification is handed out once, so a later resume does not report the same click
// again.
void NotificationManager::GetIntent() {
    auto opening = manager.getLastNotification();
    manager.dismissAllNotifications();
    if (opening) designEvent(clickEvent);
}

void NotificationManager::onAppPause(bool paused) {
    // Only the return to the foreground matters. It may find the manager not yet set up, hence the
    // check below.
    if (paused) return;
    if (!manager.isInitialized()) InitManager();
    GetIntent();
}

void NotificationManager::OnNotificationReceived(const platform::LocalNotification&) { designEvent(impressionEvent); }

void NotificationManager::designEvent(const std::string& action) {
    platform::Platform::current().publisher().designEvent(notificationEvent + ":" + action);
}

bool NotificationManager::checkLocale() {
    // The whole code is compared after lowercasing: "EN" passes, while a code with a region, such
    // as "en-us", does not.
    std::string culture = Localization::selectedLocale().code;
    std::transform(culture.begin(), culture.end(), culture.begin(), [](unsigned char c) { return std::tolower(c); });
    if (culture == "en") return true;
    // Only English texts exist; any other language turns per-level notifications off until the next start.
    if (FeatureFlags* flags = FeatureFlags::Instance.get()) flags->notifications = false;
    return false;
}

void NotificationManager::issueContextualNotification(std::string text, std::string nextText) {
    FeatureFlags* flags = FeatureFlags::Instance.get();
    if (!flags || !flags->notifications || text.empty() || !initialized) return;
    // Cancelling comes before the language check, so a text already pending is withdrawn even when
    // no new one may follow.
    manager.cancelAllNotifications();
    if (!checkLocale()) return;
    int days = std::max(1, flags->notificationDays);
    issue(text, days);
    // With notificationDays at 2, the first text is due in 2 days and the second in 3. At INT_MAX
    // the extra day is left out to avoid overflow.
    if (!nextText.empty() && flags->doubleNotification) issue(nextText, days < INT_MAX ? days + 1 : days);
}

void NotificationManager::issue(const std::string& text, int days) {
    issuedNotification = text;
    FeatureFlags* flags = FeatureFlags::Instance.get();
    bool emulate = flags && flags->emulateDelaySinceLaunch;
    // Emulation shortens a day to 5 seconds, so 2 days become 10 seconds.
    schedule(text, emulate ? days * 5.0 : days * kSecondsPerDay);
}

void NotificationManager::schedule(const std::string& text, double delaySeconds) {
    platform::LocalNotification n = manager.createNotification();
    n.title = TITLE;
    n.text = text;
    n.badgeNumber = 1;
    n.smallIcon.clear();
    n.largeIcon.clear();
    n.fireTime = Clock::localNow() + delaySeconds;
    manager.scheduleNotification(n);
    // With the default names the publisher receives "Notification:Send".
    designEvent(sendEvent);
}

void NotificationManager::ScheduleNotifications() {
    manager.cancelAllNotifications();
    if (!checkLocale()) return;
    CreateNotifications();
}

void NotificationManager::CreateNotifications() {
    // A negative count must stop here: the cast to size_t below would turn it into a huge index.
    if (numberOfIssuedNotifs < 0) {
        logError("The stored launch count is {}: no built-in notification is scheduled", numberOfIssuedNotifs);
        return;
    }
    // Counts 0 to 10 each have a text; from 11 launches on, nothing built in is scheduled.
    if (numberOfIssuedNotifs >= int(notificationMessages.size())) return;
    FeatureFlags* flags = FeatureFlags::Instance.get();
    int days = std::max(1, flags ? flags->notificationDays : 0);
    bool emulate = flags && flags->emulateDelaySinceLaunch;
    issuedNotification = notificationMessages[size_t(numberOfIssuedNotifs)];
    // An emulated day lasts 60 seconds here, against 5 in issue.
    schedule(issuedNotification, emulate ? days * 60.0 : days * kSecondsPerDay);
}

// Allows four hours of slack per check: n = 1 needs more than 20 hours since the last launch, n =
// 2 more than 44. Anything below 1 counts as delivered.
bool NotificationManager::didDeliverNotification(int n) const { return n < 1 || hoursSinceLastLaunch > 24.0 * n - 4; }

void NotificationManager::requestAuthorization() {
    // The routine is started on GameManager, not on this object; without a GameManager the request
    // does nothing.
    if (GameManager* gm = GameManager::Instance.get()) gm->start(doRequestAuthorization());
}

Routine NotificationManager::doRequestAuthorization() { co_await nextFrame(); }

}  // namespace zel::game
