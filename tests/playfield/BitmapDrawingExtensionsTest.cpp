/*
 * Compares the polygon fill, on thousands of seeded random polygons, with a literal reference that
 * gets the same polygon, block and step. A small L-shaped polygon, a table of thick lines and the
 * colour buffers are then checked against results that can be worked out by hand. Returned
 * rectangles are tested along with the texels, so a fill that writes correctly but reports the
 * wrong area fails too.
 */
#include "playfield/BitmapDrawingExtensions.h"

#include <gtest/gtest.h>

#include <cstring>

#include "MaskImageReference.h"

using engine::Color32;
using engine::IntRect;
using engine::PixelBuffer;
using engine::Vec2;
using plonk::BitmapDrawingExtensions;
using plonk::ColourBlock;
using plonk::VertexList;

namespace {

// The byte count comes from a alone, so both buffers must have the same size; the caller makes
// both 100 x 100.
bool same(const PixelBuffer& a, const PixelBuffer& b) {
    return std::memcmp(a.texels().data(), b.texels().data(), a.texels().size() * sizeof(Color32)) == 0;
}

ColourBlock patterned(int side) {
    ColourBlock b(side, {});
    // The casts wrap at 256: texel 37 gets 259 - 256 = 3 in its first channel. Because 7 is odd,
    // that channel does not repeat within 256 texels, so a block copied with a shifted row or
    // column differs from the reference.
    for (size_t i = 0; i < b.colours.size(); ++i) b.colours[i] = {uint8_t(i * 7), uint8_t(i * 13), 200, 255};
    return b;
}

// A random closed polygon: rectilinear on a coarse grid, or with free vertices, possibly off the texture.
VertexList randomPolygon(engine::Random& rng, bool rectilinear) {
    VertexList p;
    const int n = rng.range(3, 12);
    float x = float(rng.range(-20, 120)), y = float(rng.range(-20, 120));
    for (int i = 0; i < n; ++i) {
        p.push_back({x, y});
        if (rectilinear) {
            // Even steps move x and odd steps move y, so neighbouring vertices pushed by this loop
            // share one coordinate.
            if (i % 2 == 0)
                x = float(rng.range(-20, 120));
            else
                y = float(rng.range(-20, 120));
        } else {
            x = rng.range(-20.0f, 120.0f);
            y = rng.range(-20.0f, 120.0f);
        }
    }
    if (rectilinear) p.push_back({x, p.front().y}); // close with axis-parallel edges
    return p;
}

} // namespace

TEST(BitmapDrawingExtensions, SpanFillWritesWhatTestingEverySampleWrites) {
    // Crossing polygons, free vertices, repeated vertices, blocks of several colours overlapping
    // (step below the block side) or leaving gaps (step above it), parts off the texture.
    engine::Random rng(5);
    // The remainders of k mix the variants repeatably. For example, k = 21 gives free vertices, a
    // repeated vertex, a step drawn apart from the side, and a block of one colour.
    for (int k = 0; k < 3000; ++k) {
        const bool rectilinear = k % 2 == 0;
        VertexList poly = randomPolygon(rng, rectilinear);
        // Puts a copy of vertex 1 beside itself, which makes a zero-length edge.
        if (k % 7 == 0) poly.insert(poly.begin() + 1, poly[1]);
        const int side = rng.range(1, 9);
        const int thres = k % 3 == 0 ? rng.range(1, 12) : side;
        const ColourBlock block = k % 4 == 0 ? patterned(side) : ColourBlock(side, {10, 20, 30, 255});
        PixelBuffer fast(100, 100, {1, 1, 1, 1}), literal(100, 100, {1, 1, 1, 1});
        // Leaves in dirtyRect() only what the fill marks, so it can be compared with the returned
        // rectangle below.
        fast.clearDirty();
        IntRect written = BitmapDrawingExtensions::FloodFillAreaPolygonThreshold(fast, poly, block, thres);
        plonk::reference::floodFillAreaPolygonThreshold(literal, poly, block, thres);
        ASSERT_TRUE(same(fast, literal)) << "polygon " << k;
        ASSERT_EQ(fast.dirtyRect(), written);
    }
}

TEST(BitmapDrawingExtensions, GridPolygonsFillExactlyTheCellsTheyCover) {
    PixelBuffer tex(40, 40);
    const ColourBlock black(10, plonk::BLACK_COLOUR);
    // With side 10 the L covers the cells at (0,0), (10,0), (0,10) and (0,20). The result is their
    // bounding box, so it includes the cell at (10,10), which stays transparent.
    IntRect r = BitmapDrawingExtensions::FloodFillAreaPolygonThresholdNoCarryOver(
        tex, VertexList{{0, 0}, {0, 30}, {10, 30}, {10, 10}, {20, 10}, {20, 0}}, black);
    EXPECT_EQ(r, (IntRect{0, 0, 20, 30}));
    EXPECT_EQ(tex.getPixel(0, 0), plonk::BLACK_COLOUR);
    EXPECT_EQ(tex.getPixel(19, 9), plonk::BLACK_COLOUR);
    EXPECT_EQ(tex.getPixel(9, 29), plonk::BLACK_COLOUR);
    EXPECT_EQ(tex.getPixel(10, 10), plonk::TRANSPARENT_COLOUR);
    EXPECT_EQ(tex.getPixel(20, 0), plonk::TRANSPARENT_COLOUR);
    EXPECT_EQ(tex.getPixel(0, 30), plonk::TRANSPARENT_COLOUR);
    // Nothing to do for an empty polygon or a step below 1.
    EXPECT_TRUE(BitmapDrawingExtensions::FloodFillAreaPolygonThreshold(tex, VertexList{}, black, 10).empty());
    // This triangle has an area, so it is the step of 0 that makes the result empty.
    EXPECT_TRUE(BitmapDrawingExtensions::FloodFillAreaPolygonThreshold(tex, VertexList{{0, 0}, {0, 9}, {9, 9}}, black, 0).empty());
}

TEST(BitmapDrawingExtensions, ThickLinesShiftHorizontalStripsAndLengthenVerticalOnes) {
    // With equal y, the strip is shifted by t and keeps its length: x = 20 - 10, width 30, height
    // 2 * 10. Otherwise it is 2 * t wide and longer by t at both ends: 30 + 20 = 50. A single
    // point counts as horizontal, hence width 0, and a slanted line as vertical. In the last row
    // the width is 4, from 12.2 - 7.9 = 4.3; cutting the ends to whole numbers first would give 5.
    struct Case {
        Vec2 a, b;
        int t;
        IntRect r;
    } cases[] = {
        {{20, 15}, {50, 15}, 10, {10, 5, 30, 20}},  {{50, 15}, {20, 15}, 10, {10, 5, 30, 20}},
        {{20, 15}, {20, 45}, 10, {10, 5, 20, 50}},  {{20, 45}, {20, 15}, 10, {10, 5, 20, 50}},
        {{20, 15}, {20, 15}, 10, {10, 5, 0, 20}},   {{20, 15}, {30, 25}, 2, {18, 13, 4, 14}},
        {{7.9f, 3.5f}, {12.2f, 3.5f}, 1, {6, 2, 4, 2}},
    };
    for (const auto& c : cases) EXPECT_EQ(BitmapDrawingExtensions::thickLineRect(c.a, c.b, c.t), c.r);

    PixelBuffer tex(30, 30);
    // Unclipped, the strip is {-3, 2, 6, 41}; the texture keeps x from 0 to 2 and y from 2 to 29.
    IntRect drawn = BitmapDrawingExtensions::DrawThickLine(tex, {0, 5}, {0, 40}, 3, {9, 9, 9, 255});
    EXPECT_EQ(drawn, (IntRect{0, 2, 3, 28})); // clipped to the texture
    EXPECT_EQ(tex.getPixel(2, 29), (Color32{9, 9, 9, 255}));
    EXPECT_EQ(tex.getPixel(3, 29), plonk::TRANSPARENT_COLOUR);
}

TEST(FieldColourBuffers, RebuildFollowsTheCellSize) {
    plonk::FieldColourBuffers buffers(10);
    // 1215000 is 900 x 1350, one colour for each texel of the field.
    EXPECT_EQ(buffers.fullGameAreaTransparent().size(), 1215000u);
    EXPECT_EQ(buffers.cellAreaTransparent().colours.size(), 100u);
    EXPECT_EQ(buffers.cellAreaBlack().colours.front(), plonk::BLACK_COLOUR);
    buffers.rebuild(3);
    EXPECT_EQ(buffers.cellSize(), 3);
    EXPECT_EQ(buffers.cellAreaBlack().side, 3);
    EXPECT_EQ(buffers.cellAreaBlack().colours.size(), 9u);
    EXPECT_TRUE(buffers.cellAreaTransparent().isUniform());
    // The first two texels, {0, 0, 200, 255} and {7, 13, 200, 255}, already differ.
    EXPECT_FALSE(patterned(2).isUniform());
}
