#pragma once
// The world's outside services. Until the app configures it, the local
// stand-ins run on default settings and write no files. Events the services
// raise wait in a queue that is delivered in the first phase of a frame.

#include "engine/scene/world.hpp"
#include "platform/services.hpp"
#include "platform/settings.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace zel::platform {

class LocalAdNetwork;
class LocalPublisher;
class LocalAnalytics;
class LocalReview;
class LocalHaptics;
class LocalDevice;
class LocalNotifications;

class Platform : public WorldSystem {
public:
    /// The world's services, added on first use.
    static Platform& of(World& world);
    static Platform& current() { return of(World::current()); }

    Platform();
    ~Platform() override;

    /// New stand-ins with these settings, writing their files to `dataFolder` (none when empty).
    void configure(Settings settings, std::filesystem::path dataFolder);
    const Settings& settings() const { return settings_; }

    AdNetwork& ads();
    Publisher& publisher();
    Analytics& analytics();
    Social& social();
    Review& review();
    Haptics& haptics();
    Device& device();
    Notifications& notifications();

    /// The stand-ins themselves, for the canvas (the ad card) and for tests.
    LocalAdNetwork& localAds() { return *ads_; }
    LocalHaptics& localHaptics() { return *haptics_; }
    LocalDevice& localDevice() { return *device_; }
    LocalAnalytics& localAnalytics() { return *analytics_; }
    LocalNotifications& localNotifications() { return *notifications_; }

    /// Queues an event for the start of the next frame.
    void post(std::function<void()> event);
    void beginFrame(World& world) override;

private:
    Settings settings_;
    std::vector<std::function<void()>> queue_;
    std::uint32_t generation_ = 0;  ///< Bumped by configure(): queued events of older stand-ins are dropped.
    std::unique_ptr<LocalAdNetwork> ads_;
    std::unique_ptr<LocalPublisher> publisher_;
    std::unique_ptr<LocalAnalytics> analytics_;
    std::unique_ptr<LocalReview> review_;
    std::unique_ptr<LocalHaptics> haptics_;
    std::unique_ptr<LocalDevice> device_;
    std::unique_ptr<LocalNotifications> notifications_;
};

}  // namespace zel::platform
