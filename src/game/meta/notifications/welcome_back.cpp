#include "game/meta/notifications/welcome_back.hpp"

#include "engine/canvas/image.hpp"
#include "engine/core/log.hpp"
#include "engine/localization/localization.hpp"
#include "engine/preferences/preferences.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/object.hpp"
#include "game/common/persistence/persistence_utils.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/screens/ui_manager.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/meta/currency/currency_manager.hpp"
#include "game/services/audio/audio_manager.hpp"
#include "platform/platform.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

namespace zel::game {
namespace {

platform::Notifications& service() { return platform::Platform::current().notifications(); }

bool emulatingDelay() {
    FeatureFlags* flags = FeatureFlags::Instance.get();
    return flags && flags->emulateDelaySinceLaunch;
}

/// Toward zero, stopping at the ends of an int for a clock set far off.
int wholeUnits(double value) {
    if (!(value == value)) return 0;
    return int(std::clamp(std::trunc(value), double(INT_MIN), double(INT_MAX)));
}

}  // namespace

SeasonalRewardModel::SeasonalRewardModel()
    : notificationMessages{
          "I can't move 😞 Let's move together 😘",
          "Feeling bored?  👀",
          "Make me move 🥰",
          "Let's move 👀 Come play and stretch those limbs 🦵",
          "Zelvoria ❤️",
      } {}

void SeasonalRewardModel::describe(TypeBuilder<SeasonalRewardModel>& type) {
    type.field("modalTemplate", &SeasonalRewardModel::modalTemplate)
        .field("welcomeBackPersistenceKey", &SeasonalRewardModel::welcomeBackPersistenceKey)
        .runTimeField("scheduledDelayBeforeNotification", &SeasonalRewardModel::scheduledDelayBeforeNotification)
        .runTimeField("hoursSinceLastLaunch", &SeasonalRewardModel::hoursSinceLastLaunch);
}

bool SeasonalRewardModel::interceptInitialization() {
    FeatureFlags* flags = FeatureFlags::Instance.get();
    if (!flags || !flags->welcomeBack) return false;
    hoursSinceLastLaunch = getHoursSinceLastLaunch();
    if (hoursSinceLastLaunch > 5) tryShowRegularWelcomeBackModal();
    if (GameManager* gm = GameManager::Instance.get()) gm->start(doEvaluateSeasonalNotification(hoursSinceLastLaunch));
    return false;
}

double SeasonalRewardModel::getEpochHours() {
    double span = TimeUtils::getEpochHours();
    if (emulatingDelay())
        logInfo("Elapsed minutes: {}", span);
    else
        logInfo("Elapsed hours: {}", span);
    return span;
}

int SeasonalRewardModel::getHoursSinceLastLaunch() {
    double epoch = getEpochHours();
    int now = wholeUnits(epoch);
    int stored = Preferences::getInt(CONFIG_LAST_OPEN_MILLIS, now);
    // Saved by the flushes that follow in this start.
    Preferences::setInt(CONFIG_LAST_OPEN_MILLIS, now);
    // From the stored whole hour, so the time away reads up to an hour long; saves and tuning rely on it.
    return wholeUnits(epoch - stored);
}

bool SeasonalRewardModel::tryShowRegularWelcomeBackModal() {
    if (wasWelcomeBackShown()) return false;
    // Marked before it pays: a player who quits with the pop-up up does not see it again.
    handleWelcomeBackShown();
    if (!modalTemplate) {
        logError("The welcome-back model has no pop-up template: the welcome-back coins are not offered");
        return false;
    }
    instantiate(*modalTemplate);
    return false;
}

Routine SeasonalRewardModel::doEvaluateSeasonalNotification(int hours) {
    co_await nextFrame();
    co_await seconds(10);
    // Exactly "en": a regional English such as "en-US" gets no re-engagement notification.
    if (Localization::selectedLocale().code == "en") issueNotification(hours);
}

void SeasonalRewardModel::issueNotification(int hours) {
    if (!PersistenceUtils::getBool(CONFIG_NOTIFICATION_INITIALIZED, false)) {
        PersistenceUtils::setBool(CONFIG_NOTIFICATION_INITIALIZED, true);
        service().registerChannel({CHANNEL_ID, "Zelvoria Channel", "Zelvoria notifications", 3});
    }
    int count = clearNotification(hours);
    if (count < 0) {
        logError("The stored count of re-engagement notifications is {}: none is scheduled", count);
        return;
    }
    if (count < int(notificationMessages.size())) issueNotification(notificationMessages[size_t(count)]);
}

int SeasonalRewardModel::clearNotification(int hours) {
    bool counted = hours >= 20;
    int id = getCurrentNotificationId();
    if (id >= 0) {
        Preferences::setInt(CONFIG_NOTIFICATION_ID, -1);
        Preferences::save();
        platform::NotificationStatus status = service().status(id);
        service().cancel(id);
        counted = counted || status == platform::NotificationStatus::Delivered;
    }
    int count = getIssuedNotificationCount();
    if (counted && count < INT_MAX) {
        ++count;
        Preferences::setInt(CONFIG_ISSUED_NOTIFICATION_COUNT, count);
        Preferences::save();
    }
    return count;
}

void SeasonalRewardModel::issueNotification(const std::string& message) {
    long long delay = 24LL * getIssuedNotificationCount() + 24;
    scheduledDelayBeforeNotification = int(std::min<long long>(delay, INT_MAX));
    platform::LocalNotification n;
    n.channel = CHANNEL_ID;
    n.title = TITLE;
    n.text = message;
    n.fireTime = Clock::localNow() + double(delay) * (emulatingDelay() ? 60 : 3600);
    Preferences::setInt(CONFIG_NOTIFICATION_ID, service().send(n));
    int attempts = getAttemptCount();
    if (attempts < INT_MAX) Preferences::setInt(CONFIG_ATTEMP_COUNT, attempts + 1);
    Preferences::save();
}

int SeasonalRewardModel::getIssuedNotificationCount() const {
    return Preferences::getInt(CONFIG_ISSUED_NOTIFICATION_COUNT, 0);
}
int SeasonalRewardModel::getCurrentNotificationId() const { return Preferences::getInt(CONFIG_NOTIFICATION_ID, -1); }
int SeasonalRewardModel::getAttemptCount() const { return Preferences::getInt(CONFIG_ATTEMP_COUNT, 0); }

bool SeasonalRewardModel::wasWelcomeBackShown() const {
    return PersistenceUtils::getBool(welcomeBackPersistenceKey, false);
}

void SeasonalRewardModel::handleWelcomeBackShown() {
    PersistenceUtils::setBool(welcomeBackPersistenceKey, true);
    Preferences::save();
}

Routine SeasonalRewardModel::doClearNotification() {
    co_await nextFrame();
    clearNotification(0);
}

void SeasonalRewardModel::requestAuthorization(float delay) {
    if (GameManager* gm = GameManager::Instance.get()) gm->start(doRequestAuthorization(delay));
}

// No permission prompt exists here: the wait only keeps the step's shape.
Routine SeasonalRewardModel::doRequestAuthorization(float) { co_await nextFrame(); }

void SeasonalRewardModal::describe(TypeBuilder<SeasonalRewardModal>& type) {
    type.field("currencyAnimation", &SeasonalRewardModal::currencyAnimation)
        .field("playButton", &SeasonalRewardModal::playButton)
        .field("currencyPanel", &SeasonalRewardModal::currencyPanel)
        .runTimeField("clicked", &SeasonalRewardModal::clicked)
        .field("bg", &SeasonalRewardModal::bg)
        .field("modalPanel", &SeasonalRewardModal::modalPanel)
        .operation("handlePlayClick", &SeasonalRewardModal::handlePlayClick);
}

void SeasonalRewardModal::handlePlayClick() {
    if (clicked) return;
    clicked = true;
    if (currencyAnimation && playButton && currencyPanel)
        currencyAnimation->animateCurrency(*playButton, currencyPanel->transform(), FLYING_COINS);
    start(advance());
    if (CurrencyManager* coins = CurrencyManager::Instance.get())
        coins->addCurrency(REWARD);
    else
        logError("No coin balance: the welcome-back coins are lost");
    if (AudioManager* audio = AudioManager::Instance.get()) audio->play("Pops", 0);
    if (GameManager* gm = GameManager::Instance.get(); gm && gm->seasonalModel)
        gm->seasonalModel->requestAuthorization(1.25f);
}

Routine SeasonalRewardModal::advance() {
    co_await seconds(0.5f);
    if (auto* screen = object().getComponent<UIManager>())
        screen->hideAndDestroy();
    else
        destroy(object());
}

}  // namespace zel::game
