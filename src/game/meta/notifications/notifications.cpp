#include "game/meta/notifications/notifications.hpp"

#include "engine/core/log.hpp"
#include "engine/localization/localization.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"
#include "game/flow/switches/feature_flags.hpp"

#include <algorithm>
#include <cctype>
#include <climits>

namespace zel::game {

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
        position = end;
    }
    return result;
}

void NotificationManager::describe(TypeBuilder<NotificationManager>& type) {
    type.runTimeField("initialized", &NotificationManager::initialized)
        .runTimeField("issuedNotification", &NotificationManager::issuedNotification);
}

void NotificationManager::onFirstFrame() {
    FeatureFlags* flags = FeatureFlags::Instance.get();
    if (flags && flags->notifications)
        initialize();
    else
        destroy(object());
}

void NotificationManager::issueContextualNotification(std::string text, std::string nextText) {
    FeatureFlags* flags = FeatureFlags::Instance.get();
    if (!flags || !flags->notifications || text.empty() || !initialized) return;
    std::string culture = Localization::selectedLocale().code;
    std::transform(culture.begin(), culture.end(), culture.begin(), [](unsigned char c) { return std::tolower(c); });
    // Only English texts exist; any other language turns per-level notifications off until the next start.
    if (culture != "en") {
        flags->notifications = false;
        return;
    }
    int days = std::max(1, flags->notificationDays);
    issue(text, days);
    if (!nextText.empty() && flags->doubleNotification) issue(nextText, days < INT_MAX ? days + 1 : days);
}

void NotificationManager::issue(const std::string& text, int days) {
    issuedNotification = text;
    logInfo("Notification for {} days from now (not scheduled: no notification service): {}", days, text);
}

}  // namespace zel::game
