// Point, circle and area tests on game-area coordinates. Every comparison is exact: the points the
// field works with are whole numbers.
#pragma once

#include <span>
#include <vector>

#include "engine/Math.h"
#include "engine/PixelBuffer.h"

namespace plonk {

class GeometryUtility {
public:
    /// x where the edge (xi, yi)-(xj, yj) crosses the row at height py. The even-odd test and the
    /// span fill share this exact expression, so both classify every sample identically.
    static float crossingX(float xi, float yi, float xj, float yj, float py) {
        return xi + (xj - xi) * (py - yi) / (yj - yi);
    }

    /// Even-odd test after a bounding-box test. For a grid-aligned polygon and a grid point this
    /// answers for the interior point just above and right of it: left and bottom edges are inside,
    /// right and top edges outside.
    static bool IsPointInPolygon2(engine::Vec2 p, std::span<const engine::Vec2> polygon);
    /// Only the two end points are tested (line points are one cell apart; callers walk the line).
    static bool AALineSegmentToCircleCollision(engine::Vec2 circleCenter, float circleRadius,
                                               engine::Vec2 lineStart, engine::Vec2 lineEnd);
    /// Touching circles do not collide.
    static bool circleCollisionCheck(engine::Vec2 rectPointA, float radiusA, engine::Vec2 rectPointB, float radiusB);
    static bool checkPointsEquivalent(engine::Vec2 pointA, engine::Vec2 pointB) {
        return pointA.x == pointB.x && pointA.y == pointB.y;
    }
    /// Shoelace area, always positive.
    static float getAreaOfPolygon(std::span<const engine::Vec2> vertices);
    /// Clamped into [0, width] x [0, height], bounds included.
    static engine::Vec2 clampPointToTexture(engine::Vec2 point, int width, int height);
    static engine::Vec2 clampPointToTexture(engine::Vec2 point, const engine::PixelBuffer& texture) {
        return clampPointToTexture(point, texture.width(), texture.height());
    }
    static std::vector<engine::Vec2> clampPointListToTexture(std::span<const engine::Vec2> points, int width, int height);
    static std::vector<engine::Vec2> clampPointListToTexture(std::span<const engine::Vec2> points,
                                                             const engine::PixelBuffer& texture) {
        return clampPointListToTexture(points, texture.width(), texture.height());
    }
};

} // namespace plonk
