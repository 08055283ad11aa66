/*
 * Keeps the coin count in the save data and passes every change through one fixed sequence. Adding
 * and spending both end in changeBy, which re-reads the stored coins, writes the new total,
 * refreshes the public copy, emits the trace, reports to analytics and saves last. Spending checks
 * the balance first, so a refused spend leaves no event and no save.
 */
#include "progress/CurrencyManager.h"

#include <algorithm>
#include <climits>

#include "engine/Scene.h"
#include "engine/Trace.h"
#include "progress/ProgressSaver.h"
#include "progress/UserSaveData.h"

namespace plonk {

CurrencyManager::CurrencyManager(CurrencyServices services) : services_(std::move(services)) {}

void CurrencyManager::awake() { engine::claimSingleton(instance, this); }

void CurrencyManager::onDestroy() {
    if (instance == this) instance = nullptr;
}

int CurrencyManager::getSoftCurrencyAmount() {
    softCurrencyAmount = UserSaveData::getCointAmount();
    return softCurrencyAmount;
}

bool CurrencyManager::hasEnoughSoftCurrency(int amount) { return getSoftCurrencyAmount() >= amount; }

void CurrencyManager::addSoftCurrencyAmount(int amount, const std::string& sinkType, const std::string& misc1,
                                            const std::string& misc2, const std::string& misc3) {
    changeBy(amount, amount, CoinFlow::Source, sinkType, misc1, misc2, misc3);
}

bool CurrencyManager::trySpendingSoftCurrency(int amount, const std::string& sinkType, const std::string& misc1,
                                              const std::string& misc2, const std::string& misc3) {
    if (!hasEnoughSoftCurrency(amount)) return false;
    // Widened before the minus sign, since negating INT_MIN as an int would overflow.
    changeBy(-static_cast<long long>(amount), amount, CoinFlow::Sink, sinkType, misc1, misc2, misc3);
    return true;
}

void CurrencyManager::changeBy(long long delta, int amount, CoinFlow flow, const std::string& sinkType, const std::string& misc1,
                               const std::string& misc2, const std::string& misc3) {
    const int before = getSoftCurrencyAmount();
    // The sum is made in 64 bits and then held to the int range: 2147483600 + 100 gives
    // 2147483647. The trace then reports the delta that took effect, 47, while analytics still
    // gets the requested 100.
    int coins = static_cast<int>(std::clamp<long long>(before + delta, INT_MIN, INT_MAX));
    UserSaveData::setCoinsAmount(coins);
    softCurrencyAmount = coins;
    engine::Trace::emit("coins_changed", {{"amount", coins}, {"delta", static_cast<long long>(coins) - before}, {"reason", sinkType}});
    if (!sinkType.empty() && services_.logEconomyEvent)
        services_.logEconomyEvent(flow, sinkType, std::to_string(amount), misc1, misc2, misc3);
    if (services_.saveProgress) services_.saveProgress(SaveReason::COINS);
    else ProgressSaver::saveProgress(SaveReason::COINS);
}

} // namespace plonk
