#pragma once
// Per-level local notifications: the text designers attach to a catalogue entry,
// and the scheduler that the level-complete screen hands it to.

#include "engine/scene/component.hpp"

#include <map>
#include <string>

namespace zel::game {

/// A notification text on a catalogue entry; "#name" tokens stand for emoji.
class ContextualNotification : public Script {
public:
    static void describe(TypeBuilder<ContextualNotification>& type);
    /// Token name to emoji text; names match case-sensitively.
    static const std::map<std::string, std::string, std::less<>> emojiNameMap;

    std::string text;

    /// The text with every token replaced; a token the map lacks logs an error and adds nothing.
    std::string getTextWithEmojis() const;
};

/// Schedules the notification for the next level. This build has no notification service: it logs what it would
/// schedule, and schedules nothing.
class NotificationManager : public Script {
public:
    static void describe(TypeBuilder<NotificationManager>& type);
    static inline Ref<NotificationManager> Instance;

    bool initialized = false;
    std::string issuedNotification;  ///< The last text handed over.

    void initialize() { initialized = true; }
    /// `nextText` follows a day later with double notifications on; an empty `text` does nothing.
    void issueContextualNotification(std::string text, std::string nextText);
    void issue(const std::string& text, int days);

private:
    void onCreate() override { Instance = this; }
    void onFirstFrame() override;
};

}  // namespace zel::game
