/*
 * Keeps the play field's capture state as a grid of cells and derives the mask picture from it:
 * free cells show the ramp's colour for the current fill ratio, captured ones are transparent
 * apart from colour left by off-grid fills. init sizes the grid and comes first. fillRegion then
 * splits the unfilled polygon along the player's line, captures the smaller side and recolours the
 * rest; applyTextureChanges asks for the upload and markUploaded closes it. Position queries read
 * the cells directly, while texture() rebuilds the whole picture only when the state has changed
 * since the last build.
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

// Points at the mask constructed last. When that mask is destroyed this becomes null; it does not
// fall back to an older mask that is still alive.
MaskImage* MaskImage::ins = nullptr;

namespace {

constexpr int DEFAULT_GRID_CELL_SIZE = 10;
// Bounds the random draws, so the search ends even when hardly any free cell is left.
constexpr int RANDOM_POSITION_TRIES = 15;

// Cells [i0, i1] x [j0, j1] as a rectangle in cell units (w, h = counts).
IntRect cellsWithCornerIn(const IntRect& texels, int cs) {
    if (texels.empty()) return {};
    // The first index rounds up and the last rounds down, so a cell counts when its lower-left
    // texel lies in the range. With cs 10, texels 5..24 give cells 1 and 2 (corners 10 and 20);
    // texels 11..15 hold no corner and give a count of 0.
    int i0 = (texels.x + cs - 1) / cs, i1 = (texels.x + texels.w - 1) / cs;
    int j0 = (texels.y + cs - 1) / cs, j1 = (texels.y + texels.h - 1) / cs;
    return {i0, j0, i1 - i0 + 1, j1 - j0 + 1};
}

// Unlike cellsWithCornerIn, a partly covered cell counts too: with cs 10, texels 5..24 give cells
// 0, 1 and 2.
IntRect cellsTouching(const IntRect& texels, int cs) {
    if (texels.empty()) return {};
    int i0 = texels.x / cs, i1 = (texels.x + texels.w - 1) / cs;
    int j0 = texels.y / cs, j1 = (texels.y + texels.h - 1) / cs;
    return {i0, j0, i1 - i0 + 1, j1 - j0 + 1};
}

VertexList cleanLine(std::span<const Vec2> line, int w, int h) {
    // Clamping comes first because it can push neighbouring points onto the same spot, and the
    // duplicates that makes are then removed before the segments are tidied.
    auto clamped = GeometryUtility::clampPointListToTexture(line, w, h);
    return ListUtils::cleanupSegments(ListUtils::removeDuplicates(clamped));
}

} // namespace

MaskImage::MaskImage(float imageWidth, float imageHeight)
    : textureWidth_(std::max(0, truncToInt(imageWidth))), textureHeight_(std::max(0, truncToInt(imageHeight))) {
    ins = this;
}

MaskImage::~MaskImage() {
    // A newer mask may already have taken the pointer; destroying the older one must not clear it.
    if (ins == this) ins = nullptr;
}

// Restarts the field for a cell size: grid, polygons, counters and pending uploads. The grid must
// be sized before Clear, which works from the cell size and the cell counts.
void MaskImage::init(int cellSize) {
    if (cellSize < 1) {
        engine::Log::warning("Grid cell size " + std::to_string(cellSize) + " is not usable, using " +
                             std::to_string(DEFAULT_GRID_CELL_SIZE));
        cellSize = DEFAULT_GRID_CELL_SIZE;
    }
    gridCellSize_ = cellSize;
    // Only whole cells count. A texture 105 wide with cells of 10 has 10 columns; its last 5
    // texels lie outside the grid and read as transparent.
    gridWidth_ = textureWidth_ / cellSize;
    gridHeight_ = textureHeight_ / cellSize;

    // The extra column and row take coordinates equal to the texture's size: x = 100 with cells of
    // 10 falls in column 10. No capture sets them, so they stay free.
    pixelsStatus_ = CellStatusGrid(gridWidth_ + 1, gridHeight_ + 1);
    viewDirty_ = cellsDirty_ = residueDirty_ = {};

    const float w = static_cast<float>(textureWidth_), h = static_cast<float>(textureHeight_);
    // At the start the whole texture is free, so the unfilled polygon is its full rectangle.
    unfilledAreaEdges_ = {{0.0f, 0.0f}, {0.0f, h}, {w, h}, {w, 0.0f}};
    lastFilledAreaEdges_.clear();
    fullGameArea_ = GeometryUtility::getAreaOfPolygon(unfilledAreaEdges_);
    lastFilledPixelsAmount_ = 0;

    ownTransparentCell_ = ColourBlock(cellSize, TRANSPARENT_COLOUR);
    reusableColorCellArray_ = ColourBlock(cellSize, TRANSPARENT_COLOUR);
    Clear();

    if (edge) {
        edge->setup(textureWidth_, textureHeight_, cellSize);
        edge->setEdgeLines(unfilledAreaEdges_);
    }
}

// Frees every cell and paints the field in the ramp's colour for ratio 0. It leaves the unfilled
// polygon and the last move's amount alone; init resets those itself.
void MaskImage::Clear() {
    filledPixelsCount_ = 0;
    const Color32 colour = colorRange.evaluate(0.0f).toColor32();
    reusableColorCellArray_ = ColourBlock(gridCellSize_, colour);
    const IntRect cells{0, 0, gridWidth_ * gridCellSize_, gridHeight_ * gridCellSize_};
    pixelsStatus_.clear();
    residue_ = {};
    // A transparent free colour reads back as captured at the next refresh, as every texel would.
    statusStale_ = colour == TRANSPARENT_COLOUR ? cells : IntRect{};
    paintStale_ = {};
    paintedColour_ = colour;
    viewDirty_ = viewDirty_.united(cells);
    cellsDirty_ = {0, 0, gridWidth_, gridHeight_};
    residueDirty_ = {0, 0, textureWidth_, textureHeight_};
    uploadRequested_ = true;
    changed();
}

// The shared block is used only when its cell size matches this grid; otherwise a block of the
// mask's own is kept and rebuilt when the size changes.
const ColourBlock& MaskImage::transparentCell() {
    if (colourBuffers && colourBuffers->cellSize() == gridCellSize_) return colourBuffers->cellAreaTransparent();
    if (ownTransparentCell_.side != gridCellSize_) ownTransparentCell_ = ColourBlock(gridCellSize_, TRANSPARENT_COLOUR);
    return ownTransparentCell_;
}

// The side with the smaller area is the captured one, and equal areas give the outer edge.
// fillRegion makes the same choice, and the two must agree for getSmallestAreaOfFill to predict a
// move.
VertexList MaskImage::capturedPolygon(const MoveResult& r) const {
    float aIn = GeometryUtility::getAreaOfPolygon(r.innerEdge);
    float aOut = GeometryUtility::getAreaOfPolygon(r.outerEdge);
    return aIn < aOut ? r.innerEdge : r.outerEdge;
}

int MaskImage::captureOnGrid(std::span<const Vec2> polygon, IntRect& written) {
    // Every block of the fill is one whole cell, so the cells it writes are the cells it captures.
    struct CellWriter : FillSpanSink {
        CellStatusGrid& status;
        engine::PixelBuffer* residue; // null while there is none
        int cs, gridWidth, gridHeight;
        int newlyCaptured = 0;
        CellWriter(CellStatusGrid& s, engine::PixelBuffer* r, int c, int w, int h)
            : status(s), residue(r), cs(c), gridWidth(w), gridHeight(h) {}
        // Called with one row of blocks: texel rows y0 up to but not including y1, and runs whose
        // x1 is exclusive too. With cells of 10, a run from 20 to 50 captures cells 2, 3 and 4.
        void row(int y0, int y1, std::span<const std::pair<int, int>> runs, bool) override {
            // The texels written are transparent now, whatever an earlier capture left there.
            if (residue)
                for (int y = y0; y < y1; ++y)
                    for (const auto& [x0, x1] : runs)
                        engine::PixelBuffer::fillTexels(residue->row(y) + x0, size_t(x1 - x0), TRANSPARENT_COLOUR);
            const int j = y0 / cs;
            if (j >= gridHeight) return; // a part cell above the grid is never a cell of the grid
            uint8_t* cells = status.row(j);
            for (const auto& [x0, x1] : runs) {
                const int i0 = x0 / cs, i1 = std::min(x1 / cs, gridWidth);
                int fresh = 0;
                for (int i = i0; i < i1; ++i) {
                    // Adds 1 for a free cell and 0 for one already captured, so overlapping an
                    // older capture does not count it twice.
                    fresh += cells[i] ^ 1;
                    cells[i] = 1;
                }
                newlyCaptured += fresh;
            }
        }
    } writer(pixelsStatus_, residue_.width() > 0 ? &residue_ : nullptr, gridCellSize_, gridWidth_, gridHeight_);
    const int cs = gridCellSize_;
    written = BitmapDrawingExtensions::forEachFilledSpan(textureWidth_, textureHeight_, polygon, cs, cs, writer);
    if (!written.empty()) {
        // The fill may reach the part cells at the texture's far edges, so the rectangle is cut
        // back to the grid.
        cellsDirty_ = cellsDirty_.united(cellsTouching(written, cs).intersected({0, 0, gridWidth_, gridHeight_}));
        if (residue_.width() > 0) {
            residue_.markDirty(written);
            residueDirty_ = residueDirty_.united(written);
        }
    }
    return writer.newlyCaptured;
}

int MaskImage::captureOffGrid(std::span<const Vec2> polygon, IntRect& written) {
    // Blocks straddle cells: fill the texels themselves, then read the cells back as the grid
    // defines them and keep what is left in the captured cells.
    engine::PixelBuffer texels = texture();
    // Works on a copy of the current picture, since the corner test below needs the texels as they
    // stand after the fill.
    written = BitmapDrawingExtensions::FloodFillAreaPolygonThreshold(texels, polygon, transparentCell(), gridCellSize_);
    if (written.empty()) return 0;
    const int cs = gridCellSize_;
    const IntRect grid{0, 0, gridWidth_, gridHeight_};
    int newlyCaptured = 0;
    const IntRect corners = cellsWithCornerIn(written, cs).intersected(grid);
    // A cell is captured when its lower-left texel has turned transparent. With cells of 10 and a
    // fill over texels 5..24 in x, cells 1 and 2 are captured, while cell 0 keeps its corner and
    // stays free.
    for (int j = corners.y; j < corners.y + corners.h; ++j)
        for (int i = corners.x; i < corners.x + corners.w; ++i)
            if (!pixelsStatus_(i, j) && texels.getPixel(i * cs, j * cs) == TRANSPARENT_COLOUR) {
                pixelsStatus_.set(i, j, true);
                ++newlyCaptured;
            }
    cellsDirty_ = cellsDirty_.united(corners);
    // The residue holds what captured cells still show. It starts transparent, which is right for
    // cells captured before it existed. In the example above, texels 25..29 of cell 2 keep their
    // colour here.
    if (residue_.width() == 0) residue_ = engine::PixelBuffer(textureWidth_, textureHeight_, TRANSPARENT_COLOUR);
    const IntRect touched = cellsTouching(written, cs).intersected(grid);
    for (int j = touched.y; j < touched.y + touched.h; ++j)
        for (int i = touched.x; i < touched.x + touched.w; ++i) {
            if (!pixelsStatus_(i, j)) continue; // a free cell is repainted whole
            for (int y = j * cs; y < (j + 1) * cs; ++y)
                std::memcpy(residue_.row(y) + i * cs, texels.row(y) + i * cs, sizeof(Color32) * cs);
        }
    const IntRect touchedTexels{touched.x * cs, touched.y * cs, touched.w * cs, touched.h * cs};
    residue_.markDirty(touchedTexels);
    residueDirty_ = residueDirty_.united(touchedTexels);
    // Texels beyond the grid were transparent and stay so.
    return newlyCaptured;
}

// Completes a move. The line is cleaned, the unfilled polygon split in two, the smaller part
// captured and the larger kept as the new unfilled area. Nothing is sent for upload until
// applyTextureChanges is called.
void MaskImage::fillRegion(std::span<const Vec2> lstEdges) {
    const VertexList line = cleanLine(lstEdges, textureWidth_, textureHeight_);
    MoveResult r = EdgesUtils::computeEdgesList(unfilledAreaEdges_, line);
    float aIn = GeometryUtility::getAreaOfPolygon(r.innerEdge);
    float aOut = GeometryUtility::getAreaOfPolygon(r.outerEdge);
    const bool innerCaptured = aIn < aOut;
    VertexList& captured = innerCaptured ? r.innerEdge : r.outerEdge;
    VertexList& kept = innerCaptured ? r.outerEdge : r.innerEdge;

    // The fill samples from the polygon's bounds truncated to texels; on cell corners its blocks
    // are the cells.
    bool onGrid = !captured.empty() && transparentCell().side == gridCellSize_;
    if (onGrid) {
        // Only the polygon's lowest x and y decide the path, because the blocks are laid out from
        // there. With cells of 10, a minimum of 20.7 truncates to 20 and is on the grid; 25 is
        // not.
        float minX = captured[0].x, minY = captured[0].y;
        for (const Vec2& v : captured) {
            minX = std::min(minX, v.x);
            minY = std::min(minY, v.y);
        }
        onGrid = minX >= 0.0f && minY >= 0.0f && truncToInt(minX) % gridCellSize_ == 0 &&
                 truncToInt(minY) % gridCellSize_ == 0;
    }
    IntRect written;
    const int newlyCaptured = onGrid ? captureOnGrid(captured, written) : captureOffGrid(captured, written);
    // Captured area is counted in whole cells, whatever the polygon's exact area: 12 new cells of
    // 10 add 1200 texels.
    filledPixelsCount_ += newlyCaptured * gridCellSize_ * gridCellSize_;
    viewDirty_ = viewDirty_.united(written);
    paintStale_ = paintStale_.united(written);
    if (!written.empty()) changed();

    // captured and kept refer into r, so they are moved out only after the fill has read the
    // polygon.
    lastFilledAreaEdges_ = std::move(captured);
    unfilledAreaEdges_ = std::move(kept);
    // Keeps the unfilled polygon in one winding direction for the next split and for the edge
    // lines.
    if (!EdgesUtils::isClockwise(unfilledAreaEdges_)) std::reverse(unfilledAreaEdges_.begin(), unfilledAreaEdges_.end());

    // The status refresh must run before the recolouring: it settles cells left over from the
    // previous paint. Cells that this move's recolouring turns transparent are therefore counted
    // with the next move.
    lastFilledPixelsAmount_ = newlyCaptured * gridCellSize_ * gridCellSize_ + refreshPixelsStatus();
    refreshTextureBaseColor(static_cast<float>(filledPixelsCount_) /
                            static_cast<float>(textureHeight_ * textureWidth_));
}

// Tells which polygon fillRegion would capture for this line, without changing the field.
VertexList MaskImage::getSmallestAreaOfFill(std::span<const Vec2> lstEdges) const {
    const VertexList line = cleanLine(lstEdges, textureWidth_, textureHeight_);
    return capturedPolygon(EdgesUtils::computeEdgesList(unfilledAreaEdges_, line));
}

void MaskImage::applyTextureChanges() {
    uploadRequested_ = true;
    if (edge) edge->setEdgeLines(unfilledAreaEdges_);
}

void MaskImage::markUploaded() {
    // fillRegion adds to the dirty rectangles without asking for an upload, so clearing them here
    // would lose those changes.
    if (!uploadRequested_) return; // writes not yet asked for stay pending
    viewDirty_ = cellsDirty_ = residueDirty_ = {};
    uploadRequested_ = false;
}

const engine::PixelBuffer& MaskImage::texture() const {
    // The picture is built from the cell states and the residue only when something has changed
    // since the last build, so repeated calls are cheap.
    if (viewVersion_ != version_) {
        if (view_.width() != textureWidth_ || view_.height() != textureHeight_)
            view_ = engine::PixelBuffer(textureWidth_, textureHeight_);
        else
            view_.fill(TRANSPARENT_COLOUR);
        const int cs = gridCellSize_;
        const bool withResidue = residue_.width() > 0;
        for (int j = 0; j < gridHeight_; ++j) {
            const uint8_t* status = pixelsStatus_.row(j);
            for (int y = j * cs; y < (j + 1) * cs; ++y) {
                Color32* out = view_.row(y);
                // Without residue every texel row of a cell row is the same as its first.
                if (!withResidue && y > j * cs) {
                    // Copies the row just finished, so only the first texel row of each cell row
                    // is built run by run.
                    std::memcpy(out, view_.row(y - 1), sizeof(Color32) * size_t(view_.width()));
                    continue;
                }
                const Color32* res = withResidue ? residue_.row(y) : nullptr;
                for (int i = 0; i < gridWidth_;) {
                    if (!status[i]) {
                        // A run of free cells in one fill.
                        int end = i + 1;
                        while (end < gridWidth_ && !status[end]) ++end;
                        engine::PixelBuffer::fillTexels(out + size_t(i) * cs, size_t(end - i) * cs, paintedColour_);
                        i = end;
                        continue;
                    }
                    // Without residue a captured cell needs no write, as the buffer already starts
                    // transparent.
                    if (res) std::memcpy(out + size_t(i) * cs, res + size_t(i) * cs, sizeof(Color32) * cs);
                    ++i;
                }
            }
        }
        viewVersion_ = version_;
    }
    // A rebuild touches the whole buffer, but what must be uploaded is only the pending area, so
    // the buffer's own marks are replaced by it.
    view_.clearDirty();
    view_.markDirty(viewDirty_);
    return view_;
}

// Turns free cells that were painted transparent into captured ones and returns the texels gained.
// With any other free colour there is nothing to find and it returns 0.
int MaskImage::refreshPixelsStatus() {
    const int cs = gridCellSize_;
    const int old = filledPixelsCount_;
    IntRect cells = cellsWithCornerIn(statusStale_, cs).intersected({0, 0, gridWidth_, gridHeight_});
    statusStale_ = {};
    // A free cell's lower-left texel holds the free colour; a captured one's is transparent.
    if (paintedColour_ != TRANSPARENT_COLOUR || cells.empty()) return 0;
    int delta = 0;
    for (int j = cells.y; j < cells.y + cells.h; ++j) {
        uint8_t* status = pixelsStatus_.row(j);
        for (int i = cells.x; i < cells.x + cells.w; ++i) {
            // Only cells that were still free raise the count. Their residue needs no update,
            // because a free cell's residue is transparent.
            delta += 1 - int(status[i]);
            status[i] = 1;
        }
    }
    cellsDirty_ = cellsDirty_.united(cells);
    if (delta) changed();
    filledPixelsCount_ += delta * cs * cs;
    return filledPixelsCount_ - old;
}

// Recolours the free cells for the new fill ratio. The colour itself is one value, paintedColour_;
// the rest of the work is finding which texels must be uploaded again.
void MaskImage::refreshTextureBaseColor(float ratio) {
    const Color32 colour = colorRange.evaluate(ratio).toColor32();
    reusableColorCellArray_ = ColourBlock(gridCellSize_, colour);
    const int cs = gridCellSize_;
    const IntRect grid{0, 0, gridWidth_, gridHeight_};
    // Free cells outside paintStale_ already hold paintedColour_; repainting them would change nothing.
    const IntRect cells = (colour != paintedColour_ ? grid : cellsTouching(paintStale_, cs)).intersected(grid);
    paintStale_ = {};
    if (cells.empty()) return;
    const IntRect cellTexels{cells.x * cs, cells.y * cs, cells.w * cs, cells.h * cs};
    // What repainting the free cells would write; a capture's own rectangle is due already, and
    // the free cells it touches lie inside it.
    const bool due = viewDirty_.united(cellTexels) == viewDirty_;
    // The scan for free cells is skipped when the area is already due for upload, except for a
    // transparent colour, where the next status refresh needs to know which cells were free.
    if (!due || colour == TRANSPARENT_COLOUR) {
        const IntRect painted = freeCellsBounds(cells);
        viewDirty_ = viewDirty_.united(painted);
        if (colour == TRANSPARENT_COLOUR) statusStale_ = statusStale_.united(painted);
    }
    if (colour != paintedColour_) {
        paintedColour_ = colour;
        changed();
    }
}

// Smallest texel rectangle around the free cells among those given. With cells of 10, cells {2, 3,
// 4, 2}, a first row of 1 0 0 1 and a second row all captured, the result is {30, 30, 20, 10}.
IntRect MaskImage::freeCellsBounds(const IntRect& cells) const {
    const int cs = gridCellSize_;
    int i0 = INT32_MAX, i1 = INT32_MIN, j0 = INT32_MAX, j1 = INT32_MIN;
    for (int j = cells.y; j < cells.y + cells.h; ++j) {
        const uint8_t* status = pixelsStatus_.row(j) + cells.x;
        const auto* firstFree = static_cast<const uint8_t*>(std::memchr(status, 0, size_t(cells.w)));
        if (!firstFree) continue;
        // The backward search from here cannot run off the row, because a free cell has already
        // been found in it.
        int last = cells.w - 1;
        while (status[last]) --last;
        i0 = std::min(i0, int(firstFree - status));
        i1 = std::max(i1, last + 1);
        j0 = std::min(j0, j);
        j1 = j + 1;
    }
    // Still at their starting values when no row had a free cell.
    if (i0 >= i1) return {};
    return {(cells.x + i0) * cs, j0 * cs, (i1 - i0) * cs, (j1 - j0) * cs};
}
float MaskImage::getFillRate() const {
    // Divides by the whole texture, part cells included. A 105 x 100 field with cells of 10 has
    // 10000 texels in its grid, so its rate tops out at about 0.952.
    return static_cast<float>(filledPixelsCount_) / static_cast<float>(textureWidth_ * textureHeight_);
}

float MaskImage::getLastMoveFillRate() const {
    return static_cast<float>(lastFilledPixelsAmount_) / static_cast<float>(textureWidth_ * textureHeight_);
}

Vec2 MaskImage::screenToLocalGameAreaPosition(Vec2 canvasPos) const {
    // Undoes the placement: canvas x 250 with origin 50 and scale 2 gives 100. A zero scale gives
    // 0 instead of a division by zero.
    auto local = [](float v, float origin, float scale) { return scale != 0.0f ? (v - origin) / scale : 0.0f; };
    return {local(canvasPos.x, placement.lowerLeft.x, placement.scale.x),
            local(canvasPos.y, placement.lowerLeft.y, placement.scale.y)};
}

// The range is checked before the conversion, because converting a float that does not fit an int
// is undefined. Truncation goes towards zero, so -0.5 passes as 0 when lo is 0.
bool MaskImage::truncInside(float v, int lo, int hi, int& out) const {
    const double t = std::trunc(static_cast<double>(v));
    if (!(t >= lo && t <= hi)) return false; // NaN fails too
    out = static_cast<int>(t);
    return true;
}

// Gives the same colour as texture() for one texel without building the picture. The coordinates
// must not be negative.
Color32 MaskImage::texel(int x, int y) const {
    const int cs = gridCellSize_;
    const int i = x / cs, j = y / cs;
    if (i >= gridWidth_ || j >= gridHeight_) return TRANSPARENT_COLOUR; // beyond the whole cells
    if (!pixelsStatus_(i, j)) return paintedColour_;
    return residue_.width() > 0 ? residue_.getPixel(x, y) : TRANSPARENT_COLOUR;
}

Color32 MaskImage::texelClamped(int x, int y) const {
    return texel(std::clamp(x, 0, textureWidth_ - 1), std::clamp(y, 0, textureHeight_ - 1));
}

// Column 0 and row 0 do not count as inside: on a field 100 wide, 0.9 is out and 1.0 up to just
// under 100 is in.
bool MaskImage::isGamePointInsideGameArea(float x, float y) const {
    int ix, iy;
    return truncInside(x, 1, textureWidth_ - 1, ix) && truncInside(y, 1, textureHeight_ - 1, iy);
}

bool MaskImage::isGamePointOnEdgeGameArea(Vec2 v) const {
    const float w = static_cast<float>(textureWidth_), h = static_cast<float>(textureHeight_);
    if (!(v.x >= 0.0f && v.x <= w && v.y >= 0.0f && v.y <= h)) return false;
    // The comparison is exact, so a point at 0.01 is not on the edge.
    return v.x == 0.0f || v.y == 0.0f || v.x == w || v.y == h;
}

bool MaskImage::isGamePointOnEdgeFilledArea(Vec2 v) const {
    // An empty texture would also leave the clamping of the samples without a valid range.
    if (textureWidth_ == 0 || textureHeight_ == 0 || pixelsStatus_.width() == 0) return false;
    const float w = static_cast<float>(textureWidth_), h = static_cast<float>(textureHeight_);
    if (!(v.x > 0.0f && v.x < w && v.y > 0.0f && v.y < h)) return false;
    const int cs = gridCellSize_;
    // The point is snapped to its cell's lower-left corner and one texel is sampled in each
    // direction diagonally from there. With cells of 10, (47, 32) snaps to (40, 30) and reads (39,
    // 31), (41, 31), (39, 29) and (41, 29).
    const int cx = cs * (truncToInt(v.x) / cs), cy = cs * (truncToInt(v.y) / cs);
    // Texels beyond the texture (a corner on the field's border) read as the nearest edge texel.
    int transparent = 0;
    for (IntPoint d : {IntPoint{-1, 1}, IntPoint{1, 1}, IntPoint{-1, -1}, IntPoint{1, -1}})
        if (texelClamped(cx + d.x, cy + d.y) == TRANSPARENT_COLOUR) ++transparent;
    // None transparent means open free area, all four means deep inside the captured area; a mix
    // means the border runs through this corner.
    return transparent >= 1 && transparent <= 3;
}

bool MaskImage::isGamePointInsideUnfilledArea(float x, float y) const {
    if (pixelsStatus_.width() == 0) return false;
    int ix, iy;
    // The far border is included and falls in the grid's extra column or row, so it reads as
    // unfilled. isGamePointInsideFilledArea leaves that border out.
    if (!truncInside(x, 0, textureWidth_, ix) || !truncInside(y, 0, textureHeight_, iy)) return false;
    return !pixelsStatus_(ix / gridCellSize_, iy / gridCellSize_);
}

bool MaskImage::isGamePointInsideFilledArea(Vec2 v) const {
    if (pixelsStatus_.width() == 0) return false;
    int ix, iy;
    if (!truncInside(v.x, 0, textureWidth_ - 1, ix) || !truncInside(v.y, 0, textureHeight_ - 1, iy)) return false;
    return pixelsStatus_(ix / gridCellSize_, iy / gridCellSize_);
}

// Walks from the point in the four axis directions, one cell at a time, until it meets the field's
// border or the edge of the captured area, and takes the shortest walk. A point already on an edge
// takes no steps.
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
    // Equal step counts are settled in the order left, right, down, up.
    const March& best = left.steps == m ? left : right.steps == m ? right : down.steps == m ? down : up;
    // A walk that is not aligned with the border can end beyond it: from x = 93 on a field 100
    // wide, one step of 10 stops at 103, so the result is brought back onto the field.
    return GeometryUtility::clampPointToTexture(best.stop, textureWidth_, textureHeight_);
}

// Draws cells until one is free and at least mindistance from startPos, and returns its lower-left
// corner. (0, 0) is returned when no draw succeeds.
Vec2 MaskImage::getRandomPositionOnUnfilledArea(Vec2 startPos, float mindistance, float padding) const {
    const int cs = gridCellSize_;
    // Padding is turned into whole cells, rounding down: 25 with cells of 10 gives 2, so on a grid
    // 10 wide the draw is range(3, 8).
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

// Same search without distance or padding; starting at 1 keeps the result off the left and bottom
// borders. It too returns (0, 0) when every draw fails.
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
