#pragma once
// The coin balance, what it affords, and how screens show it: a counter and
// coins that fly from a button to it.

#include "engine/assets/data_asset.hpp"
#include "engine/canvas/canvas_classes.hpp"
#include "engine/math/ease.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"

#include <functional>

namespace zel::game {

class StoryItemModel;

/// Owns the balance and keeps it under "CurrencyCount". Every gain and spending goes through addCurrency.
class CurrencyManager : public Script {
public:
    static void describe(TypeBuilder<CurrencyManager>& type);
    static constexpr const char* CURRENCY_COUNT_CONFIG = "CurrencyCount";
    static inline Ref<CurrencyManager> Instance;
    int count = 0;  ///< Coins, never below 0; only addCurrency writes it.

    /// Negative spends; the balance stops at 0 and at the largest int.
    void addCurrency(int amount);
    void removeCurrency(int amount);
    int getCurrencyCount() const { return count; }
    /// The coins held, 0 while there is no manager.
    static int balance() { return Instance ? Instance->count : 0; }

private:
    void onCreate() override;
};

/// Affordability queries over the balance; shared by the item catalogues.
class CurrencyController : public DataAsset {
public:
    static void describe(TypeBuilder<CurrencyController>& type);
    bool CanPurchase(int price) const;
    /// The item at its current price, an override included.
    bool CanPurchase(const StoryItemModel& item) const;
};

/// A screen's coin counter.
class CurrencyPanel : public Script {
public:
    static void describe(TypeBuilder<CurrencyPanel>& type);
    Ref<Text> text;
    bool updatePeriodically = true;  ///< Re-read the balance once a second; cleared while a count-up runs.
    int shown = 0;                   ///< The number the counter shows.

    void updateText();
    void updateText(int count);
    /// Counts the shown number from `from` to `to` over `duration` seconds.
    void animateCount(float duration, int from, int to);

private:
    void onEnable() override;
    Routine doRefresh();
    int animatedCount = 0;
};

/// How flying coins look and move; every screen that flies coins fills one from its own fields.
struct CoinFlight {
    RectTransform* image = nullptr;  ///< Copied beside itself for every coin; normally inactive.
    Ease ease = Ease::InOutBack;
    float easeScaleMin = 1;
    float easeScaleMax = 1;
    float duration = 1.5f;
    bool fadeout = false;
    bool scaleout = true;

    /// One coin from the world point `from` to where `to` is now; `landed` runs when the copy is destroyed.
    void fly(Vec3 from, const Transform& to, std::function<void()> landed = {}) const;
};

/// Flies copies of a coin image from a source to a target.
class CurrencyAnimation : public Script {
public:
    static void describe(TypeBuilder<CurrencyAnimation>& type);
    Ref<RectTransform> currencyEffectImage;  ///< Normally inactive; copied beside itself for every coin.
    Ease ease = Ease::InOutBack;             ///< Of the vertical motion.
    float easeScaleMin = 1;  ///< Per-coin weight of the eased vertical motion, 0..1 (0 is a straight line).
    float easeScaleMax = 1;
    float duration = 1.5f;  ///< Seconds of a nominal flight.
    bool fadeout = false;   ///< Fade each coin out over the second half of its flight.
    bool scaleout = true;   ///< Shrink each coin away over the second half of its flight.
    int coinsInFlight = 0;  ///< Coins on their way now.

    void animateCurrency(Transform& from, Transform& to, int count);
    void animateCurrencyInstance(Transform& from, Transform& to);
};

}  // namespace zel::game
