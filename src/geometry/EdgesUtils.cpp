/*
 * Works on closed polygons given as vertex lists, where edge i runs from vertex i to the next one
 * and the last edge wraps to vertex 0. Its main job is cutting such a border along a path: the
 * edges holding the path's two ends are found first, then one ring is built on each side of the
 * path. The other helpers locate points on the border, measure along it, snap points to a grid and
 * report orientation and centre. Nothing is kept between calls.
 */
#include "geometry/EdgesUtils.h"

#include <algorithm>
#include <cmath>

#include "geometry/FieldSize.h"
#include "geometry/GeometryUtility.h"

namespace plonk {

using engine::Vec2;

// Handles only vertical and horizontal edges, with exact float equality on the shared coordinate;
// a point on a slanted edge gives false. Both end points count as on the edge, since neither
// distance may exceed the length.
bool EdgesUtils::isPointBetweenLine(Vec2 point, Vec2 start, Vec2 end) {
    if (start.x == point.x && start.x == end.x) {
        float len = std::abs(start.y - end.y);
        return std::abs(point.y - start.y) <= len && std::abs(point.y - end.y) <= len;
    }
    if (start.y == point.y && start.y == end.y) {
        float len = std::abs(start.x - end.x);
        return std::abs(point.x - start.x) <= len && std::abs(point.x - end.x) <= len;
    }
    return false;
}

MoveResult EdgesUtils::computeEdgesList(std::span<const Vec2> originalEdges, std::span<const Vec2> inputEdges) {
    const int n = static_cast<int>(originalEdges.size());
    int s = -1, e = -1;
    if (!inputEdges.empty()) {
        const Vec2 first = inputEdges.front();
        const Vec2 last = inputEdges.back();
        for (int i = 0; i < n; ++i) {
            const Vec2 a = originalEdges[i];
            const Vec2 b = originalEdges[(i + 1) % n];
            // No break, so the last matching edge wins. A path end on corner 1 matches edges 0 and
            // 1 and gives 1; on corner 0 it gives n - 1.
            if (isPointBetweenLine(first, a, b)) s = i;
            if (isPointBetweenLine(last, a, b)) e = i;
        }
    }

    bool reverse;
    int startIndex, endIndex;
    if (s == e) {
        // With neither end on the border there is no edge start to measure from.
        reverse = s >= 0 && Vec2::distance(inputEdges.back(), originalEdges[s]) <
                                Vec2::distance(inputEdges.front(), originalEdges[s]);
        // Both ends on one edge: the inner ring then gets no border vertices and is the path
        // alone.
        startIndex = endIndex = s;
    } else {
        reverse = e < s;
        startIndex = std::min(s, e);
        endIndex = std::max(s, e);
    }

    MoveResult r;
    r.reverse = reverse;
    // Example: square (0,0), (10,0), (10,10), (0,10) cut from (5,0) to (5,10) gives edges 0 and 2.
    // Outer is (0,0), (5,0), (5,10), (0,10); inner is (5,0), (5,10), (10,10), (10,0).
    r.outerEdge = computeOuterMergeLists(originalEdges, inputEdges, startIndex, endIndex, reverse);
    r.innerEdge = computeInnerMergeLists(originalEdges, inputEdges, startIndex, endIndex, reverse);
    return r;
}

VertexList EdgesUtils::computeOuterMergeLists(std::span<const Vec2> originalList, std::span<const Vec2> inputList,
                                              int startIndex, int endIndex, bool reverse) {
    const int n = static_cast<int>(originalList.size());
    VertexList out;
    out.reserve(originalList.size() + inputList.size());
    // An index of -1 copies nothing here, and the loop after the path then starts from vertex 0.
    for (int i = 0; i <= startIndex && i < n; ++i) out.push_back(originalList[i]);
    if (reverse)
        out.insert(out.end(), inputList.rbegin(), inputList.rend());
    else
        out.insert(out.end(), inputList.begin(), inputList.end());
    for (int i = std::max(endIndex + 1, 0); i < n; ++i) out.push_back(originalList[i]);
    return out;
}

VertexList EdgesUtils::computeInnerMergeLists(std::span<const Vec2> originalList, std::span<const Vec2> inputList,
                                              int startIndex, int endIndex, bool reverse) {
    const int n = static_cast<int>(originalList.size());
    VertexList out(inputList.begin(), inputList.end());
    const int lo = std::max(startIndex + 1, 0);
    const int hi = std::min(endIndex, n - 1);
    // The path keeps its own direction, so the border vertices must lead from its last point back
    // to its first: upwards when it ended on the lower edge, downwards otherwise.
    if (reverse) {
        for (int i = lo; i <= hi; ++i) out.push_back(originalList[i]);
    } else {
        for (int i = hi; i >= lo; --i) out.push_back(originalList[i]);
    }
    return out;
}

// Returns the two vertex indices of the first matching edge as floats. No match gives (0, 0),
// while a match on the closing edge gives (n - 1, 0).
Vec2 EdgesUtils::findEdgesForPointOnEdge(std::span<const Vec2> inputEdges, Vec2 pointOnEdge) {
    const int n = static_cast<int>(inputEdges.size());
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        if (isPointBetweenLine(pointOnEdge, inputEdges[i], inputEdges[j]))
            return {static_cast<float>(i), static_cast<float>(j)};
    }
    return {0.0f, 0.0f};
}

int EdgesUtils::findNextVertexIndexForPointOnEdge(std::span<const Vec2> inputEdges, Vec2 pointOnEdge, bool reverse) {
    const int n = static_cast<int>(inputEdges.size());
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        if (isPointBetweenLine(pointOnEdge, inputEdges[i], inputEdges[j])) return reverse ? i : j;
    }
    return -1;
}

// Wraps to the first or last index whatever the overshoot, so it steps round the ring correctly
// only for changes of 1 or -1.
int EdgesUtils::getNextIndex(std::span<const Vec2> inputEdges, int current, int change) {
    const int n = static_cast<int>(inputEdges.size());
    int c = current + change;
    if (c > n - 1) return 0;
    if (c < 0) return n - 1;
    return c;
}

float EdgesUtils::calculateDistanceBetweenPointsOnEdge(std::span<const Vec2> inputEdges, Vec2 pointA, Vec2 pointB,
                                                       bool clockwise) {
    std::vector<Vec2> copy(inputEdges.begin(), inputEdges.end());
    auto insertionIndex = [&](Vec2 p) {
        return static_cast<int>(findEdgesForPointOnEdge(copy, p).y);
    };
    // Inserting before the edge's second vertex keeps ring order; for the closing edge that is
    // index 0. B is looked up after A is inserted, so two points on one edge end up in the right
    // order.
    int aIndex = insertionIndex(pointA);
    copy.insert(copy.begin() + aIndex, pointA);
    int bIndex = insertionIndex(pointB);
    copy.insert(copy.begin() + bIndex, pointB);
    // Inserting B at or before A pushed A one place along.
    if (bIndex <= aIndex) ++aIndex;

    // B is in the copy, so the walk ends within one lap.
    float sum = 0.0f;
    int current = aIndex;
    // Clockwise here just means rising index; the list's real orientation is not checked.
    const int step = clockwise ? 1 : -1;
    for (size_t guard = 0; guard <= copy.size() && !GeometryUtility::checkPointsEquivalent(copy[current], pointB); ++guard) {
        int next = getNextIndex(copy, current, step);
        sum += Vec2::distance(copy[current], copy[next]);
        current = next;
    }
    return sum;
}

// Snaps to the nearest multiple of the threshold: with 10, 25 becomes 20 and 35 becomes 40.
Vec2 EdgesUtils::convertPointToThresholdPoint(Vec2 gameAreaPos, int lineThreshold) {
    if (lineThreshold < 1) return gameAreaPos;
    const float t = static_cast<float>(lineThreshold);
    // nearbyint rounds halves to even in the default rounding mode.
    return {t * std::nearbyint(gameAreaPos.x / t), t * std::nearbyint(gameAreaPos.y / t)};
}

// The sum is twice the signed area, positive for clockwise with y pointing up. A list without area
// gives false.
bool EdgesUtils::isClockwise(std::span<const Vec2> vertices) {
    double sum = 0.0;
    const size_t n = vertices.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2& a = vertices[i];
        const Vec2& b = vertices[(i + 1) % n];
        sum += (static_cast<double>(b.x) - a.x) * (static_cast<double>(b.y) + a.y);
    }
    return sum > 0.0;
}

// Centre of the bounding box, not the centroid, so for an L shape it can lie outside the polygon.
Vec2 EdgesUtils::getCenterOfPolygon(std::span<const Vec2> area) {
    if (area.empty()) return {};
    float minX = area[0].x, maxX = area[0].x, minY = area[0].y, maxY = area[0].y;
    for (const Vec2& v : area) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    return {(minX + maxX) / 2.0f, (minY + maxY) / 2.0f};
}

// Indices 0 to 7 run row by row from y = height down to 0, skipping the middle of the field.
// Others give the same corner as 5.
Vec2 EdgesUtils::getPositionFromStartEdgeIndex(int index, int fieldWidth, int fieldHeight) {
    const float w = static_cast<float>(fieldWidth), h = static_cast<float>(fieldHeight);
    // Halved as integers, so an odd size rounds down: 5 gives 2.
    const float hw = static_cast<float>(fieldWidth / 2), hh = static_cast<float>(fieldHeight / 2);
    switch (index) {
    case 0: return {0.0f, h};
    case 1: return {hw, h};
    case 2: return {w, h};
    case 3: return {0.0f, hh};
    case 4: return {w, hh};
    case 5: return {0.0f, 0.0f};
    case 6: return {hw, 0.0f};
    case 7: return {w, 0.0f};
    default: return {0.0f, 0.0f};
    }
}

Vec2 EdgesUtils::getPositionFromStartEdgeIndex(int index) {
    return getPositionFromStartEdgeIndex(index, GAME_AREA_WIDTH, GAME_AREA_HEIGHT);
}

} // namespace plonk
