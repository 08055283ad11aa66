// The row of caught enemies that the level and episode summaries share.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Drawables.h"
#include "engine/Node.h"

namespace plonk {

/// Shows the kinds of enemies caught with their icons and counts.
struct MobsCollected {
    engine::Node* noMobsCollectedGroup = nullptr;
    engine::Node* mobsCollectedGroup = nullptr;
    struct Entry {
        engine::Node* node = nullptr;
        engine::ImageRenderer* mobIcon = nullptr;
        engine::TextRenderer* amountText = nullptr;
        void setEntry(int amount, const std::string& icon);
    };
    std::vector<Entry> mobsGridEntries;

    void build(engine::Node& parent, float y);
    void setMobsCollected(const std::map<std::string, int>& tracker);
};

} // namespace plonk
