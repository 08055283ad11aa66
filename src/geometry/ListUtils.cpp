/*
 * Thins a point list in one pass, comparing each point with its neighbours in the input, not in
 * the output.
 */
#include "geometry/ListUtils.h"

#include "geometry/GeometryUtility.h"

namespace plonk {

using engine::Vec2;

std::vector<Vec2> ListUtils::removeDuplicates(std::span<const Vec2> originalList) {
    std::vector<Vec2> out;
    if (originalList.empty()) return out;
    out.reserve(originalList.size());
    for (size_t i = 0; i + 1 < originalList.size(); ++i)
        if (!GeometryUtility::checkPointsEquivalent(originalList[i], originalList[i + 1])) out.push_back(originalList[i]);
    out.push_back(originalList.back());
    return out;
}

std::vector<Vec2> ListUtils::cleanupSegments(std::span<const Vec2> originalList) {
    std::vector<Vec2> out;
    if (originalList.empty()) return out;
    out.reserve(originalList.size());
    out.push_back(originalList.front());
    for (size_t i = 1; i + 1 < originalList.size(); ++i) {
        const Vec2& a = originalList[i - 1];
        const Vec2& b = originalList[i];
        const Vec2& c = originalList[i + 1];
        // For (0,0), (5,0), (9,0), (9,4) this drops (5,0) and keeps the corner (9,0). A doubled
        // corner looks straight from both of its copies and would vanish, so duplicates must be
        // removed first.
        bool straight = (a.x == b.x && b.x == c.x) || (a.y == b.y && b.y == c.y);
        if (!straight) out.push_back(b);
    }
    out.push_back(originalList.back());
    return out;
}

} // namespace plonk
