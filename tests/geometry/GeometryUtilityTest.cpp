/*
 * Pins down the exact border behaviour of the geometry helpers: which sides of a polygon count as
 * inside, when circles hit, and how areas, clamping, list clean-up and conversion to integers
 * treat their limits. The functions are called on small literal shapes without shared state, so
 * each case stands alone. Many cases sit right on a border, where changing a comparison from
 * strict to inclusive would show.
 */
#include "geometry/GeometryUtility.h"

#include <gtest/gtest.h>

#include "geometry/IntPoint.h"
#include "geometry/ListUtils.h"
#include "geometry/MoveResult.h"

using engine::Vec2;
using plonk::GeometryUtility;
using plonk::ListUtils;
using plonk::VertexList;

TEST(GeometryUtility, PointInPolygonTakesLeftAndBottomBordersAsInside) {
    const VertexList square{{0, 0}, {0, 100}, {100, 100}, {100, 0}};
    // An L: the notch corner (50,50) is a reflex vertex.
    const VertexList ell{{0, 0}, {0, 100}, {50, 100}, {50, 50}, {100, 50}, {100, 0}};
    struct Case {
        const VertexList* poly;
        Vec2 p;
        bool inside;
    } cases[] = {
        {&square, {0, 0}, true},     {&square, {0, 50}, true},    {&square, {50, 0}, true},
        {&square, {50, 50}, true},   {&square, {100, 50}, false}, {&square, {50, 100}, false},
        {&square, {100, 100}, false}, {&square, {0, 100}, false}, {&square, {100, 0}, false},
        {&square, {-1, 50}, false},  {&square, {50, 101}, false},
        {&ell, {50, 50}, false},     {&ell, {49, 50}, true},      {&ell, {50, 49}, true},
        {&ell, {60, 60}, false},     {&ell, {0, 99}, true},       {&ell, {49, 99}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GeometryUtility::IsPointInPolygon2(c.p, *c.poly), c.inside) << c.p.x << "," << c.p.y;
    // A polygon without vertices contains nothing, and the test must not read a first or last
    // vertex.
    EXPECT_FALSE(GeometryUtility::IsPointInPolygon2({0, 0}, VertexList{}));
}

TEST(GeometryUtility, CirclesThatTouchDoNotCollide) {
    // The centres are 5 apart (a 3-4-5 triangle) and the radii add up to exactly 5. Contact needs
    // the distance to be strictly smaller, so 2.001 + 3 is enough.
    EXPECT_FALSE(GeometryUtility::circleCollisionCheck({0, 0}, 2, {3, 4}, 3));
    EXPECT_TRUE(GeometryUtility::circleCollisionCheck({0, 0}, 2.001f, {3, 4}, 3));
    // Segment test looks at the end points only: a segment passing through the centre misses.
    EXPECT_FALSE(GeometryUtility::AALineSegmentToCircleCollision({5, 0}, 1, {0, 0}, {10, 0}));
    EXPECT_TRUE(GeometryUtility::AALineSegmentToCircleCollision({5, 0}, 1, {5, 0.5f}, {10, 0}));
    // The nearer end is exactly one radius from the centre, and here too touching is not a hit.
    EXPECT_FALSE(GeometryUtility::AALineSegmentToCircleCollision({5, 0}, 1, {6, 0}, {10, 0}));
}

TEST(GeometryUtility, AreaIgnoresRepeatedAndCollinearVertices) {
    EXPECT_EQ(GeometryUtility::getAreaOfPolygon(VertexList{{0, 0}, {0, 100}, {100, 100}, {100, 0}}), 10000.0f);
    // The same square in the opposite winding: the area is never negative, whichever way the
    // vertices run.
    EXPECT_EQ(GeometryUtility::getAreaOfPolygon(VertexList{{100, 0}, {100, 100}, {0, 100}, {0, 0}}), 10000.0f);
    EXPECT_EQ(GeometryUtility::getAreaOfPolygon(
                  VertexList{{0, 0}, {0, 0}, {0, 50}, {0, 100}, {100, 100}, {100, 100}, {100, 0}, {50, 0}}),
              10000.0f);
    // 900 * 1350 is a whole number below 2^24, so a float holds it exactly and an exact comparison
    // is justified.
    EXPECT_EQ(GeometryUtility::getAreaOfPolygon(VertexList{{0, 0}, {0, 1350}, {900, 1350}, {900, 0}}), 1215000.0f);
    EXPECT_EQ(GeometryUtility::getAreaOfPolygon(VertexList{}), 0.0f);
}

TEST(GeometryUtility, ClampKeepsBoundsAndEquivalenceIsExact) {
    // The upper bounds are included: a point may lie at 900 or 1350 itself, one past the last
    // pixel index, so it needs care before being used to address a pixel.
    EXPECT_EQ(GeometryUtility::clampPointToTexture({-5, 1400}, 900, 1350), Vec2(0, 1350));
    EXPECT_EQ(GeometryUtility::clampPointToTexture({900, 0}, 900, 1350), Vec2(900, 0));
    EXPECT_EQ(GeometryUtility::clampPointListToTexture(VertexList{{-1, 5}, {950, -3}}, 900, 1350),
              (VertexList{{0, 5}, {900, 0}}));
    EXPECT_TRUE(GeometryUtility::checkPointsEquivalent({1, 2}, {1, 2}));
    EXPECT_FALSE(GeometryUtility::checkPointsEquivalent({1, 2}, {1, 2.0001f}));
}

// Clean-up runs on the list that already had its repeats removed. Points in the middle of a
// straight run go, such as (0,5) between (0,0) and (0,10), while the first and last stay. A single
// point comes back twice, and an empty list stays empty.
TEST(ListUtils, CleanupKeepsCornersOnly) {
    struct Case {
        VertexList in, dedup, cleaned;
    } cases[] = {
        {{{0, 0}, {0, 5}, {0, 10}, {5, 10}, {10, 10}, {10, 5}},
         {{0, 0}, {0, 5}, {0, 10}, {5, 10}, {10, 10}, {10, 5}},
         {{0, 0}, {0, 10}, {10, 10}, {10, 5}}},
        {{{0, 0}, {0, 0}, {0, 5}, {0, 5}, {0, 5}, {5, 5}}, {{0, 0}, {0, 5}, {5, 5}}, {{0, 0}, {0, 5}, {5, 5}}},
        {{{3, 3}}, {{3, 3}}, {{3, 3}, {3, 3}}},
        {{{1, 1}, {1, 1}}, {{1, 1}}, {{1, 1}, {1, 1}}},
        {{{0, 0}, {0, 9}}, {{0, 0}, {0, 9}}, {{0, 0}, {0, 9}}},
        {{}, {}, {}},
    };
    for (const auto& c : cases) {
        auto dedup = ListUtils::removeDuplicates(c.in);
        EXPECT_EQ(dedup, c.dedup);
        EXPECT_EQ(ListUtils::cleanupSegments(dedup), c.cleaned);
    }
}

TEST(IntPoint, TruncatesTowardZeroAndSaturates) {
    // Rounding down would give -3 for -2.9; cutting off the fraction gives -2.
    EXPECT_EQ(plonk::asIntPoint({2.9f, -2.9f}), plonk::IntPoint(2, -2));
    EXPECT_EQ(plonk::IntPoint(1, 2) + plonk::IntPoint(3, 4), plonk::IntPoint(4, 6));
    EXPECT_EQ(plonk::IntPoint(1, 2) - plonk::IntPoint(3, 4), plonk::IntPoint(-2, -2));
    EXPECT_EQ(plonk::IntPoint(7, -1).asVector2(), Vec2(7, -1));
    // A plain cast of a float that does not fit an int is undefined in C++, so values out of range
    // stop at the limits and NaN becomes 0.
    EXPECT_EQ(plonk::truncToInt(1e30f), INT32_MAX);
    EXPECT_EQ(plonk::truncToInt(-1e30f), INT32_MIN);
    EXPECT_EQ(plonk::truncToInt(std::nanf("")), 0);
}
