// Results of cutting the free polygon with a line, and of one drag step of a free-style line.
#pragma once

#include <vector>

#include "engine/Math.h"

namespace plonk {

/// An ordered, implicitly closed list of points with axis-parallel edges (the last vertex joins the
/// first). Repeated and collinear vertices are allowed.
using VertexList = std::vector<engine::Vec2>;

struct MoveResult {
    /// The line was inserted from its last point to its first into the outer polygon.
    bool reverse = false;
    /// The polygon that keeps vertex 0 of the cut polygon.
    VertexList outerEdge;
    /// The polygon enclosed by the line and the border between its ends.
    VertexList innerEdge;
};

/// Outcome of one drag step of a free-style line.
enum class ResultType {
    Normal = 0,  ///< the new points lie inside the free area
    Edge = 1,    ///< the walk reached the border
    Outside = 2, ///< the walk left the free area
    Empty = 3,   ///< the target is less than one cell away
};

struct MovePointsInterpolationResult {
    std::vector<engine::Vec2> pointsToAdd;
    ResultType resultType = ResultType::Normal;
};

} // namespace plonk
