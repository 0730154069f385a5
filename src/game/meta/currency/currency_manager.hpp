#pragma once
// The coin balance.

#include "engine/scene/component.hpp"

namespace zel::game {

class CurrencyManager : public Script {
public:
    static void describe(TypeBuilder<CurrencyManager>& type);
    static inline Ref<CurrencyManager> Instance;
    int count = 0;  ///< Coins, never below 0; only addCurrency writes it.

    void addCurrency(int amount);
    void removeCurrency(int amount) { addCurrency(-amount); }
    int getCurrencyCount() const { return count; }
};

}  // namespace zel::game
