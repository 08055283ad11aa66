/*
 * Checks how a polyline cuts a polygon in two, along with the lookups and measures on the
 * polygon's border that go with it. Nearly all cases use one square whose sides and corners give
 * whole numbers, so results can be followed by hand and compared exactly. Cuts return an outer and
 * an inner vertex list and a flag telling whether the line ran against the polygon's order. Odd
 * input, such as empty lists or points off the border, has a fixed result too.
 */
#include "geometry/EdgesUtils.h"

#include <gtest/gtest.h>

#include "geometry/GeometryUtility.h"
#include "playfield/MaskImage.h"

using engine::Vec2;
using plonk::EdgesUtils;
using plonk::GeometryUtility;
using plonk::VertexList;

namespace {

// Listed clockwise with y pointing up. Edge i runs from vertex i to the next one: 0 is the left
// side, 1 the top, 2 the right, and 3 the bottom, which wraps back to vertex 0. The expected
// indices below rest on this order.
const VertexList SQUARE{{0, 0}, {0, 100}, {100, 100}, {100, 0}};

} // namespace

// A segment of zero length holds just its own point. (5,5) lies on the diagonal from (0,0) to
// (10,10) and is still refused, because neither x nor y is constant along it.
TEST(EdgesUtils, PointBetweenLineIncludesEndsAndOnlyAxisParallelSegments) {
    struct Case {
        Vec2 p, a, b;
        bool expected;
    } cases[] = {
        {{0, 50}, {0, 0}, {0, 100}, true},     {{0, 0}, {0, 0}, {0, 100}, true},
        {{0, 100}, {0, 100}, {0, 0}, true},    {{0, 101}, {0, 0}, {0, 100}, false},
        {{50, 7}, {0, 7}, {100, 7}, true},     {{-1, 7}, {0, 7}, {100, 7}, false},
        {{5, 5}, {5, 5}, {5, 5}, true},        {{5, 6}, {5, 5}, {5, 5}, false},
        {{5, 5}, {0, 0}, {10, 10}, false},     {{1, 50}, {0, 0}, {0, 100}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EdgesUtils::isPointBetweenLine(c.p, c.a, c.b), c.expected) << c.p.x << "," << c.p.y;
}

TEST(EdgesUtils, CutOfTheSquareMatchesTheWorkedExample) {
    const VertexList line{{0, 50}, {50, 50}, {50, 100}};
    // The line goes from edge 0 to edge 1 and cuts off the corner (0,100). The outer list replaces
    // that vertex with the line, while the inner list is the line closed by that vertex: 50 * 50 =
    // 2500 of the 10000.
    auto r = EdgesUtils::computeEdgesList(SQUARE, line);
    EXPECT_FALSE(r.reverse);
    EXPECT_EQ(r.outerEdge, (VertexList{{0, 0}, {0, 50}, {50, 50}, {50, 100}, {100, 100}, {100, 0}}));
    EXPECT_EQ(r.innerEdge, (VertexList{{0, 50}, {50, 50}, {50, 100}, {0, 100}}));
    EXPECT_EQ(GeometryUtility::getAreaOfPolygon(r.outerEdge), 7500.0f);
    EXPECT_EQ(GeometryUtility::getAreaOfPolygon(r.innerEdge), 2500.0f);

    const VertexList back{{50, 100}, {50, 50}, {0, 50}};
    // The same cut drawn from the other end sets reverse. The outer list comes out identical
    // because the line is flipped to fit the polygon's order, but the inner list keeps the line as
    // drawn.
    auto rb = EdgesUtils::computeEdgesList(SQUARE, back);
    EXPECT_TRUE(rb.reverse);
    EXPECT_EQ(rb.outerEdge, r.outerEdge);
    EXPECT_EQ(rb.innerEdge, (VertexList{{50, 100}, {50, 50}, {0, 50}, {0, 100}}));
}

TEST(EdgesUtils, BothEndsOnOneEdgeGiveTheLineAsInnerPolygon) {
    // Edge 0 runs from (0,0) up to (0,100); reverse when the last point is nearer (0,0).
    const VertexList up{{0, 20}, {30, 20}, {30, 60}, {0, 60}};
    // No vertex is cut off here, so the line alone encloses the inner part: 30 * 40 = 1200, which
    // leaves 8800 outside.
    auto r = EdgesUtils::computeEdgesList(SQUARE, up);
    EXPECT_FALSE(r.reverse);
    EXPECT_EQ(r.innerEdge, up);
    EXPECT_EQ(r.outerEdge, (VertexList{{0, 0}, {0, 20}, {30, 20}, {30, 60}, {0, 60}, {0, 100}, {100, 100}, {100, 0}}));
    EXPECT_EQ(GeometryUtility::getAreaOfPolygon(r.innerEdge) + GeometryUtility::getAreaOfPolygon(r.outerEdge), 10000.0f);

    const VertexList down{{0, 60}, {30, 60}, {30, 20}, {0, 20}};
    auto rd = EdgesUtils::computeEdgesList(SQUARE, down);
    EXPECT_TRUE(rd.reverse);
    EXPECT_EQ(rd.innerEdge, down);
    EXPECT_EQ(rd.outerEdge, r.outerEdge);

    // Equal distances from the edge start are not "strictly closer".
    const VertexList same{{0, 50}, {30, 50}, {0, 50}};
    EXPECT_FALSE(EdgesUtils::computeEdgesList(SQUARE, same).reverse);
}

TEST(EdgesUtils, LineEndsOnVerticesBelongToTheLaterEdge) {
    // (0,100) is vertex 1: edges 0 and 1 both hold it, edge 1 wins. (0,0) is vertex 0: edge 3 wins.
    const VertexList line{{0, 100}, {50, 100}};
    auto r = EdgesUtils::computeEdgesList(SQUARE, line); // both ends on edge 1
    EXPECT_EQ(r.innerEdge, line);

    const VertexList fromOrigin{{0, 0}, {50, 0}}; // both ends on edge 3
    auto r0 = EdgesUtils::computeEdgesList(SQUARE, fromOrigin);
    EXPECT_EQ(r0.innerEdge, fromOrigin);
    EXPECT_TRUE(r0.reverse); // (50,0) is closer to vertex 3 = (100,0) than (0,0) is
    // The flipped line is appended after vertex 3, so (0,0) appears both as the first vertex and
    // as the line's end. Callers have to accept such a repeated point.
    EXPECT_EQ(r0.outerEdge, (VertexList{{0, 0}, {0, 100}, {100, 100}, {100, 0}, {50, 0}, {0, 0}}));

    // The lowest edge wins when looking a point up instead.
    EXPECT_EQ(EdgesUtils::findEdgesForPointOnEdge(SQUARE, {0, 100}), Vec2(0, 1));
    EXPECT_EQ(EdgesUtils::findEdgesForPointOnEdge(SQUARE, {0, 0}), Vec2(0, 1));
    // The result holds the indices of the edge's two ends, here 3 and 0 for the closing edge. A
    // point on no edge gives (0, 0), which cannot be a real edge because both ends are the same.
    EXPECT_EQ(EdgesUtils::findEdgesForPointOnEdge(SQUARE, {50, 0}), Vec2(3, 0));
    EXPECT_EQ(EdgesUtils::findEdgesForPointOnEdge(SQUARE, {50, 50}), Vec2(0, 0));
    // The flag picks the direction: false gives the vertex at the edge's end, true the one at its
    // start, and a point off the border gives -1.
    EXPECT_EQ(EdgesUtils::findNextVertexIndexForPointOnEdge(SQUARE, {50, 0}, false), 0);
    EXPECT_EQ(EdgesUtils::findNextVertexIndexForPointOnEdge(SQUARE, {50, 0}, true), 3);
    EXPECT_EQ(EdgesUtils::findNextVertexIndexForPointOnEdge(SQUARE, {50, 50}, false), -1);
}

// With neither end on an edge the outer list is the line followed by the whole polygon. An empty
// line leaves the polygon whole with nothing inside; an empty polygon gives the line back in both
// lists.
TEST(EdgesUtils, CutsWithEndsOffTheBorderOrEmptyListsStayInBounds) {
    const VertexList line{{10, 10}, {20, 10}};
    auto r = EdgesUtils::computeEdgesList(SQUARE, line); // neither end on an edge
    EXPECT_FALSE(r.reverse);
    EXPECT_EQ(r.innerEdge, line);
    EXPECT_EQ(r.outerEdge, (VertexList{{10, 10}, {20, 10}, {0, 0}, {0, 100}, {100, 100}, {100, 0}}));

    auto noLine = EdgesUtils::computeEdgesList(SQUARE, {});
    EXPECT_EQ(noLine.outerEdge, SQUARE);
    EXPECT_TRUE(noLine.innerEdge.empty());
    auto noPolygon = EdgesUtils::computeEdgesList({}, line);
    EXPECT_EQ(noPolygon.innerEdge, line);
    EXPECT_EQ(noPolygon.outerEdge, line);
}

// The last argument is the step. Going back from index 0 has to land on 3, which a plain remainder
// of -1 would not give in C++.
TEST(EdgesUtils, NextIndexWraps) {
    EXPECT_EQ(EdgesUtils::getNextIndex(SQUARE, 3, 1), 0);
    EXPECT_EQ(EdgesUtils::getNextIndex(SQUARE, 0, -1), 3);
    EXPECT_EQ(EdgesUtils::getNextIndex(SQUARE, 1, 1), 2);
    EXPECT_EQ(EdgesUtils::getNextIndex(SQUARE, 2, -1), 1);
}

TEST(EdgesUtils, BorderDistanceGoesEitherWayRound) {
    // A on edge 0, B on edge 1: clockwise 50 + 30, the other way round the remaining 400 - 80.
    EXPECT_EQ(EdgesUtils::calculateDistanceBetweenPointsOnEdge(SQUARE, {0, 50}, {30, 100}, true), 80.0f);
    // The border is 4 * 100 = 400 long, so the two directions between a pair of points add up to
    // 400.
    EXPECT_EQ(EdgesUtils::calculateDistanceBetweenPointsOnEdge(SQUARE, {0, 50}, {30, 100}, false), 320.0f);
    // Same edge: direct one way, all the way round the other.
    EXPECT_EQ(EdgesUtils::calculateDistanceBetweenPointsOnEdge(SQUARE, {0, 20}, {0, 70}, true), 50.0f);
    EXPECT_EQ(EdgesUtils::calculateDistanceBetweenPointsOnEdge(SQUARE, {0, 20}, {0, 70}, false), 350.0f);
    // B inserted before A in the copy.
    EXPECT_EQ(EdgesUtils::calculateDistanceBetweenPointsOnEdge(SQUARE, {100, 50}, {0, 50}, true), 200.0f);
    // A point measured against itself gives 0 even off the border, and without a polygon the
    // result is the straight distance.
    EXPECT_EQ(EdgesUtils::calculateDistanceBetweenPointsOnEdge(SQUARE, {40, 40}, {40, 40}, true), 0.0f);
    EXPECT_EQ(EdgesUtils::calculateDistanceBetweenPointsOnEdge({}, {1, 0}, {2, 0}, true), 1.0f);
}

// Each coordinate is divided by the threshold, rounded and multiplied back. 15 / 10 = 1.5 and 25 /
// 10 = 2.5 both round to 2, hence 20 and 20. A threshold of 0 returns the point unchanged, so
// nothing is divided by zero.
TEST(EdgesUtils, ThresholdPointRoundsHalvesToEven) {
    struct Case {
        Vec2 in;
        int t;
        Vec2 out;
    } cases[] = {
        {{15, 25}, 10, {20, 20}}, {{26, 14}, 10, {30, 10}},   {{12.5f, 17.5f}, 5, {10, 20}},
        {{-15, -25}, 10, {-20, -20}}, {{-26, 4}, 10, {-30, 0}}, {{7, 8}, 1, {7, 8}},
        {{44, 46}, 90, {0, 90}},  {{7.3f, 8.9f}, 0, {7.3f, 8.9f}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EdgesUtils::convertPointToThresholdPoint(c.in, c.t), c.out) << c.in.x << "," << c.in.y << " t=" << c.t;
}

TEST(EdgesUtils, ClockwiseCentreAndStartPositions) {
    EXPECT_TRUE(EdgesUtils::isClockwise(SQUARE));
    EXPECT_FALSE(EdgesUtils::isClockwise(VertexList(SQUARE.rbegin(), SQUARE.rend())));
    // The extra vertex at (80,0) would pull a plain average of the vertices to (52, 4); the
    // expected centre does not depend on how many points lie on a side.
    EXPECT_EQ(EdgesUtils::getCenterOfPolygon(VertexList{{0, 0}, {0, 10}, {90, 10}, {90, 0}, {80, 0}}), Vec2(45, 5));
    EXPECT_EQ(EdgesUtils::getCenterOfPolygon({}), Vec2(0, 0));

    // Index order is left to right, from the top row down, with the middle of the field left out:
    // index 3 is the left side and 4 the right.
    const Vec2 expected[] = {{0, 1350}, {450, 1350}, {900, 1350}, {0, 675}, {900, 675}, {0, 0}, {450, 0}, {900, 0}};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(EdgesUtils::getPositionFromStartEdgeIndex(i), expected[i]) << i;
    // An index outside 0..7 falls back to the origin, which is also the position for index 5, so
    // the result alone does not reveal a bad index.
    EXPECT_EQ(EdgesUtils::getPositionFromStartEdgeIndex(8), Vec2(0, 0));
    EXPECT_EQ(EdgesUtils::getPositionFromStartEdgeIndex(-1), Vec2(0, 0));
    // Halves are truncated.
    EXPECT_EQ(EdgesUtils::getPositionFromStartEdgeIndex(1, 101, 51), Vec2(50, 51));
    EXPECT_EQ(EdgesUtils::getPositionFromStartEdgeIndex(4, 101, 51), Vec2(101, 25));
}
