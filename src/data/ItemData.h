// A priced item of the items file: continues, booster packs, upgrade prices, the coins of a
// rewarded video and of a chest.
#pragma once

#include <string>

namespace plonk {

struct ItemData {
    std::string id;
    /// Coins the item costs; 0 when the file gives none.
    int coinsCost = 0;
    /// Units the item grants; 0 when the file gives none.
    int amount = 0;

    bool operator==(const ItemData&) const = default;
};

} // namespace plonk
