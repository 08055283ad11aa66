// Raster operations on field textures: filling a polygon cell by cell and drawing border strips.
#pragma once

#include <span>

#include "engine/Math.h"
#include "engine/PixelBuffer.h"
#include "data/FieldColourBuffers.h"

namespace plonk {

class BitmapDrawingExtensions {
public:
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
