// Raster operations on field textures: filling a polygon cell by cell and drawing border strips.
#pragma once

#include <span>
#include <utility>

#include "engine/Math.h"
#include "engine/PixelBuffer.h"
#include "data/FieldColourBuffers.h"

namespace plonk {

/// Receives the texels a one-colour fill writes, one sample row at a time: texel rows [y0, y1) and,
/// in each, the columns of `runs` ([x0, x1), ascending, clipped to the texture). Consecutive rows
/// often have the same runs; `sameRuns` says so.
class FillSpanSink {
public:
    virtual ~FillSpanSink() = default;
    virtual void row(int y0, int y1, std::span<const std::pair<int, int>> runs, bool sameRuns) = 0;
};

class BitmapDrawingExtensions {
public:
    /// The texels FloodFillAreaPolygonThreshold writes with a block of one colour and the given side,
    /// handed to `sink` instead of written. Returns the rectangle they cover.
    static engine::IntRect forEachFilledSpan(int texW, int texH, std::span<const engine::Vec2> polygon, int thres,
                                             int side, FillSpanSink& sink);
    /// Samples the grid x = minX, minX + thres, ... (and the same for y) over the polygon's bounds
    /// truncated to integers, and writes `colors` with its lower-left texel at every sample that
    /// IsPointInPolygon2 puts inside the polygon. Rows are filled span by span from the crossings of
    /// the polygon's edges with the row's sample height, so the result is that of testing every
    /// sample without the cost. Writes are clipped to the texture. Returns the rectangle written.
    static engine::IntRect FloodFillAreaPolygonThreshold(engine::PixelBuffer& tex, std::span<const engine::Vec2> polygon,
                                                         const ColourBlock& colors, int thres);
    /// The same, stepping by the block's own side (the cell size the block was built for).
    static engine::IntRect FloodFillAreaPolygonThresholdNoCarryOver(engine::PixelBuffer& tex,
                                                                    std::span<const engine::Vec2> polygon,
                                                                    const ColourBlock& colors) {
        return FloodFillAreaPolygonThreshold(tex, polygon, colors, colors.side);
    }

    /// The strip DrawThickLine fills, before clipping. Horizontal strips start `thickness` to the left
    /// and are not lengthened; other strips are treated as vertical and lengthened at both ends.
    static engine::IntRect thickLineRect(engine::Vec2 start, engine::Vec2 end, int thickness);
    static engine::IntRect DrawThickLine(engine::PixelBuffer& tex, engine::Vec2 start, engine::Vec2 end, int thickness,
                                         engine::Color32 color);
};

} // namespace plonk
