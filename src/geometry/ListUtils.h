// Clean-up of the player's line before it cuts the free polygon.
#pragma once

#include <span>
#include <vector>

#include "engine/Math.h"

namespace plonk {

class ListUtils {
public:
    /// Collapses runs of equal consecutive points to their last member. Empty in, empty out.
    static std::vector<engine::Vec2> removeDuplicates(std::span<const engine::Vec2> originalList);
    /// Drops interior points whose neighbours share their x or their y, leaving only corners; the
    /// first and last points are always kept (a one-point list comes back twice). Empty in, empty out.
    static std::vector<engine::Vec2> cleanupSegments(std::span<const engine::Vec2> originalList);
};

} // namespace plonk
