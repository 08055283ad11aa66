// Vertex-list algorithms of the free polygon: which edge holds a point, the cut of the polygon by
// the player's line, distances along the border and grid snapping.
#pragma once

#include <span>
#include <vector>

#include "engine/Math.h"
#include "geometry/MoveResult.h"

namespace plonk {

class EdgesUtils {
public:
    /// True when the point lies on the axis-parallel segment start-end, ends included. A segment
    /// that is neither horizontal nor vertical holds nothing.
    static bool isPointBetweenLine(engine::Vec2 point, engine::Vec2 start, engine::Vec2 end);

    /// Cuts the polygon by the line. Each line end is assigned to the highest-numbered edge that holds
    /// it, so a point on a vertex belongs to the later of its two edges and vertex 0 to the last edge.
    static MoveResult computeEdgesList(std::span<const engine::Vec2> originalEdges,
                                       std::span<const engine::Vec2> inputEdges);
    /// P[0..a], the line (backwards when `reverse`), then P[b+1..n-1].
    static VertexList computeOuterMergeLists(std::span<const engine::Vec2> originalList,
                                             std::span<const engine::Vec2> inputList, int startIndex, int endIndex,
                                             bool reverse);
    /// The line, then P[a+1..b] when `reverse`, else P[b] down to P[a+1].
    static VertexList computeInnerMergeLists(std::span<const engine::Vec2> originalList,
                                             std::span<const engine::Vec2> inputList, int startIndex, int endIndex,
                                             bool reverse);

    /// (i, i+1 wrapped) of the lowest-numbered edge holding the point, as floats; (0, 0) if none.
    static engine::Vec2 findEdgesForPointOnEdge(std::span<const engine::Vec2> inputEdges, engine::Vec2 pointOnEdge);
    /// For the lowest-numbered edge holding the point: its start index when `reverse`, else its end
    /// index; -1 when no edge holds it (the movement code's "is on the border" test).
    static int findNextVertexIndexForPointOnEdge(std::span<const engine::Vec2> inputEdges, engine::Vec2 pointOnEdge,
                                                 bool reverse);
    /// current + change, wrapped to the other end of the list (steps of +1 and -1).
    static int getNextIndex(std::span<const engine::Vec2> inputEdges, int current, int change);
    /// Length of the border path from A to B walking to increasing indices when `clockwise`.
    static float calculateDistanceBetweenPointsOnEdge(std::span<const engine::Vec2> inputEdges, engine::Vec2 pointA,
                                                      engine::Vec2 pointB, bool clockwise);
    /// Nearest multiple of `lineThreshold` per axis, halves to the even multiple. A threshold below 1
    /// leaves the point as it is.
    static engine::Vec2 convertPointToThresholdPoint(engine::Vec2 gameAreaPos, int lineThreshold);
    static bool isClockwise(std::span<const engine::Vec2> vertices);
    /// Centre of the bounding box (not the centroid); (0, 0) for an empty list.
    static engine::Vec2 getCenterOfPolygon(std::span<const engine::Vec2> area);
    /// One of eight border points of a field of the given size; (0, 0) for any other index. The
    /// halves are truncated, not put on the grid ((0, H/2) is (0, 675) on the 900 x 1350 field):
    /// enemies placed by index stand there, the play field snaps the character's start.
    static engine::Vec2 getPositionFromStartEdgeIndex(int index, int fieldWidth, int fieldHeight);
    /// The same on the play field (GAME_AREA_WIDTH x GAME_AREA_HEIGHT).
    static engine::Vec2 getPositionFromStartEdgeIndex(int index);
};

} // namespace plonk
