/*
 * Mirrors the mask and the border into textures and run lists, then stacks them on the canvas.
 * draw calls upload, upload calls refresh, and refresh decides which rectangles are stale and
 * hands them to composeBase, takeCells, composeCells and takeLines. The run lists serve renderers
 * that fill or blend runs directly; the cell and line textures are the fallback for the rest.
 * Texel buffers keep row 0 at the bottom while both run lists keep row 0 at the top, hence the
 * repeated "height - 1 - row". Fading by the reveal is applied at draw time, except for the
 * residue, which is baked into the base.
 */
#include "playfield/FieldView.h"

#include <algorithm>
#include <vector>

#include "engine/Renderer.h"
#include "playfield/EdgeController.h"
#include "playfield/MaskImage.h"

namespace plonk {

namespace {

// takeLines and composeCells reinterpret rows of Color32 as 32-bit words, which needs one colour
// to be exactly one word.
static_assert(sizeof(engine::Color32) == sizeof(uint32_t));

// Straight-alpha "over": the source drawn over an opaque destination.
inline engine::Color32 over(engine::Color32 src, engine::Color32 dst) {
    // The two early returns keep opaque and empty sources exact. Adding 127 before dividing by 255
    // rounds to nearest: 200 at alpha 128 over 100 gives (25600 + 12700 + 127) / 255 = 150.
    if (src.a == 255) return src;
    if (src.a == 0) return dst;
    unsigned a = src.a, ia = 255u - a;
    return {static_cast<uint8_t>((src.r * a + dst.r * ia + 127) / 255), static_cast<uint8_t>((src.g * a + dst.g * ia + 127) / 255),
            static_cast<uint8_t>((src.b * a + dst.b * ia + 127) / 255), 255};
}

/// The colour with its alpha scaled by keep / 255.
inline engine::Color32 faded(engine::Color32 c, unsigned keep) {
    c.a = static_cast<uint8_t>((c.a * keep + 127) / 255);
    return c;
}

engine::Color tint(engine::Color32 c) {
    return {static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f, static_cast<float>(c.b) / 255.0f,
            static_cast<float>(c.a) / 255.0f};
}

} // namespace

// The 1 x 1 textures are placeholders: margin_ starts at -1, so the first refresh sizes
// everything. Cells are pixelated because one texel is stretched over a whole cell and must keep
// hard edges.
FieldView::FieldView(MaskImage& mask, EdgeController& edge, FieldLayout layout, const engine::PixelBuffer* picture)
    : mask_(mask), edge_(edge), layout_(layout), picture_(picture), base_(1, 1), cells_(1, 1), lines_(edge.texture()) {
    base_.setOpaque(true);
    cells_.setPixelated(true);
}

// At half reveal keep() is 255 - 128 = 127, so an opaque free colour is shown with alpha 127.
engine::Color32 FieldView::shownFree() const {
    return keep() == 255u ? freeColour_ : faded(freeColour_, keep());
}

void FieldView::composeBase(const engine::IntRect& r) {
    engine::PixelBuffer& out = base_.pixels();
    const int w = mask_.textureWidth(), h = mask_.textureHeight(), m = margin_;
    // A picture of another size is ignored rather than read out of bounds, leaving the backdrop. r
    // is in base texels, margin included, so field coordinates are m less.
    const bool hasPicture = picture_ && picture_->width() == w && picture_->height() == h;
    const engine::PixelBuffer* residue = mask_.residue();
    const unsigned k = keep();
    for (int y = r.y; y < r.y + r.h; ++y) {
        engine::Color32* o = out.row(y);
        const int fy = y - m;
        const bool inRows = fy >= 0 && fy < h;
        const engine::Color32* pic = inRows && hasPicture ? picture_->row(fy) : nullptr;
        const engine::Color32* res = inRows && residue ? residue->row(fy) : nullptr;
        for (int x = r.x; x < r.x + r.w; ++x) {
            const int fx = x - m;
            engine::Color32 c = backdrop;
            if (inRows && fx >= 0 && fx < w) {
                if (pic) c = over(pic[fx], backdrop);
                if (res) c = over(k == 255u ? res[fx] : faded(res[fx], k), c);
            }
            o[x] = c;
        }
    }
    out.markDirty(r);
}

void FieldView::takeCells(int firstRow, int rows) {
    const CellStatusGrid& status = mask_.pixelsStatus();
    const int gh = freeRuns_.rows();
    for (int j = firstRow; j < firstRow + rows; ++j) freeRuns_.setRow(gh - 1 - j, status.row(j));
    // The old bounds tell whether a stale span exists, so the start is updated before the end.
    // Spans merge into one: rows 10 to 12 joined by 40 to 45 become 10 to 45, and the rows between
    // are composed again at no harm.
    cellsStaleFrom_ = cellsStaleTo_ > cellsStaleFrom_ ? std::min(cellsStaleFrom_, firstRow) : firstRow;
    cellsStaleTo_ = std::max(cellsStaleTo_, firstRow + rows);
}

void FieldView::takeLines(int firstRow, int rows) {
    const engine::PixelBuffer& texels = edge_.texture();
    const int w = texels.width(), h = texels.height();
    lineFlags_.resize(static_cast<size_t>(w));
    for (int y = firstRow; y < firstRow + rows; ++y) {
        // Bytes may alias any type, so __restrict is what promises the compiler that writing flags
        // does not change texels. The shift by 24 relies on alpha being the top byte of the word.
        const auto* __restrict t = reinterpret_cast<const uint32_t*>(texels.row(y));
        uint8_t* __restrict f = lineFlags_.data();
        // A flag of 0 marks a texel to blend: alpha not 0.
        for (int x = 0; x < w; ++x) f[x] = (t[x] >> 24) == 0 ? 1 : 0;
        lineRuns_.setRow(h - 1 - y, lineFlags_.data());
    }
}

void FieldView::composeCells(int firstRow, int rows) {
    engine::PixelBuffer& out = cells_.pixels();
    const int gw = out.width(), gh = freeRuns_.rows();
    for (int j = firstRow; j < firstRow + rows; ++j) {
        auto* o = reinterpret_cast<uint32_t*>(out.row(j));
        std::fill_n(o, gw, 0u);
        // White lets the draw tint set the colour alone, so a new free colour needs no new texels.
        for (const engine::CellRuns::Run& run : freeRuns_.row(gh - 1 - j)) std::fill_n(o + run.start, run.length, 0xffffffffu);
    }
    out.markDirty({0, firstRow, gw, rows});
}

void FieldView::setRevealed(float share) {
    share = share < 0.0f ? 0.0f : (share > 1.0f ? 1.0f : share);
    if (share == revealed_) return;
    revealed_ = share;
    // Clearing the flag makes the next refresh compose the whole base again, if there is a
    // residue; the free colour and the lines read the new share as they are drawn.
    residueFaded_ = false; // a residue fades with the free area
}

void FieldView::refresh() {
    const int t = edge_.thickness;
    const int cw = mask_.textureWidth() + 2 * t, ch = mask_.textureHeight() + 2 * t;
    const int gw = mask_.gridWidth(), gh = mask_.gridHeight();
    engine::IntRect base, cells;
    // A change of any size starts all layers afresh. setPicture also comes through here, by
    // setting margin_ to -1, which no longer matches the thickness.
    if (margin_ != t || base_.width() != cw || base_.height() != ch || cellSize_ != mask_.gridCellSize() ||
        cells_.width() != gw || cells_.height() != gh) {
        margin_ = t;
        cellSize_ = mask_.gridCellSize();
        base_.pixels() = engine::PixelBuffer(cw, ch, backdrop);
        cells_.pixels() = engine::PixelBuffer(gw, gh);
        freeRuns_.reset(gw, gh);
        cellsStaleFrom_ = cellsStaleTo_ = 0;
        base = {0, 0, cw, ch};
        cells = {0, 0, gw, gh};
        freeColour_ = mask_.freeColour();
    }
    if (!residueFaded_) {
        residueFaded_ = true;
        if (mask_.residue()) base = {0, 0, cw, ch};
    }
    if (!mask_.pendingUpload().empty()) {
        const engine::IntRect res = mask_.pendingResidue();
        // Residue rectangles are in mask texels; adding the margin turns them into base texels.
        // Cell rectangles have no margin and stay as they are.
        if (!res.empty()) base = base.united({res.x + t, res.y + t, res.w, res.h});
        cells = cells.united(mask_.pendingCells());
        freeColour_ = mask_.freeColour();
        mask_.markUploaded();
    }
    base = base.intersected({0, 0, cw, ch});
    cells = cells.intersected({0, 0, gw, gh});
    if (!base.empty()) composeBase(base);
    if (!cells.empty()) takeCells(cells.y, cells.h);
    // While the renderer fills cells itself the span just grows, so a later switch to textures
    // still finds every row it has to catch up on.
    if (cellTexels_ && cellsStaleTo_ > cellsStaleFrom_) {
        composeCells(cellsStaleFrom_, cellsStaleTo_ - cellsStaleFrom_);
        cellsStaleFrom_ = cellsStaleTo_ = 0;
    }
    engine::PixelBuffer& edgeTexels = edge_.texture();
    if (lineRuns_.columns() != edgeTexels.width() || lineRuns_.rows() != edgeTexels.height()) {
        lineRuns_.reset(edgeTexels.width(), edgeTexels.height());
        takeLines(0, edgeTexels.height());
    }
    if (!edgeTexels.dirtyRect().empty()) {
        const engine::IntRect d = edgeTexels.dirtyRect().intersected({0, 0, edgeTexels.width(), edgeTexels.height()});
        if (!d.empty()) takeLines(d.y, d.h);
        // The dirty rectangle is passed to the texture before it is cleared, or the upload would
        // lose it. Runs are rebuilt by whole rows, whatever the width of the change.
        lines_.requestUpload(edgeTexels.dirtyRect());
        edgeTexels.clearDirty();
    }
}

void FieldView::upload(engine::Renderer& r) {
    // The software renderer fills the free cells itself; the others draw their texels tinted.
    cellTexels_ = r.sdlRenderer() && !r.fillsCells();
    refresh();
    if (!r.sdlRenderer()) return;
    base_.prepare(r.sdlRenderer());
    if (cellTexels_) {
        cells_.prepare(r.sdlRenderer());
        lines_.prepare(r.sdlRenderer());
    }
}

const engine::PixelBuffer& FieldView::composite() const {
    const engine::PixelBuffer& base = base_.source();
    const engine::PixelBuffer& lines = edge_.texture();
    // Works from the state of the last refresh and does not refresh by itself.
    composite_ = base;
    const int m = margin_, cs = cellSize_;
    const bool hasLines = lines.width() == base.width() && lines.height() == base.height();
    const engine::Color32 free = shownFree();
    const unsigned k = keep();
    const int gw = freeRuns_.columns(), gh = freeRuns_.rows();
    std::vector<uint8_t> freeCells(static_cast<size_t>(gw));
    for (int y = 0; y < composite_.height(); ++y) {
        engine::Color32* o = composite_.row(y);
        const int fy = y - m;
        // The test for negative fy must come before the division: C++ rounds towards zero, so -1 /
        // 5 is 0 and the margin would count as the first row of cells. fx is guarded likewise. cs
        // is 0 until the first refresh.
        const bool inCells = cs > 0 && fy >= 0 && fy / cs < gh;
        if (inCells) {
            std::fill(freeCells.begin(), freeCells.end(), uint8_t{0});
            for (const engine::CellRuns::Run& run : freeRuns_.row(gh - 1 - fy / cs))
                std::fill_n(freeCells.begin() + run.start, run.length, uint8_t{1});
        }
        for (int x = 0; x < composite_.width(); ++x) {
            const int fx = x - m;
            if (inCells && fx >= 0 && fx / cs < gw && freeCells[static_cast<size_t>(fx / cs)]) o[x] = over(free, o[x]);
            if (hasLines) o[x] = over(k == 255u ? lines.getPixel(x, y) : faded(lines.getPixel(x, y), k), o[x]);
        }
    }
    composite_.clearDirty();
    return composite_;
}

void FieldView::draw(engine::Renderer& r, const engine::WorldTransform& w) {
    upload(r);
    // The node's position shifts the whole field (the screen shake moves it).
    const float s = layout_.scale;
    const float t = static_cast<float>(margin_) * s;
    const engine::Vec2 size{static_cast<float>(base_.width()) * s, static_cast<float>(base_.height()) * s};
    // Canvas y grows downwards, so the top is the lower-left y less the field's height: 1650 -
    // 1350 = 300 at scale 1 with the node at the origin.
    const engine::Vec2 fieldTop{layout_.lowerLeft.x + w.position.x,
                                layout_.lowerLeft.y - static_cast<float>(mask_.textureHeight()) * s + w.position.y};
    r.drawTexture(base_, {{fieldTop.x - t, fieldTop.y - t}, size, {0, 0}, 0, false, false});
    // The cells cover the field from its lower-left corner up to the last whole cell.
    const float cellSide = static_cast<float>(cellSize_) * s;
    const engine::Vec2 cellsSize{static_cast<float>(cells_.width()) * cellSide, static_cast<float>(cells_.height()) * cellSide};
    // Anchored at the bottom, since whole cells may fall short of the field's height: 192 rows of
    // 7 units cover 1344 of 1350, so the cells start 6 units below fieldTop.
    const engine::Vec2 cellsTop{fieldTop.x, layout_.lowerLeft.y + w.position.y - cellsSize.y};
    const engine::Color32 free = shownFree();
    // fillCells comes last in the condition because it does the drawing; false means the renderer
    // did not, and the tinted texture is drawn instead. A fully revealed field has alpha 0 and
    // skips both.
    if (free.a != 0 && cells_.width() > 0 && cells_.height() > 0 && !r.fillCells(freeRuns_, cellsTop, cellsSize, tint(free)))
        r.drawTexture(cells_, {cellsTop, cellsSize, {0, 0}, 0, false, false}, tint(free));
    // Uses the same rounded keep() as the free colour, so lines and cells fade in step.
    const float linesAlpha = static_cast<float>(keep()) / 255.0f;
    if (!r.blendRuns(edge_.texture(), lineRuns_, {fieldTop.x - t, fieldTop.y - t}, size, linesAlpha))
        r.drawTexture(lines_, {{fieldTop.x - t, fieldTop.y - t}, size, {0, 0}, 0, false, false}, {1.0f, 1.0f, 1.0f, linesAlpha});
}

} // namespace plonk
