/*
 * Keeps the field in two forms that must agree: a texture whose transparent texels are captured,
 * and a grid with one status byte per cell. fillRegion() cuts the free polygon along the line,
 * makes the smaller part transparent, reads the status back from the texture and recolours what is
 * still free. Two stale rectangles limit those passes to the cells that need them. init() has to
 * run before a fill, as it sizes the texture and the grid. The point queries afterwards read the
 * grid, the texture or just the field's size.
 */
#include "playfield/MaskImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/Log.h"
#include "geometry/EdgesUtils.h"
#include "geometry/GeometryUtility.h"
#include "geometry/IntPoint.h"
#include "geometry/ListUtils.h"
#include "playfield/BitmapDrawingExtensions.h"
#include "playfield/EdgeController.h"

namespace plonk {

using engine::Color32;
using engine::IntRect;
using engine::Vec2;

MaskImage* MaskImage::ins = nullptr;

namespace {

constexpr int DEFAULT_GRID_CELL_SIZE = 10;
constexpr int RANDOM_POSITION_TRIES = 15;

// Cells [i0, i1] x [j0, j1] as a rectangle in cell units (w, h = counts).
IntRect cellsWithCornerIn(const IntRect& texels, int cs) {
    if (texels.empty()) return {};
    // A cell counts if its first texel lies in the rectangle, so the start rounds up. With cs 10,
    // texels 5 to 24 give cells 1 and 2, whose corners are 10 and 20. A rectangle between two
    // corners gives a count of 0.
    int i0 = (texels.x + cs - 1) / cs, i1 = (texels.x + texels.w - 1) / cs;
    int j0 = (texels.y + cs - 1) / cs, j1 = (texels.y + texels.h - 1) / cs;
    return {i0, j0, i1 - i0 + 1, j1 - j0 + 1};
}

IntRect cellsTouching(const IntRect& texels, int cs) {
    if (texels.empty()) return {};
    // Here partly covered cells count too, so the start rounds down: the same texels 5 to 24 give
    // cells 0 to 2.
    int i0 = texels.x / cs, i1 = (texels.x + texels.w - 1) / cs;
    int j0 = texels.y / cs, j1 = (texels.y + texels.h - 1) / cs;
    return {i0, j0, i1 - i0 + 1, j1 - j0 + 1};
}

VertexList cleanLine(std::span<const Vec2> line, int w, int h) {
    // Clamping comes first because it can press neighbouring points together, and the duplicates
    // that makes are then removed.
    auto clamped = GeometryUtility::clampPointListToTexture(line, w, h);
    return ListUtils::cleanupSegments(ListUtils::removeDuplicates(clamped));
}

} // namespace

MaskImage::MaskImage(float imageWidth, float imageHeight)
    : textureWidth_(std::max(0, truncToInt(imageWidth))), textureHeight_(std::max(0, truncToInt(imageHeight))) {
    // The newest image takes over the shared pointer.
    ins = this;
}

MaskImage::~MaskImage() {
    // An older image that goes after a newer one was made must not clear the newer one's pointer.
    if (ins == this) ins = nullptr;
}

void MaskImage::init(int cellSize) {
    if (cellSize < 1) {
        engine::Log::warning("Grid cell size " + std::to_string(cellSize) + " is not usable, using " +
                             std::to_string(DEFAULT_GRID_CELL_SIZE));
        cellSize = DEFAULT_GRID_CELL_SIZE;
    }
    gridCellSize_ = cellSize;
    // Whole cells only: a width of 105 with cells of 10 gives 10 columns and leaves a strip of 5
    // texels outside the grid.
    gridWidth_ = textureWidth_ / cellSize;
    gridHeight_ = textureHeight_ / cellSize;

    texture_ = engine::PixelBuffer(textureWidth_, textureHeight_);
    // The spare row and column let a point on the far border be looked up: x = 100 with cells of
    // 10 asks for column 10, which needs 11 columns.
    pixelsStatus_ = CellStatusGrid(gridWidth_ + 1, gridHeight_ + 1);

    const float w = static_cast<float>(textureWidth_), h = static_cast<float>(textureHeight_);
    // The corners run clockwise with y pointing up, an order fillRegion() restores after each cut.
    unfilledAreaEdges_ = {{0.0f, 0.0f}, {0.0f, h}, {w, h}, {w, 0.0f}};
    lastFilledAreaEdges_.clear();
    fullGameArea_ = GeometryUtility::getAreaOfPolygon(unfilledAreaEdges_);
    lastFilledPixelsAmount_ = 0;

    ownTransparentCell_ = ColourBlock(cellSize, TRANSPARENT_COLOUR);
    reusableColorCellArray_ = ColourBlock(cellSize, TRANSPARENT_COLOUR);
    Clear();

    if (edge) {
        edge->setup(texture_, cellSize);
        edge->setEdgeLines(unfilledAreaEdges_);
    }
}

// Makes the whole grid free again: the colour for ratio 0 in the texture, a cleared status and a
// count of 0. The outlines are not touched here; init() sets them before the call.
void MaskImage::Clear() {
    filledPixelsCount_ = 0;
    const Color32 colour = colorRange.evaluate(0.0f).toColor32();
    reusableColorCellArray_ = ColourBlock(gridCellSize_, colour);
    const IntRect cells{0, 0, gridWidth_ * gridCellSize_, gridHeight_ * gridCellSize_};
    texture_.fillRect(cells.x, cells.y, cells.w, cells.h, colour);
    pixelsStatus_.clear();
    // A transparent free colour reads back as captured at the next refresh, as every texel would.
    statusStale_ = colour == TRANSPARENT_COLOUR ? cells : IntRect{};
    paintStale_ = {};
    paintedColour_ = colour;
    uploadRequested_ = true;
}

const ColourBlock& MaskImage::transparentCell() {
    // The shared block fits only if it was built for the same cell size; otherwise the image uses
    // its own, rebuilt when the size has changed.
    if (colourBuffers && colourBuffers->cellSize() == gridCellSize_) return colourBuffers->cellAreaTransparent();
    if (ownTransparentCell_.side != gridCellSize_) ownTransparentCell_ = ColourBlock(gridCellSize_, TRANSPARENT_COLOUR);
    return ownTransparentCell_;
}

VertexList MaskImage::capturedPolygon(const MoveResult& r) const {
    float aIn = GeometryUtility::getAreaOfPolygon(r.innerEdge);
    float aOut = GeometryUtility::getAreaOfPolygon(r.outerEdge);
    // The smaller side is the captured one. On a tie it is the outer one, and fillRegion() uses
    // the same comparison, so a preview and a real fill agree.
    return aIn < aOut ? r.innerEdge : r.outerEdge;
}

void MaskImage::fillRegion(std::span<const Vec2> lstEdges) {
    const VertexList line = cleanLine(lstEdges, texture_.width(), texture_.height());
    MoveResult r = EdgesUtils::computeEdgesList(unfilledAreaEdges_, line);
    float aIn = GeometryUtility::getAreaOfPolygon(r.innerEdge);
    float aOut = GeometryUtility::getAreaOfPolygon(r.outerEdge);
    const bool innerCaptured = aIn < aOut;
    VertexList& captured = innerCaptured ? r.innerEdge : r.outerEdge;
    VertexList& kept = innerCaptured ? r.outerEdge : r.innerEdge;

    IntRect written =
        BitmapDrawingExtensions::FloodFillAreaPolygonThreshold(texture_, captured, transparentCell(), gridCellSize_);
    // The written area is added to what was already stale, so a change not yet processed is not
    // lost.
    statusStale_ = statusStale_.united(written);
    paintStale_ = paintStale_.united(written);

    // Both names refer into r, so the polygons are moved out only after the flood fill has read
    // the captured one.
    lastFilledAreaEdges_ = std::move(captured);
    unfilledAreaEdges_ = std::move(kept);
    if (!EdgesUtils::isClockwise(unfilledAreaEdges_)) std::reverse(unfilledAreaEdges_.begin(), unfilledAreaEdges_.end());

    // The status has to be refreshed before the recolouring. repaintFreeCells() trusts the status,
    // so with the old one it would paint the newly captured cells again and undo the capture.
    lastFilledPixelsAmount_ = refreshPixelsStatus();
    refreshTextureBaseColor(static_cast<float>(filledPixelsCount_) /
                            static_cast<float>(textureHeight_ * textureWidth_));
}

// Computes what fillRegion() would capture and changes nothing; boss moves are built on this.
VertexList MaskImage::getSmallestAreaOfFill(std::span<const Vec2> lstEdges) const {
    const VertexList line = cleanLine(lstEdges, texture_.width(), texture_.height());
    return capturedPolygon(EdgesUtils::computeEdgesList(unfilledAreaEdges_, line));
}

// Kept apart from fillRegion() so that the caller chooses when the new picture and the new edge
// lines appear.
void MaskImage::applyTextureChanges() {
    uploadRequested_ = true;
    if (edge) edge->setEdgeLines(unfilledAreaEdges_);
}

// Belongs after the upload, because it forgets which texels have changed.
void MaskImage::markUploaded() {
    texture_.clearDirty();
    uploadRequested_ = false;
}

// Brings the status in line with the texture and returns by how many texels the captured count
// changed. One texel, the cell's first, decides for the whole cell, so a fill has to work in whole
// cells.
int MaskImage::refreshPixelsStatus() {
    const int cs = gridCellSize_;
    const int old = filledPixelsCount_;
    IntRect cells = cellsWithCornerIn(statusStale_, cs).intersected({0, 0, gridWidth_, gridHeight_});
    statusStale_ = {};
    int delta = 0;
    for (int j = cells.y; j < cells.y + cells.h; ++j) {
        const Color32* texels = texture_.row(j * cs);
        uint8_t* status = pixelsStatus_.row(j);
        for (int i = cells.x; i < cells.x + cells.w; ++i) {
            const uint8_t captured = texels[size_t(i) * cs] == TRANSPARENT_COLOUR ? 1 : 0;
            // Counts changes and not captured cells, so checking a cell twice adds nothing and a
            // cell that became free again is taken off.
            delta += int(captured) - int(status[i]);
            status[i] = captured;
        }
    }
    // Cells become texels here: 5 newly captured cells of size 10 add 500.
    filledPixelsCount_ += delta * cs * cs;
    return filledPixelsCount_ - old;
}

// The free area's colour follows the captured share. A new colour means going over the whole grid;
// an unchanged one needs just the cells the last fill touched.
void MaskImage::refreshTextureBaseColor(float ratio) {
    const Color32 colour = colorRange.evaluate(ratio).toColor32();
    reusableColorCellArray_ = ColourBlock(gridCellSize_, colour);
    // Free cells outside paintStale_ already hold paintedColour_; repainting them would change nothing.
    const IntRect cells = colour != paintedColour_ ? IntRect{0, 0, gridWidth_, gridHeight_}
                                                   : cellsTouching(paintStale_, gridCellSize_);
    repaintFreeCells(colour, cells.intersected({0, 0, gridWidth_, gridHeight_}));
    paintedColour_ = colour;
    paintStale_ = {};
}

// Paints row by row in runs of free cells, so captured cells stay transparent. The memchr calls
// need status bytes of exactly 0 or 1. With cells of 10, a row 0 0 1 0 paints texels 0 to 19 and
// 30 to 39.
void MaskImage::repaintFreeCells(Color32 colour, const IntRect& cells) {
    const int cs = gridCellSize_;
    IntRect painted;
    for (int j = cells.y; j < cells.y + cells.h; ++j) {
        const uint8_t* status = pixelsStatus_.row(j);
        const uint8_t* p = status + cells.x;
        const uint8_t* end = status + cells.x + cells.w;
        while (p < end) {
            auto* runStart = static_cast<const uint8_t*>(std::memchr(p, 0, size_t(end - p)));
            if (!runStart) break;
            auto* runEnd = static_cast<const uint8_t*>(std::memchr(runStart, 1, size_t(end - runStart)));
            if (!runEnd) runEnd = end;
            const int x0 = int(runStart - status) * cs, x1 = int(runEnd - status) * cs;
            for (int y = j * cs; y < (j + 1) * cs; ++y) std::fill(texture_.row(y) + x0, texture_.row(y) + x1, colour);
            painted = painted.united({x0, j * cs, x1 - x0, cs});
            p = runEnd;
        }
    }
    // One rectangle around all the runs is marked, so it may also take in captured cells between
    // them.
    texture_.markDirty(painted);
    // Cells painted with a transparent colour would read as captured, so they are queued for the
    // next status refresh.
    if (colour == TRANSPARENT_COLOUR) statusStale_ = statusStale_.united(painted);
}

float MaskImage::getFillRate() const {
    // Measured against the whole texture, including texels outside the grid.
    return static_cast<float>(filledPixelsCount_) / static_cast<float>(textureWidth_ * textureHeight_);
}

float MaskImage::getLastMoveFillRate() const {
    return static_cast<float>(lastFilledPixelsAmount_) / static_cast<float>(textureWidth_ * textureHeight_);
}

Vec2 MaskImage::screenToLocalGameAreaPosition(Vec2 canvasPos) const {
    // Undoes the placement: canvas x 250 with an origin of 50 and a scale of 2 gives 100. A scale
    // of 0 gives 0 instead of a division by zero.
    auto local = [](float v, float origin, float scale) { return scale != 0.0f ? (v - origin) / scale : 0.0f; };
    return {local(canvasPos.x, placement.lowerLeft.x, placement.scale.x),
            local(canvasPos.y, placement.lowerLeft.y, placement.scale.y)};
}

bool MaskImage::truncInside(float v, int lo, int hi, int& out) const {
    // The range is tested as a double before the cast, since converting a float that does not fit
    // an int is undefined. Truncation goes towards zero, so -0.5 counts as 0.
    const double t = std::trunc(static_cast<double>(v));
    if (!(t >= lo && t <= hi)) return false; // NaN fails too
    out = static_cast<int>(t);
    return true;
}

Color32 MaskImage::texelClamped(int x, int y) const {
    return texture_.getPixel(std::clamp(x, 0, texture_.width() - 1), std::clamp(y, 0, texture_.height() - 1));
}

bool MaskImage::isGamePointInsideGameArea(float x, float y) const {
    int ix, iy;
    // Leaves out the border: with a width of 100, x = 0.9 becomes 0 and fails, 99.9 becomes 99 and
    // passes, and 100 fails.
    return truncInside(x, 1, textureWidth_ - 1, ix) && truncInside(y, 1, textureHeight_ - 1, iy);
}

bool MaskImage::isGamePointOnEdgeGameArea(Vec2 v) const {
    const float w = static_cast<float>(textureWidth_), h = static_cast<float>(textureHeight_);
    if (!(v.x >= 0.0f && v.x <= w && v.y >= 0.0f && v.y <= h)) return false;
    // Compares exactly, so it suits points that were clamped to the border; one a fraction inside
    // is not on the edge.
    return v.x == 0.0f || v.y == 0.0f || v.x == w || v.y == h;
}

bool MaskImage::isGamePointOnEdgeFilledArea(Vec2 v) const {
    if (texture_.width() == 0 || texture_.height() == 0) return false;
    const float w = static_cast<float>(textureWidth_), h = static_cast<float>(textureHeight_);
    if (!(v.x > 0.0f && v.x < w && v.y > 0.0f && v.y < h)) return false;
    const int cs = gridCellSize_;
    // The point is first snapped to its cell's corner, and the four texels diagonal to that corner
    // are read. With cells of 10, x = 37 snaps to 30 and the columns read are 29 and 31.
    const int cx = cs * (truncToInt(v.x) / cs), cy = cs * (truncToInt(v.y) / cs);
    // Texels beyond the texture (a corner on the field's border) read as the nearest edge texel.
    int transparent = 0;
    for (IntPoint d : {IntPoint{-1, 1}, IntPoint{1, 1}, IntPoint{-1, -1}, IntPoint{1, -1}})
        if (texelClamped(cx + d.x, cy + d.y) == TRANSPARENT_COLOUR) ++transparent;
    // A mix of captured and free texels means the boundary passes here; 0 is all free and 4 is all
    // captured.
    return transparent >= 1 && transparent <= 3;
}

bool MaskImage::isGamePointInsideUnfilledArea(float x, float y) const {
    if (pixelsStatus_.width() == 0) return false;
    int ix, iy;
    // Accepts the far border itself, which falls into the spare row or column when the size is a
    // multiple of the cell size.
    if (!truncInside(x, 0, textureWidth_, ix) || !truncInside(y, 0, textureHeight_, iy)) return false;
    return !pixelsStatus_(ix / gridCellSize_, iy / gridCellSize_);
}

bool MaskImage::isGamePointInsideFilledArea(Vec2 v) const {
    if (pixelsStatus_.width() == 0) return false;
    int ix, iy;
    // Stops one texel earlier than the unfilled test, so a point exactly on the far border is not
    // reported as filled.
    if (!truncInside(v.x, 0, textureWidth_ - 1, ix) || !truncInside(v.y, 0, textureHeight_ - 1, iy)) return false;
    return pixelsStatus_(ix / gridCellSize_, iy / gridCellSize_);
}

// Walks from the point in four directions, one cell at a time, until it meets the field's border
// or a captured edge, or leaves the field. The walk with the fewest steps wins, so the result is
// exact to a cell and not the true nearest point.
Vec2 MaskImage::getClosestEdgePosFromFilledPos(Vec2 pos) const {
    const float w = static_cast<float>(textureWidth_), h = static_cast<float>(textureHeight_);
    const float cs = static_cast<float>(gridCellSize_);
    // Clamping first bounds every march by the field's size.
    const Vec2 p = GeometryUtility::clampPointToTexture(pos, textureWidth_, textureHeight_);
    auto onEdge = [&](Vec2 v) { return isGamePointOnEdgeGameArea(v) || isGamePointOnEdgeFilledArea(v); };
    struct March {
        Vec2 stop;
        int steps;
    };
    auto march = [&](Vec2 step, auto keepGoing) {
        March m{p, 0};
        while (keepGoing(m.stop) && !onEdge(m.stop)) {
            m.stop += step;
            ++m.steps;
        }
        return m;
    };
    const March right = march({cs, 0.0f}, [&](Vec2 v) { return v.x <= w; });
    const March left = march({-cs, 0.0f}, [&](Vec2 v) { return v.x >= 0.0f; });
    const March down = march({0.0f, -cs}, [&](Vec2 v) { return v.y >= 0.0f; });
    const March up = march({0.0f, cs}, [&](Vec2 v) { return v.y <= h; });
    const int m = std::min({right.steps, left.steps, down.steps, up.steps});
    // Ties are settled in the order left, right, down, up, which keeps the result repeatable.
    const March& best = left.steps == m ? left : right.steps == m ? right : down.steps == m ? down : up;
    // A walk can step over the border: from 95 a step of 10 ends at 105 on a field 100 wide, so
    // the end is clamped.
    return GeometryUtility::clampPointToTexture(best.stop, textureWidth_, textureHeight_);
}

// Draws grid corners at random until one is free and at least mindistance from startPos. After
// RANDOM_POSITION_TRIES misses it gives up and returns a default position. The random source must
// be set.
Vec2 MaskImage::getRandomPositionOnUnfilledArea(Vec2 startPos, float mindistance, float padding) const {
    const int cs = gridCellSize_;
    // Padding counts in whole cells, rounded down: 25 with cells of 10 keeps 2 cells, and draws
    // start at cell 3.
    const int a = truncToInt(std::floor(padding / static_cast<float>(cs)));
    // Padding wider than half the field leaves nothing to draw from.
    if (a + 1 >= gridWidth_ - a || a + 1 >= gridHeight_ - a) return {};
    for (int attempt = 0; attempt < RANDOM_POSITION_TRIES; ++attempt) {
        const int gx = random->range(a + 1, gridWidth_ - a);
        const int gy = random->range(a + 1, gridHeight_ - a);
        // A negative padding can draw off the grid.
        if (gx < 0 || gy < 0 || gx >= pixelsStatus_.width() || gy >= pixelsStatus_.height()) continue;
        const Vec2 candidate{static_cast<float>(gx * cs), static_cast<float>(gy * cs)};
        if (Vec2::distance(startPos, candidate) >= mindistance && !pixelsStatus_(gx, gy)) return candidate;
    }
    return {};
}

// The same draw without distance or padding. It starts at cell 1, so the first row and column are
// left out.
Vec2 MaskImage::getRandomPositionOnUnfilledArea() const {
    const int cs = gridCellSize_;
    for (int attempt = 0; attempt < RANDOM_POSITION_TRIES; ++attempt) {
        const int gx = random->range(1, gridWidth_);
        const int gy = random->range(1, gridHeight_);
        if (gx >= pixelsStatus_.width() || gy >= pixelsStatus_.height()) continue;
        if (!pixelsStatus_(gx, gy)) return {static_cast<float>(gx * cs), static_cast<float>(gy * cs)};
    }
    return {};
}

} // namespace plonk
