/*
 * Pins down how a MaskImage turns a drawn line into captured cells on a 900 x 1350 field, here
 * mostly with cells of 10. The fixture paints a fresh field and clears the pending upload, so each
 * test sees just the changes it causes itself. A capture updates the cell flags, the outline of
 * the free polygon, the fill ratio and the texture together, and the tests compare these with one
 * another. Texture changes reach the upload rectangle in a separate step, after
 * applyTextureChanges. The last tests work without the fixture because they check construction,
 * copying and an object that was not initialised.
 */
#include "playfield/MaskImage.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Log.h"
#include "FieldTestSupport.h"
#include "geometry/EdgesUtils.h"
#include "playfield/EdgeController.h"

using engine::Color32;
using engine::Vec2;
using plonk::MaskImage;
using plonk::TRANSPARENT_COLOUR;
using plonk::VertexList;

namespace {

class MaskImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        mask.colorRange = plonk::testing::redToBlue();
        // The edge and the colour range are set before init, which already paints the field with
        // that range.
        mask.edge = &edge;
        mask.init(10);
        // Init touches the whole texture; without this call its pending area would hide what a
        // later capture adds.
        mask.markUploaded();
    }

    // The upper-left block of 45 x 85 cells.
    void captureUpperLeft() { mask.fillRegion(VertexList{{0, 500}, {450, 500}, {450, 1350}}); }
    bool cellTransparent(int i, int j) const { return mask.texture().getPixel(i * 10, j * 10) == TRANSPARENT_COLOUR; }

    // Declared before the mask, so it is destroyed after it: the mask keeps a raw pointer to this
    // object.
    plonk::EdgeController edge;
    MaskImage mask;
};

} // namespace

TEST_F(MaskImageTest, InitPaintsEveryCellFreeInTheColourAtZero) {
    EXPECT_EQ(MaskImage::ins, &mask);
    EXPECT_EQ(mask.gridWidth(), 90);
    EXPECT_EQ(mask.gridHeight(), 135);
    // The flag grid has one column and one row more than there are cells, so points at x = 900 or
    // y = 1350 still have an entry to read.
    EXPECT_EQ(mask.pixelsStatus().width(), 91);
    EXPECT_EQ(mask.pixelsStatus().height(), 136);
    EXPECT_EQ(mask.getFullArea(), 1215000.0f);
    EXPECT_EQ(mask.getUnfilledAreaEdges(), (VertexList{{0, 0}, {0, 1350}, {900, 1350}, {900, 0}}));
    EXPECT_TRUE(mask.getLastFilledAreaEdges().empty());
    const Color32 red{255, 0, 0, 255};
    for (Color32 c : mask.texture().texels()) ASSERT_EQ(c, red);
    EXPECT_EQ(mask.getFillRate(), 0.0f);
}

TEST_F(MaskImageTest, CornerCaptureTakesTheUpperLeftBlock) {
    captureUpperLeft();
    // 45 x 85 cells of 100 texels each give 382500. The amount is in texels, the same unit as the
    // full area of 900 x 1350 = 1215000.
    EXPECT_EQ(mask.lastFilledPixelsAmount(), 382500);
    EXPECT_EQ(mask.getLastMoveFillRate(), 382500.0f / 1215000.0f);
    EXPECT_EQ(mask.getFillRate(), 382500.0f / 1215000.0f);
    EXPECT_EQ(mask.getLastFilledAreaEdges(), (VertexList{{0, 500}, {450, 500}, {450, 1350}, {0, 1350}}));
    EXPECT_EQ(mask.getUnfilledAreaEdges(),
              (VertexList{{0, 0}, {0, 500}, {450, 500}, {450, 1350}, {900, 1350}, {900, 0}}));
    // The free outline has to stay clockwise after a cut, although the drawn line was spliced into
    // it.
    EXPECT_TRUE(plonk::EdgesUtils::isClockwise(mask.getUnfilledAreaEdges()));

    // Free cells take the colour at the new fill ratio; captured ones are transparent.
    const Color32 free = mask.colorRange.evaluate(mask.getFillRate()).toColor32();
    // The loop bounds are inclusive to cover the spare column and row. Those stay unfilled even
    // where the block touches the top side: (10, 134) is captured, (10, 135) is not.
    for (int j = 0; j <= 135; ++j)
        for (int i = 0; i <= 90; ++i) {
            const bool expected = i < 45 && j >= 50 && j < 135;
            ASSERT_EQ(mask.pixelsStatus()(i, j), expected) << i << "," << j;
            if (i < 90 && j < 135) {
                // Reads the last texel of the cell, so a cell painted one texel short would show
                // up.
                ASSERT_EQ(mask.texture().getPixel(i * 10 + 9, j * 10 + 9), expected ? TRANSPARENT_COLOUR : free);
            }
        }
}

// Both halves measure 607500, so size cannot decide. The tie goes to the piece whose outline
// contains (0, 0), here the left one.
TEST_F(MaskImageTest, EqualAreasCaptureThePieceHoldingVertexZero) {
    // Drawn bottom to top, the line enters the outer list backwards; the outer list is the left half.
    mask.fillRegion(VertexList{{450, 0}, {450, 1350}});
    EXPECT_EQ(mask.getLastFilledAreaEdges(), (VertexList{{0, 0}, {0, 1350}, {450, 1350}, {450, 0}}));
    EXPECT_EQ(mask.getUnfilledAreaEdges(), (VertexList{{450, 0}, {450, 1350}, {900, 1350}, {900, 0}}));
    EXPECT_TRUE(mask.pixelsStatus()(0, 0));
    EXPECT_TRUE(mask.pixelsStatus()(44, 134));
    EXPECT_FALSE(mask.pixelsStatus()(45, 0));
    EXPECT_EQ(mask.filledPixelsCount(), 607500);
}

TEST_F(MaskImageTest, SmallestAreaOfFillChangesNothing) {
    // A copy is needed because the comparison below must see the texels as they were before the
    // queries.
    const auto texelsBefore = std::vector<Color32>(mask.texture().texels().begin(), mask.texture().texels().end());
    const VertexList line{{0, 500}, {450, 500}, {450, 1350}};
    EXPECT_EQ(mask.getSmallestAreaOfFill(line), (VertexList{{0, 500}, {450, 500}, {450, 1350}, {0, 1350}}));
    // The line is cleaned first: points off the field are clamped, repeats and straight runs dropped.
    EXPECT_EQ(mask.getSmallestAreaOfFill(VertexList{{-20, 500}, {200, 500}, {200, 500}, {450, 500}, {450, 1400}}),
              (VertexList{{0, 500}, {450, 500}, {450, 1350}, {0, 1350}}));
    EXPECT_TRUE(std::equal(texelsBefore.begin(), texelsBefore.end(), mask.texture().texels().begin()));
    EXPECT_EQ(mask.filledPixelsCount(), 0);
    EXPECT_EQ(mask.getUnfilledAreaEdges().size(), 4u);
    EXPECT_TRUE(mask.texture().dirtyRect().empty());
}

TEST_F(MaskImageTest, CaptureIsUploadedOnlyWhenAskedAndOnlyWhereItChanged) {
    captureUpperLeft();
    EXPECT_TRUE(mask.pendingUpload().empty());
    mask.applyTextureChanges();
    // The free colour changed everywhere, so the whole field is due; a capture that keeps the
    // colour is due only where its cells went transparent.
    EXPECT_EQ(mask.pendingUpload(), (engine::IntRect{0, 0, 900, 1350}));
    mask.markUploaded();
    EXPECT_TRUE(mask.pendingUpload().empty());

    // With a single colour key the range gives the same green at each fill ratio, so the next
    // capture has no reason to repaint the free cells.
    mask.colorRange = engine::Gradient({{{0, 1, 0, 1}, 0.0f}}, {{1.0f, 0.0f}});
    // Repaints the free cells green first and clears that upload; otherwise the final rectangle
    // would again be the whole field.
    mask.refreshTextureBaseColor(mask.getFillRate());
    mask.markUploaded();
    mask.fillRegion(VertexList{{600, 0}, {600, 100}, {900, 100}});
    mask.applyTextureChanges();
    EXPECT_EQ(mask.pendingUpload(), (engine::IntRect{600, 0, 300, 100}));
}

TEST_F(MaskImageTest, BorderLinesOfEveryBorderStayDrawn) {
    const Color32 line = edge.color;
    EXPECT_EQ(edge.texture().getPixel(5, 700), line); // left outer border
    captureUpperLeft();
    mask.applyTextureChanges();
    // The border texture is shifted by 10 against the field, so (210, 510) is field point (200,
    // 500) on the cut. The last check reads (200, 700), which lies inside the captured block away
    // from any line.
    EXPECT_EQ(edge.texture().getPixel(200 + 10, 500 + 10), line); // the cut line
    EXPECT_EQ(edge.texture().getPixel(5, 1000), line);           // old border beyond the capture
    EXPECT_EQ(edge.texture().getPixel(200 + 10, 700 + 10), TRANSPARENT_COLOUR);
}

TEST_F(MaskImageTest, PointQueriesAnswerFalseOffTheField) {
    captureUpperLeft();
    // The four answers are independent: a border point is not inside the game area but still
    // belongs to a filled or unfilled cell. At (100, 1350) the spare row answers, so it counts as
    // unfilled though the cell beneath is captured. -0.5 still falls in cell 0, as truncation
    // toward zero gives, while -1 is off the field. Huge values and NaN have to be rejected before
    // a conversion to int, which C++ leaves undefined for them.
    struct Case {
        Vec2 p;
        bool insideGame, onGameEdge, insideUnfilled, insideFilled;
    } cases[] = {
        {{0, 700}, false, true, false, true},       {{450, 100}, true, false, true, false},
        {{100, 1000}, true, false, false, true},    {{900, 100}, false, true, true, false},
        {{100, 1350}, false, true, true, false},    {{899.9f, 100}, true, false, true, false},
        {{-0.5f, 100}, false, false, true, false},  {{-1, 100}, false, false, false, false},
        {{901, 100}, false, false, false, false},   {{1e30f, 5}, false, false, false, false},
        {{std::nanf(""), 5}, false, false, false, false}, {{0.5f, 0.5f}, false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(mask.isGamePointInsideGameArea(c.p), c.insideGame);
        EXPECT_EQ(mask.isGamePointOnEdgeGameArea(c.p), c.onGameEdge);
        EXPECT_EQ(mask.isGamePointInsideUnfilledArea(c.p), c.insideUnfilled);
        EXPECT_EQ(mask.isGamePointInsideFilledArea(c.p), c.insideFilled);
    }
}

TEST_F(MaskImageTest, FilledAreaEdgeCountsCapturedCellsAroundTheCorner) {
    captureUpperLeft();
    mask.fillRegion(VertexList{{0, 300}, {200, 300}, {200, 500}}); // 20 x 20 cells below the block
    // Counts the captured cells among the four that meet at a grid corner. At (200, 500) both
    // upper cells and the lower left one are captured, giving 3. A count of 0 or 4 means open
    // field or solid capture, so neither is an edge.
    struct Case {
        Vec2 p;
        int capturedAround;
    } cases[] = {
        {{600, 300}, 0}, {{450, 500}, 1}, {{300, 500}, 2}, {{200, 500}, 3}, {{200, 800}, 4},
        {{205, 509}, 3}, // inside a cell: the corner below-left is used
    };
    for (const auto& c : cases)
        EXPECT_EQ(mask.isGamePointOnEdgeFilledArea(c.p), c.capturedAround >= 1 && c.capturedAround <= 3)
            << c.p.x << "," << c.p.y;
    // Off the open field the answer is false whatever the texels say.
    EXPECT_FALSE(mask.isGamePointOnEdgeFilledArea({0, 500}));
    EXPECT_FALSE(mask.isGamePointOnEdgeFilledArea({450, 1350}));
    EXPECT_FALSE(mask.isGamePointOnEdgeFilledArea({-5, 500}));
}

TEST_F(MaskImageTest, ClosestEdgeMarchesCellByCellAndBreaksTiesLeftRightDownUp) {
    captureUpperLeft();
    // From (100, 100) left and down both take 10 steps and left wins; from (850, 1300) right and
    // up both take 5 and right wins. A captured cell stops the march as the field border does, so
    // (470, 1000) ends at x = 450.
    struct Case {
        Vec2 from, to;
    } cases[] = {
        {{500, 400}, {900, 400}}, // right and down both 40 steps: right comes first
        {{300, 450}, {300, 500}}, // five cells up to the captured block
        {{100, 100}, {0, 100}},   // left and down tie: left
        {{850, 1300}, {900, 1300}},
        {{-50, 100}, {0, 100}},   // off the field: clamped first
        {{470, 1000}, {450, 1000}},
    };
    for (const auto& c : cases) EXPECT_EQ(mask.getClosestEdgePosFromFilledPos(c.from), c.to) << c.from.x << "," << c.from.y;
}

TEST_F(MaskImageTest, RandomPositionsAreFreeGridPointsOrZeroAfterFifteenTries) {
    captureUpperLeft();
    engine::Random rng(99);
    mask.random = &rng;
    for (int k = 0; k < 300; ++k) {
        Vec2 p = mask.getRandomPositionOnUnfilledArea({450, 600}, 200.0f, 95.0f);
        // (0, 0) is the failure result, not a drawn point, so the checks below would not apply to
        // it.
        if (p == Vec2{}) continue;
        ASSERT_EQ(std::fmod(p.x, 10.0f), 0.0f);
        ASSERT_GE(Vec2::distance(p, {450, 600}), 200.0f);
        ASSERT_GE(p.x, 100.0f); // padding 95 -> 9 cells, drawn from cell 10 on
        ASSERT_LT(p.x, 810.0f);
        ASSERT_FALSE(mask.pixelsStatus()(int(p.x) / 10, int(p.y) / 10));
        Vec2 q = mask.getRandomPositionOnUnfilledArea();
        if (q != Vec2{}) {
            ASSERT_TRUE(mask.isGamePointInsideUnfilledArea(q));
        }
    }
    // Unreachable distance: 15 tries of two draws each, then (0, 0).
    engine::Random before = rng;
    // The generator was copied just before, so advancing the copy by 15 x 2 = 30 draws must bring
    // both to the same next value. One draw more or less would change the sequence for later users
    // of the generator.
    EXPECT_EQ(mask.getRandomPositionOnUnfilledArea({0, 0}, 1e6f), Vec2(0, 0));
    for (int k = 0; k < 30; ++k) before.next();
    EXPECT_EQ(rng.next(), before.next());
    // Padding wider than half the field leaves nothing to draw.
    EXPECT_EQ(mask.getRandomPositionOnUnfilledArea({0, 0}, 0.0f, 5000.0f), Vec2(0, 0));
}

TEST_F(MaskImageTest, CanvasPositionsConvertThroughThePlacement) {
    mask.placement = {{90, 285}, {1.0f, 1.0f}};
    EXPECT_EQ(mask.screenToLocalGameAreaPosition({90, 285}), Vec2(0, 0));
    // The origin is subtracted and the rest divided by the scale: 540 - 90 = 450 and 960 - 285 =
    // 675. With scale (0.5, 2), 100 becomes 200 and 50.
    EXPECT_EQ(mask.screenToLocalGameAreaPosition({540, 960}), Vec2(450, 675));
    mask.placement = {{0, 0}, {0.5f, 2.0f}};
    EXPECT_EQ(mask.screenToLocalGameAreaPosition({100, 100}), Vec2(200, 50));
}

TEST(MaskImage, LifetimeSetsTheInstanceAndCopiesLeaveIt) {
    EXPECT_EQ(MaskImage::ins, nullptr);
    {
        MaskImage a;
        a.init(90);
        // The newest object takes over the instance pointer on construction. Assignment then
        // copies the grid, 900 / 90 = 10 cells wide, but must leave the pointer alone.
        MaskImage b(450, 450);
        EXPECT_EQ(MaskImage::ins, &b);
        b = a;
        EXPECT_EQ(MaskImage::ins, &b);
        EXPECT_EQ(b.gridWidth(), 10);
    }
    EXPECT_EQ(MaskImage::ins, nullptr);
}

TEST(MaskImage, UnusableCellSizeFallsBackToTen) {
    // The capture has to exist before init, which is where the warning is logged.
    engine::LogCapture log;
    MaskImage mask;
    mask.init(0);
    EXPECT_EQ(mask.gridCellSize(), 10);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "Grid cell size 0 is not usable"));
    // Queries before init read nothing.
    MaskImage fresh;
    EXPECT_FALSE(fresh.isGamePointInsideUnfilledArea(10, 10));
    EXPECT_FALSE(fresh.isGamePointOnEdgeFilledArea({10, 10}));
    EXPECT_EQ(fresh.getRandomPositionOnUnfilledArea(), Vec2(0, 0));
}
