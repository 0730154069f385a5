/*
 * Local versions of the publisher, review, haptics and device services, which log or record what
 * the game asks and answer from the settings. Answers that come back later go through
 * platform_.post, whether as a signal or as the caller's own function. The publisher and haptics
 * keep lists of what was asked. The device part runs a small on-screen keyboard whose edits count
 * only while its status is Visible.
 */
#include "platform/local/local_services.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/clock.hpp"

#include <algorithm>

namespace zel::platform {
namespace {

double now() {
    World* world = World::currentOrNull();
    return world ? world->clock().unscaledTime : 0.0;
}

}  // namespace

// A second call does not restart a wait already begun. With a negative readySeconds no deadline is
// set, so update does not make the publisher ready.
void LocalPublisher::initialize() {
    if (readyAt_ < 0 && settings_.readySeconds >= 0) readyAt_ = now() + settings_.readySeconds;
}

void LocalPublisher::update(double time) {
    if (!ready_ && readyAt_ >= 0 && time >= readyAt_) ready_ = true;
}

// Does not look at ready_: the settings' value is given even before the publisher is ready.
int LocalPublisher::remoteInt(const std::string& key, int fallback) const {
    auto it = settings_.remoteValues.find(key);
    return it == settings_.remoteValues.end() ? fallback : it->second;
}

void LocalPublisher::levelStarted(int level) {
    events_.push_back("levelStarted " + std::to_string(level));
    logInfo("Publisher stand-in: level {} started", level);
}

void LocalPublisher::levelCompleted(int level, std::function<void()> done) {
    events_.push_back("levelCompleted " + std::to_string(level));
    logInfo("Publisher stand-in: level {} completed", level);
    // An empty function is allowed and skipped; otherwise the level flow continues from the posted
    // call, not from inside this one.
    if (done) platform_.post(std::move(done));
}

void LocalPublisher::levelFailed(int level, std::function<void()> done) {
    events_.push_back("levelFailed " + std::to_string(level));
    logInfo("Publisher stand-in: level {} failed", level);
    if (done) platform_.post(std::move(done));
}

void LocalPublisher::designEvent(const std::string& id) {
    events_.push_back("designEvent " + id);
    logInfo("Publisher stand-in: design event {}", id);
}

void LocalPublisher::showPrivacyScreen() { logInfo("Publisher stand-in: no privacy screen on this desktop"); }

void LocalReview::requestReview() {
    logInfo("Review stand-in: review requested");
    // The answer is fixed when asked, so a settings change before the posted call does not alter
    // it.
    ReviewError error = settings_.requestError;
    platform_.post([this, error] { requestFinished.emit(error); });
}

void LocalReview::launchReview() {
    logInfo("Review stand-in: review launched");
    ReviewError error = settings_.launchError;
    platform_.post([this, error] { launchFinished.emit(error); });
}

void LocalHaptics::play(HapticKind kind) {
    // None is refused because transient records its entries under that kind; in the list, None
    // thus marks a transient.
    if (!settings_.supported || kind == HapticKind::None) return;
    played_.push_back({kind, 0, 0});
}

void LocalHaptics::transient(float intensity, float sharpness) {
    if (!settings_.supported) return;
    // Brings values into 0 to 1: 1.5 becomes 1. NaN, the one value unequal to itself, becomes 0,
    // as clamp would let it through.
    auto unit = [](float v) { return v != v ? 0.0f : std::clamp(v, 0.0f, 1.0f); };
    played_.push_back({HapticKind::None, unit(intensity), unit(sharpness)});
}

void LocalDevice::openKeyboard(const std::string& text, bool numeric, bool hidden) {
    numeric_ = numeric;
    hidden_ = hidden;
    text_.clear();
    // Has to be set before type, which drops text while the keyboard is not visible. Going through
    // type also filters the opening text: a1b2 on a numeric keyboard leaves 12.
    status_ = KeyboardStatus::Visible;
    type(text);
}

void LocalDevice::type(std::string_view text) {
    if (status_ != KeyboardStatus::Visible) return;
    for (char c : text)
        if (!numeric_ || (c >= '0' && c <= '9')) text_ += c;
}

// Steps back over continuation bytes to the first byte of the character: for é, stored as 0xC3
// 0xA9, both bytes go.
void LocalDevice::backspace() {
    if (status_ != KeyboardStatus::Visible || text_.empty()) return;
    // Drop one whole character, not one byte of it.
    size_t end = text_.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
    text_.erase(end);
}

void LocalDevice::confirm() { end(KeyboardStatus::Done); }
void LocalDevice::cancel() { end(KeyboardStatus::Canceled); }
void LocalDevice::loseFocus() { end(KeyboardStatus::LostFocus); }

// The first ending wins: losing focus after a confirm leaves Done in place until the keyboard is
// opened again.
void LocalDevice::end(KeyboardStatus status) {
    if (status_ == KeyboardStatus::Visible) status_ = status;
}

std::string LocalDevice::shownText() const {
    if (!hidden_) return text_;
    // One bullet per character and not per byte, as continuation bytes are not counted.
    std::string bullets;
    for (char c : text_)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) bullets += "\u2022";
    return bullets;
}

void LocalDevice::requestTrackingConsent() {
    logInfo("Device stand-in: tracking consent requested");
    bool granted = settings_.consentGranted;
    platform_.post([this, granted] { trackingConsentAnswered.emit(granted); });
}

}  // namespace zel::platform
