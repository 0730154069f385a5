/*
 * Keeps one set of local service objects per world and carries their events to listeners.
 * configure() replaces the whole set and drops what was queued for the old one, while post() only
 * queues. beginFrame() first advances the services that depend on time, then delivers the queue,
 * so an event posted during those updates still goes out in the same frame.
 */
#include "platform/platform.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/clock.hpp"
#include "platform/local/local_notifications.hpp"
#include "platform/local/local_services.hpp"

namespace zel::platform {

// The settings parser compares its input with these names, so changing one also changes what the
// settings file accepts.
const char* reviewErrorName(ReviewError error) {
    switch (error) {
    case ReviewError::None: return "None";
    case ReviewError::Unavailable: return "Unavailable";
    case ReviewError::Network: return "Network";
    case ReviewError::Unknown: return "Unknown";
    }
    return "Unknown";
}

Platform& Platform::of(World& world) {
    if (auto* p = world.system<Platform>()) return *p;
    return world.addSystem(std::make_unique<Platform>());
}

Platform::Platform() { configure({}, {}); }

// Defined here because the header only forward-declares the service classes, and unique_ptr needs
// the full types to delete them.
Platform::~Platform() = default;

// Destroys the old services, so references from ads(), device() and the rest, and listeners
// connected to their signals, must be taken anew afterwards.
void Platform::configure(Settings settings, std::filesystem::path dataFolder) {
    // Events of the stand-ins being replaced would reach listeners of services that are gone.
    queue_.clear();
    ++generation_;
    settings_ = std::move(settings);
    ads_ = std::make_unique<LocalAdNetwork>(*this, settings_.ads);
    publisher_ = std::make_unique<LocalPublisher>(*this, settings_.publisher);
    analytics_ = std::make_unique<LocalAnalytics>(settings_.analytics, dataFolder);
    review_ = std::make_unique<LocalReview>(*this, settings_.review);
    haptics_ = std::make_unique<LocalHaptics>(settings_.haptics);
    device_ = std::make_unique<LocalDevice>(*this, settings_.device, dataFolder);
    notifications_ = std::make_unique<LocalNotifications>(*this, dataFolder);
    bool available = settings_.ads.rewardedReady;
    // Queued rather than emitted now, so listeners that connect after configure() but before the
    // next frame still learn the starting availability.
    post([this, available] { ads_->rewardedAvailabilityChanged.emit(available); });
}

AdNetwork& Platform::ads() { return *ads_; }
Publisher& Platform::publisher() { return *publisher_; }
Analytics& Platform::analytics() { return *analytics_; }
Social& Platform::social() { return *analytics_; }
Review& Platform::review() { return *review_; }
Haptics& Platform::haptics() { return *haptics_; }
Device& Platform::device() { return *device_; }
Notifications& Platform::notifications() { return *notifications_; }

void Platform::post(std::function<void()> event) { queue_.push_back(std::move(event)); }

void Platform::beginFrame(World& world) {
    double now = world.clock().unscaledTime;
    ads_->update(now);
    publisher_->update(now);
    analytics_->update(now);
    device_->update(now);
    notifications_->update();
    // Listeners may post again, and may even reconfigure: what they post waits for the next frame.
    auto events = std::move(queue_);
    queue_.clear();
    // If a listener calls configure(), the counter changes and the rest of this batch is dropped,
    // while the events configure() itself posted stay in queue_.
    std::uint32_t generation = generation_;
    for (auto& event : events) {
        if (generation != generation_) break;
        try {
            event();
        } catch (const std::exception& e) {
            Log::caught(std::string("platform event failed: ") + e.what(), "platform");
        }
    }
}

}  // namespace zel::platform
