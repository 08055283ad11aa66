// Where the character starts a level and what its first moves leave behind, at every allowed cell
// size: the start table halves the field's sides, and half of 1350 is off every even grid, so a
// start that is not snapped gives lines that never meet the border and pieces with slanted sides.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "LevelTestSupport.h"
#include "geometry/EdgesUtils.h"
#include "data/FieldColourBuffers.h"

using engine::Vec2;
using plonk::EdgesUtils;
using plonk::LevelLoadingInfoCache;
using plonk::SwipeControl;
using plonk::VertexList;

namespace {

using Dir = SwipeControl::SWIPE_DIRECTION;

Dir opposite(Dir d) { return plonk::GameAreaManager::getOppositeSwipeDir(d); }

bool onGrid(Vec2 p, int cellSize) {
    const float cs = static_cast<float>(cellSize);
    return std::fmod(p.x, cs) == 0.0f && std::fmod(p.y, cs) == 0.0f;
}

std::string describe(Vec2 p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

/// Empty when every vertex is a grid point and every edge (the closing one too) is horizontal or
/// vertical; otherwise the first offending vertex or edge.
std::string gridPolygonFault(const VertexList& polygon, int cellSize) {
    if (polygon.size() < 3) return "fewer than three vertices";
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        if (!onGrid(a, cellSize)) return "vertex " + describe(a) + " is off the grid";
        if (a.x != b.x && a.y != b.y) return "edge " + describe(a) + " - " + describe(b) + " is slanted";
    }
    return {};
}

class PlayerStartPointTest : public plonk::testing::LevelFixture {
protected:
    Vec2 character() const { return line->getStartPointPos(); }

    void startLevel(int cellSize, int startIndex) {
        LevelLoadingInfoCache::selectedGridCellSize = cellSize;
        area->init(startIndex);
        area->playerUpdateTimer = 0.0f;
        area->isMoving = area->hasStartedDrawing = false;
        area->currentSwipeDir = SwipeControl::SD_TOUCH;
    }

    void go(Dir d, int cells) {
        area->onSwipe(d, 0);
        steps(cells);
    }

    /// Keeps heading `d` until the line reaches the border; false if it never does.
    bool goUntilTheLineEnds(Dir d) {
        area->onSwipe(d, 0);
        for (int i = 0; i < 2000 && area->hasStartedDrawing; ++i) steps(1);
        return !area->hasStartedDrawing && area->linePoints.empty();
    }
};

} // namespace

TEST_F(PlayerStartPointTest, EveryStartIndexStandsOnAGridPointOfTheBorderAtEveryCellSize) {
    for (int cs : plonk::ALLOWED_GRID_CELL_SIZE_VALUES) {
        for (int index = 0; index < 8; ++index) {
            startLevel(cs, index);
            const Vec2 table = EdgesUtils::getPositionFromStartEdgeIndex(index);
            const Vec2 p = character();
            const std::string where = "cell size " + std::to_string(cs) + ", index " + std::to_string(index) + ": " + describe(p);
            EXPECT_TRUE(onGrid(p, cs)) << where;
            EXPECT_NE(EdgesUtils::findNextVertexIndexForPointOnEdge(mask.getUnfilledAreaEdges(), p, false), -1)
                << where << " is not on the free polygon's border";
            const float half = static_cast<float>(cs) / 2.0f;
            EXPECT_TRUE(std::fabs(p.x - table.x) <= half && std::fabs(p.y - table.y) <= half)
                << where << " is not the grid point nearest to " << describe(table);
        }
    }

    struct Case {
        int cellSize;
        int index;
        Vec2 start;
    };
    // Half of 1350 in cells: 67.5 at 10 rounds up to 68, 22.5 at 30 down to 22 (halves go to the
    // even count); at 25 it is a whole 27 cells and stays.
    const Case cases[] = {
        {10, 3, {0, 680}},   {10, 4, {900, 680}}, {2, 3, {0, 676}},    {18, 4, {900, 684}},
        {30, 3, {0, 660}},   {90, 4, {900, 720}}, {25, 3, {0, 675}},   {10, 1, {450, 1350}},
        {90, 6, {450, 0}},   {18, 7, {900, 0}},
    };
    for (const Case& c : cases) {
        startLevel(c.cellSize, c.index);
        EXPECT_EQ(character(), c.start) << "cell size " << c.cellSize << ", index " << c.index;
    }
}

// From each start: a line into the field that turns toward a side across, then a second line from
// where that one ended back onto the captured piece. Both must complete, and the free polygon and
// each captured piece must keep grid vertices and axis-parallel edges.
TEST_F(PlayerStartPointTest, MovesFromEveryStartIndexCutAxisParallelPieces) {
    addEnemy({450, 600}); // far from every line; an empty roster would end the level at the first capture
    struct Start {
        int index;
        Dir walk; // along the border first: from a corner no step leads into the field
        Dir in;
        Dir turn;
    };
    constexpr Dir UP = SwipeControl::SD_UP, DOWN = SwipeControl::SD_DOWN, LEFT = SwipeControl::SD_LEFT,
                  RIGHT = SwipeControl::SD_RIGHT, NONE = SwipeControl::SD_TOUCH;
    const Start starts[] = {
        {0, RIGHT, DOWN, RIGHT}, {1, NONE, DOWN, RIGHT}, {2, LEFT, DOWN, LEFT}, {3, NONE, RIGHT, UP},
        {4, NONE, LEFT, UP},     {5, RIGHT, UP, RIGHT},  {6, NONE, UP, RIGHT},  {7, LEFT, UP, LEFT},
    };
    for (int cs : {2, 10, 18, 30, 90}) {
        for (const Start& s : starts) {
            startLevel(cs, s.index);
            const std::string where = "cell size " + std::to_string(cs) + ", index " + std::to_string(s.index);
            if (s.walk != NONE) go(s.walk, 5);

            // Five cells in, then across the field to the side it turned to.
            float before = mask.getFillRate();
            go(s.in, 5);
            ASSERT_FALSE(area->linePoints.empty()) << where << ": no line started from " << describe(character());
            ASSERT_TRUE(goUntilTheLineEnds(s.turn)) << where << ": the first line never met the border, tip "
                                                    << describe(area->linePoints.empty() ? Vec2{} : area->linePoints.back());
            EXPECT_GT(mask.getFillRate(), before) << where;
            EXPECT_EQ(gridPolygonFault(mask.getLastFilledAreaEdges(), cs), "") << where << ", first piece";
            EXPECT_EQ(gridPolygonFault(mask.getUnfilledAreaEdges(), cs), "") << where << ", free polygon";

            // Along that side away from the piece, in, and back until the piece's border stops it.
            const Vec2 firstEnd = character();
            before = mask.getFillRate();
            go(s.in, 3);
            go(opposite(s.turn), 3);
            ASSERT_FALSE(area->linePoints.empty()) << where << ": no second line from " << describe(character());
            ASSERT_TRUE(goUntilTheLineEnds(opposite(s.in))) << where << ": the second line never met the border";
            EXPECT_GT(mask.getFillRate(), before) << where;
            const bool across = s.turn == UP || s.turn == DOWN;
            EXPECT_EQ(across ? character().x : character().y, across ? firstEnd.x : firstEnd.y)
                << where << ": the second line should end on the first piece, at " << describe(character());
            EXPECT_EQ(gridPolygonFault(mask.getLastFilledAreaEdges(), cs), "") << where << ", second piece";
            EXPECT_EQ(gridPolygonFault(mask.getUnfilledAreaEdges(), cs), "") << where << ", free polygon";
        }
    }
}
