/*
 * Keeps the player's coin balance, shows it and animates coins flying across the canvas. Gains and
 * losses both pass through addCurrency, which limits the balance, saves it and then tells the
 * story and home managers. The panel is not told of changes: it reads the balance when enabled
 * and, if set to, once a second. The animations are display only and leave the balance alone, so
 * the caller must change it separately.
 */
#include "game/meta/currency/currency_manager.hpp"

#include "engine/canvas/canvas_tweens.hpp"
#include "engine/canvas/image.hpp"
#include "engine/canvas/rect_transform.hpp"
#include "engine/canvas/text.hpp"
#include "engine/math/ease.hpp"
#include "engine/preferences/preferences.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/tween/tween.hpp"
#include "game/common/util/utils.hpp"
#include "game/meta/homedeco/home_deco.hpp"
#include "game/meta/packs/story_item_model.hpp"
#include "game/meta/story/story_pack.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

namespace zel::game {

void CurrencyManager::describe(TypeBuilder<CurrencyManager>& type) {
    type.field("count", &CurrencyManager::count)
        .operation("addCurrency", &CurrencyManager::addCurrency)
        .operation("removeCurrency", &CurrencyManager::removeCurrency);
}

void CurrencyManager::onCreate() {
    Instance = this;
    // A negative stored value is read as an empty balance.
    count = std::max(0, Preferences::getInt(CURRENCY_COUNT_CONFIG, 0));
}

void CurrencyManager::addCurrency(int amount) {
    // In 64 bits, so that a large balance and a large gain do not wrap round to nothing.
    std::int64_t sum = std::int64_t(count) + amount;
    // A balance of 50 with -80 added ends at 0, and one near INT_MAX stops there. A loss larger
    // than the balance is therefore not refused; whether a price can be paid is asked beforehand
    // through CanPurchase.
    count = int(std::clamp<std::int64_t>(sum, 0, INT_MAX));
    Preferences::setInt(CURRENCY_COUNT_CONFIG, count);
    // Saved at once: a reward is granted after the level index moves on, and must not wait for the next level.
    Preferences::save();
    // Every change, also one that left the balance as it was: a new item may have come within reach.
    // The story first, then the home.
    if (LoveStoryLevelPackManager::Instance) LoveStoryLevelPackManager::Instance->handleCurrencyChanged();
    // Both managers are called after the balance is stored, so whatever they read of it is already
    // the new value. Either may be absent from the level.
    if (HomeDecoLevelManager::Instance) HomeDecoLevelManager::Instance->handleCurrencyChanged();
}

// INT_MIN has no positive counterpart in an int, so negating it would overflow; the largest gain
// stands in for it.
void CurrencyManager::removeCurrency(int amount) { addCurrency(amount == INT_MIN ? INT_MAX : -amount); }

void CurrencyController::describe(TypeBuilder<CurrencyController>&) {}

bool CurrencyController::CanPurchase(int price) const {
    // A balance equal to the price is enough. Without a manager nothing can be bought.
    return CurrencyManager::Instance && CurrencyManager::Instance->count >= price;
}

bool CurrencyController::CanPurchase(const StoryItemModel& item) const { return CanPurchase(item.ItemPrice()); }

void CurrencyPanel::describe(TypeBuilder<CurrencyPanel>& type) {
    type.field("text", &CurrencyPanel::text)
        .field("updatePeriodically", &CurrencyPanel::updatePeriodically)
        .runTimeField("shown", &CurrencyPanel::shown)
        .operation("updateText", [](CurrencyPanel& p) { p.updateText(); });
}

void CurrencyPanel::onEnable() {
    updateText();
    // With updatePeriodically off the routine ends at once, which is why the text is also set
    // directly above.
    start(doRefresh());
}

Routine CurrencyPanel::doRefresh() {
    while (updatePeriodically) {
        updateText();
        co_await seconds(1);
    }
}

void CurrencyPanel::updateText() {
    // Without a manager the text keeps what it last showed.
    if (CurrencyManager::Instance) updateText(CurrencyManager::Instance->count);
}

void CurrencyPanel::updateText(int count) {
    shown = count;
    if (text) text->setText(std::to_string(count));
}

void CurrencyPanel::animateCount(float seconds, int from, int to) {
    // The tween reads its starting value through the getter, so this must be set before the tween
    // is made.
    animatedCount = from;
    Tweens::to(
        this, [this] { return animatedCount; },
        [this](int v) {
            animatedCount = v;
            updateText(v);
        },
        to, seconds);
}

void CurrencyAnimation::describe(TypeBuilder<CurrencyAnimation>& type) {
    type.field("currencyEffectImage", &CurrencyAnimation::currencyEffectImage)
        .field("ease", &CurrencyAnimation::ease)
        .field("easeScaleMin", &CurrencyAnimation::easeScaleMin)
        .field("easeScaleMax", &CurrencyAnimation::easeScaleMax)
        .field("duration", &CurrencyAnimation::duration)
        .field("fadeout", &CurrencyAnimation::fadeout)
        .field("scaleout", &CurrencyAnimation::scaleout)
        .runTimeField("coinsInFlight", &CurrencyAnimation::coinsInFlight);
}

void CurrencyAnimation::animateCurrency(Transform& from, Transform& to, int count) {
    for (int i = 0; i < count; ++i) animateCurrencyInstance(from, to);
}

void CurrencyAnimation::animateCurrencyInstance(Transform& from, Transform& to) {
    // fly returns without calling landed when it has no image, which would leave coinsInFlight
    // raised for good; checking here keeps the count balanced.
    if (!currencyEffectImage) return;
    CoinFlight flight{currencyEffectImage.get(), ease, easeScaleMin, easeScaleMax, duration, fadeout, scaleout};
    // The coin may land after this component is gone, so the callback holds a reference it can
    // test instead of a bare pointer.
    Ref<CurrencyAnimation> self = this;
    ++coinsInFlight;
    flight.fly(from.position(), to, [self] {
        if (self) --self->coinsInFlight;
    });
}

void CoinFlight::fly(Vec3 from, const Transform& to, std::function<void()> landed) const {
    if (!image) return;
    Object& coin = instantiate(image->object(), from, Quat::identity(), image->parent());
    coin.setActive(true);
    Transform& t = coin.transform();
    t.setLocalScale(t.localScale() * RandomUtils::getRange(0.75f, 1.25f));
    Vec3 startAt = t.position();
    // The target is read once at the start; a target that moves later does not bend the flight.
    Vec3 endAt = to.position();
    float half = duration * 0.5f;
    if (Image* picture = coin.getComponent<Image>()) {
        CanvasTweens::fade(*picture, 1, 0.25f);
        // Fading and shrinking follow the plain duration, while the flight time below is
        // randomised. With a duration of 2, both run from second 1 to second 2 and the flight
        // takes between 1.5 and 3 seconds.
        if (fadeout) CanvasTweens::fade(*picture, 0, half).delay(half);
    }
    if (scaleout) Tweens::scale(t, 0, half).delay(half);
    // Drawn once per coin, so coins launched together spread out over different curves.
    float weight = RandomUtils::getRange(easeScaleMin, easeScaleMax);
    float seconds = duration * RandomUtils::getRange(0.75f, 1.5f);
    Ease vertical = ease;
    Ref<Object> coinRef = coin;
    Tweens::value(&coin, 0.0f, 1.0f, seconds, [coinRef, startAt, endAt, weight, vertical](float p) {
        Transform& moved = coinRef->transform();
        float eased = startAt.y + (endAt.y - startAt.y) * evaluate(vertical, p);
        float straight = startAt.y + (endAt.y - startAt.y) * p;
        Vec3 now = moved.position();
        // Only the height is curved; x moves evenly and z stays as it is. From 0 to 100 at p =
        // 0.5, with an eased height of 80 and a weight of 0.5, y is 40 + 25 = 65. A weight of 0
        // gives a straight line and 1 the full curve.
        moved.setPosition({startAt.x + (endAt.x - startAt.x) * p, weight * eased + (1 - weight) * straight, now.z});
    }).onComplete(coin, [coinRef, landed] {
        // The callback runs while the coin still exists; the coin is tested again afterwards
        // because the callback could have destroyed it.
        if (landed) landed();
        if (coinRef) destroy(*coinRef);
    });
}

}  // namespace zel::game
