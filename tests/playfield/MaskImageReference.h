// The field's capture exactly as the rules state it, without any shortcut: every cell of the
// captured polygon's bounding box tested with IsPointInPolygon2, the whole grid re-read after each
// capture, every free cell repainted, every border strip redrawn. The tests and the benchmark hold
// the game's faster MaskImage, fill and border drawing to these results.
#pragma once

#include <algorithm>
#include <span>

#include "engine/Gradient.h"
#include "engine/PixelBuffer.h"
#include "geometry/EdgesUtils.h"
#include "geometry/GeometryUtility.h"
#include "geometry/IntPoint.h"
#include "geometry/ListUtils.h"
#include "playfield/BitmapDrawingExtensions.h"
#include "data/FieldColourBuffers.h"
#include "playfield/MaskImage.h"

namespace plonk::reference {

// Samples the bounding box on a lattice that starts at the polygon's lowest x and y, not at zero,
// and paints one block up and right from each sample inside. Blocks therefore line up with the
// grid cells only while those minimums are multiples of the cell size. `thres` must be above zero
// or the loops never advance.
inline void floodFillAreaPolygonThreshold(engine::PixelBuffer& tex, std::span<const engine::Vec2> polygon,
                                          const ColourBlock& colors, int thres) {
    if (polygon.empty()) return;
    float minXf = polygon[0].x, maxXf = polygon[0].x, minYf = polygon[0].y, maxYf = polygon[0].y;
    for (const auto& v : polygon) {
        minXf = std::min(minXf, v.x);
        maxXf = std::max(maxXf, v.x);
        minYf = std::min(minYf, v.y);
        maxYf = std::max(maxYf, v.y);
    }
    const int minX = truncToInt(minXf), maxX = truncToInt(maxXf), minY = truncToInt(minYf), maxY = truncToInt(maxYf);
    for (int x = minX; x <= maxX; x += thres)
        for (int y = minY; y <= maxY; y += thres)
            if (GeometryUtility::IsPointInPolygon2({float(x), float(y)}, polygon))
                tex.setPixels(x, y, colors.side, colors.side, colors.colours);
}

// The texture is the source of truth: a capture is painted as transparent texels, and the status
// grid and the count are then read back from it. `init` has to run before the other methods.
struct Field {
    int width = GAME_AREA_WIDTH;
    int height = GAME_AREA_HEIGHT;
    int cs = 10;
    int gridWidth = 0;
    int gridHeight = 0;
    engine::Gradient colorRange;
    engine::PixelBuffer texture;
    CellStatusGrid pixelsStatus;
    int filledPixelsCount = 0;
    int lastFilledPixelsAmount = 0;
    VertexList unfilledAreaEdges;
    VertexList lastFilledAreaEdges;
    // Border lines, drawn as EdgeController would without skipping anything.
    int thickness = 10;
    engine::Color32 edgeColour{255, 255, 255, 255};
    // Larger than the field by `thickness` on each side, so field point (0, 0) lies at (10, 10)
    // here.
    engine::PixelBuffer edgeTexture;

    void init(int cellSize) {
        cs = cellSize;
        gridWidth = width / cs;
        gridHeight = height / cs;
        resetToBlank(texture, width, height);
        pixelsStatus = CellStatusGrid(gridWidth + 1, gridHeight + 1);
        // The outline is an open ring, its first corner not repeated at the end; `setEdgeLines`
        // draws the closing side itself.
        unfilledAreaEdges = {{0, 0}, {0, float(height)}, {float(width), float(height)}, {float(width), 0}};
        lastFilledAreaEdges.clear();
        lastFilledPixelsAmount = 0;
        clear();
        resetToBlank(edgeTexture, width + 2 * thickness, height + 2 * thickness);
        setEdgeLines();
    }

    // A new buffer of zeros, or the old one cleared when it has the size (the same texels, with
    // no new memory to fault in for every sequence of a test).
    static void resetToBlank(engine::PixelBuffer& buffer, int w, int h) {
        if (buffer.width() == w && buffer.height() == h) buffer.fill({});
        else buffer = engine::PixelBuffer(w, h);
    }

    void clear() {
        filledPixelsCount = 0;
        ColourBlock cell(cs, colorRange.evaluate(0.0f).toColor32());
        for (int i = 0; i < gridWidth; ++i)
            for (int j = 0; j < gridHeight; ++j) {
                texture.setPixels(i * cs, j * cs, cs, cs, cell.colours);
                pixelsStatus.set(i, j, false);
            }
    }

    // Splits the free outline along the line and returns the smaller part, changing no state. On a
    // field 900 wide, a straight cut from bottom to top at x = 300 takes the 300-wide side. With
    // equal areas the strict comparison takes the outer part.
    VertexList captured(std::span<const engine::Vec2> line, VertexList* kept = nullptr) const {
        auto cleaned = ListUtils::cleanupSegments(
            ListUtils::removeDuplicates(GeometryUtility::clampPointListToTexture(line, width, height)));
        MoveResult r = EdgesUtils::computeEdgesList(unfilledAreaEdges, cleaned);
        bool inner = GeometryUtility::getAreaOfPolygon(r.innerEdge) < GeometryUtility::getAreaOfPolygon(r.outerEdge);
        if (kept) *kept = inner ? r.outerEdge : r.innerEdge;
        return inner ? r.innerEdge : r.outerEdge;
    }

    // Both parts must be computed before the outline is replaced, and the status grid re-read
    // before the recolour, which skips captured cells by that grid.
    void fillRegion(std::span<const engine::Vec2> line) {
        VertexList kept;
        VertexList take = captured(line, &kept);
        floodFillAreaPolygonThreshold(texture, take, ColourBlock(cs, TRANSPARENT_COLOUR), cs);
        lastFilledAreaEdges = take;
        unfilledAreaEdges = kept;
        // Keeps the winding `init` set up, so the next split starts from a clockwise outline
        // again.
        if (!EdgesUtils::isClockwise(unfilledAreaEdges)) std::reverse(unfilledAreaEdges.begin(), unfilledAreaEdges.end());
        lastFilledPixelsAmount = refreshPixelsStatus();
        // Both figures are in texels, not cells: 2430 cells of side 10 on a 900 by 1350 field give
        // 243000 / 1215000 = 0.2.
        refreshTextureBaseColor(float(filledPixelsCount) / float(height * width));
    }

    int refreshPixelsStatus() {
        int old = filledPixelsCount;
        filledPixelsCount = 0;
        for (int i = 0; i < gridWidth; ++i)
            for (int j = 0; j < gridHeight; ++j) {
                // One corner texel speaks for the whole cell, since painting goes in cell-sized
                // blocks. The gradient must never yield the transparent colour, or free cells
                // would count as captured.
                bool cap = texture.getPixel(i * cs, j * cs) == TRANSPARENT_COLOUR;
                if (cap) filledPixelsCount += cs * cs;
                pixelsStatus.set(i, j, cap);
            }
        return filledPixelsCount - old;
    }

    void refreshTextureBaseColor(float ratio) {
        ColourBlock cell(cs, colorRange.evaluate(ratio).toColor32());
        // Painting a captured cell here would make it opaque, and the next re-read would count it
        // as free.
        for (int i = 0; i < gridWidth; ++i)
            for (int j = 0; j < gridHeight; ++j)
                if (!pixelsStatus(i, j)) texture.setPixels(i * cs, j * cs, cs, cs, cell.colours);
    }

    // Draws over what is already there without erasing. `fillRegion` leaves the border alone, so a
    // caller wanting the new outline calls this afterwards. The outline must not be empty, because
    // of `back()` and `front()`.
    void setEdgeLines() {
        const engine::Vec2 o{float(thickness), float(thickness)};
        const auto& e = unfilledAreaEdges;
        for (size_t i = 0; i + 1 < e.size(); ++i)
            BitmapDrawingExtensions::DrawThickLine(edgeTexture, e[i] + o, e[i + 1] + o, thickness, edgeColour);
        BitmapDrawingExtensions::DrawThickLine(edgeTexture, e.back() + o, e.front() + o, thickness, edgeColour);
    }
};

} // namespace plonk::reference
