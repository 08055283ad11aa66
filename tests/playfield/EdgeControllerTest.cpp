#include "playfield/EdgeController.h"

#include <gtest/gtest.h>

#include "FieldTestSupport.h"
#include "geometry/MoveResult.h"
#include "data/FieldColourBuffers.h"

using engine::Color32;
using engine::IntRect;
using plonk::EdgeController;
using plonk::VertexList;

TEST(EdgeController, SetupSizesTheTextureBeyondTheField) {
    EdgeController edge;
    edge.setup(engine::PixelBuffer(900, 1350), 10);
    EXPECT_EQ(edge.width(), 920);
    EXPECT_EQ(edge.height(), 1370);
    EXPECT_EQ(edge.threshold(), 10);
    EXPECT_EQ(edge.anchoredPosition(), engine::Vec2(-460, -685));
    edge.setEdgeLines(VertexList{{0, 0}, {0, 1350}, {900, 1350}, {900, 0}});
    // Vertical strips are 20 wide and lengthened at both ends, covering the corners.
    EXPECT_EQ(edge.texture().getPixel(0, 0), edge.color);
    EXPECT_EQ(edge.texture().getPixel(919, 1369), edge.color);
    EXPECT_EQ(edge.texture().getPixel(19, 700), edge.color);
    EXPECT_EQ(edge.texture().getPixel(20, 700), plonk::TRANSPARENT_COLOUR);
}

TEST(EdgeController, RedrawUploadsOnlyTheNewLinesAndKeepsTheOld) {
    EdgeController edge;
    edge.setup(engine::PixelBuffer(900, 1350), 10);
    edge.setEdgeLines(VertexList{{0, 0}, {0, 1350}, {900, 1350}, {900, 0}});
    edge.texture().clearDirty();
    // After a cut: the old border pieces are redrawn by the game but change nothing.
    edge.setEdgeLines(VertexList{{0, 0}, {0, 500}, {450, 500}, {450, 1350}, {900, 1350}, {900, 0}});
    EXPECT_EQ(edge.texture().dirtyRect(), (IntRect{0, 500, 470, 870}));
    EXPECT_EQ(edge.texture().getPixel(5, 1000), edge.color);

    // A new colour draws everything again.
    edge.texture().clearDirty();
    edge.color = {0, 255, 0, 255};
    edge.setEdgeLines(VertexList{{0, 0}, {0, 500}, {450, 500}, {450, 1350}, {900, 1350}, {900, 0}});
    EXPECT_EQ(edge.texture().dirtyRect(), (IntRect{0, 0, 920, 1370}));
    EXPECT_EQ(edge.texture().getPixel(5, 5), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(edge.texture().getPixel(5, 1000), (Color32{255, 255, 255, 255})); // an earlier border

    // After Clear nothing counts as drawn.
    edge.Clear();
    edge.texture().clearDirty();
    edge.setEdgeLines(VertexList{{0, 0}, {0, 500}});
    EXPECT_EQ(edge.texture().getPixel(5, 100), (Color32{0, 255, 0, 255}));
}
