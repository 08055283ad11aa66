/*
 * Stateless tests and clamps on game-area points, callable in any order. The polygon functions
 * take the vertex list as closed, pairing the last vertex with the first, and the list clamp
 * passes each point through the single-point clamp, keeping count and order.
 */
#include "geometry/GeometryUtility.h"

#include <algorithm>
#include <cmath>

namespace plonk {

using engine::Vec2;

bool GeometryUtility::IsPointInPolygon2(Vec2 p, std::span<const Vec2> polygon) {
    if (polygon.empty()) return false;
    float minX = polygon[0].x, maxX = polygon[0].x, minY = polygon[0].y, maxY = polygon[0].y;
    for (const Vec2& v : polygon) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    // The box includes its bounds, so a point on the top or right border goes on to the loop,
    // which decides it.
    if (p.x > maxX || p.x < minX || p.y > maxY || p.y < minY) return false;

    bool inside = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vec2& vi = polygon[i];
        const Vec2& vj = polygon[j];
        // Comparing y with a strict test on both ends skips horizontal edges, so crossingX never
        // divides by zero. In the square (0,0)-(10,10), point (0,5) passes only the right edge's
        // crossing at 10 and ends inside, while (10,5) passes none.
        if ((vi.y > p.y) != (vj.y > p.y) && p.x < crossingX(vi.x, vi.y, vj.x, vj.y, p.y)) inside = !inside;
    }
    return inside;
}

bool GeometryUtility::AALineSegmentToCircleCollision(Vec2 circleCenter, float circleRadius, Vec2 lineStart,
                                                     Vec2 lineEnd) {
    return Vec2::distance(lineStart, circleCenter) < circleRadius || Vec2::distance(lineEnd, circleCenter) < circleRadius;
}

bool GeometryUtility::circleCollisionCheck(Vec2 rectPointA, float radiusA, Vec2 rectPointB, float radiusB) {
    return Vec2::distance(rectPointA, rectPointB) < radiusA + radiusB;
}

float GeometryUtility::getAreaOfPolygon(std::span<const Vec2> vertices) {
    // Summed in double: the terms are products of whole numbers and stay exact, whatever the order.
    double sum = 0.0;
    const size_t n = vertices.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2& a = vertices[i];
        const Vec2& b = vertices[(i + 1) % n];
        // Winding only changes the sign: a 10 x 10 square sums to 200 or -200 and gives 100.
        sum += static_cast<double>(a.x) * b.y - static_cast<double>(a.y) * b.x;
    }
    return static_cast<float>(std::abs(sum) / 2.0);
}

Vec2 GeometryUtility::clampPointToTexture(Vec2 point, int width, int height) {
    return {std::clamp(point.x, 0.0f, static_cast<float>(width)), std::clamp(point.y, 0.0f, static_cast<float>(height))};
}

std::vector<Vec2> GeometryUtility::clampPointListToTexture(std::span<const Vec2> points, int width, int height) {
    std::vector<Vec2> out;
    out.reserve(points.size());
    for (const Vec2& p : points) out.push_back(clampPointToTexture(p, width, height));
    return out;
}

} // namespace plonk
