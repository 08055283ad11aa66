// The one way to read, add and spend coins (the soft currency). Every change is written to the
// save data, reported to analytics with its source or sink, written to the trace as
// "coins_changed" {"amount", "delta", "reason"} and followed by a save of progress.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Node.h"

namespace plonk {

/// Whether coins came in or went out, for the analytics event.
enum class CoinFlow { Source, Sink };

/// What the currency manager reports to; an empty member is skipped, except `saveProgress`,
/// which is ProgressSaver::saveProgress when left empty.
struct CurrencyServices {
    /// The analytics event of a change with a non-empty source or sink: its name, the amount as
    /// decimal text and the three misc texts.
    std::function<void(CoinFlow flow, const std::string& name, const std::string& amount, const std::string& misc1,
                       const std::string& misc2, const std::string& misc3)>
        logEconomyEvent;
    std::function<bool(std::string_view reason)> saveProgress;
};

/// Application-wide; takes `instance` when created (a later copy destroys itself). The save data
/// ("CoinsAmount") is the only true store of the coins.
class CurrencyManager : public engine::Component {
public:
    static inline CurrencyManager* instance = nullptr;

    explicit CurrencyManager(CurrencyServices services = {});

    /// A copy of the coins held, refreshed from the save data on every read.
    int softCurrencyAmount = 0;

    void awake() override;
    void onDestroy() override;

    int getSoftCurrencyAmount();
    bool hasEnoughSoftCurrency(int amount);
    /// Coins become coins + amount (held within the 32-bit range); a non-empty sinkType is logged
    /// as a coin source; progress is saved.
    void addSoftCurrencyAmount(int amount, const std::string& sinkType = "", const std::string& misc1 = "",
                               const std::string& misc2 = "", const std::string& misc3 = "");
    /// False, and nothing changes, when fewer coins than `amount` are held. Otherwise the coins
    /// become coins - amount, a non-empty sinkType is logged as a coin sink, progress is saved and
    /// the answer is true.
    bool trySpendingSoftCurrency(int amount, const std::string& sinkType = "", const std::string& misc1 = "",
                                 const std::string& misc2 = "", const std::string& misc3 = "");

private:
    /// `amount` is the caller's, for the analytics event.
    void changeBy(long long delta, int amount, CoinFlow flow, const std::string& sinkType, const std::string& misc1,
                  const std::string& misc2, const std::string& misc3);

    CurrencyServices services_;
};

} // namespace plonk
