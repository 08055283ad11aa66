// Draws the border lines of the free polygon into a texture a little larger than the field, so
// that strips along the field's outer border fit. Lines are never erased during a level: every
// cut line stays drawn after the area beyond it is captured.
#pragma once

#include <map>
#include <span>

#include "engine/Math.h"
#include "engine/PixelBuffer.h"

namespace plonk {

class EdgeController {
public:
    /// Half the strip width, in texels; the texture extends this far beyond the field on each side.
    int thickness = 10;
    /// Colour of the border lines (a scene setting).
    engine::Color32 color{255, 255, 255, 255};

    /// Sizes the texture to the field texture plus `thickness` on each side and clears it.
    /// `gameAreaThreshold` is the cell size; it is kept but drawing does not use it.
    void setup(const engine::PixelBuffer& gameAreaTex, int gameAreaThreshold) {
        setup(gameAreaTex.width(), gameAreaTex.height(), gameAreaThreshold);
    }
    /// The same for a field of the given size in texels.
    void setup(int fieldWidth, int fieldHeight, int gameAreaThreshold);
    /// Makes the whole texture transparent; uploads.
    void Clear();
    /// Draws every edge of the closed list (the position argument of the game's call is unused).
    /// Strips already drawn in the same colour and thickness are skipped: redrawing them would
    /// change no texel, and skipping keeps the uploaded rectangle to the new lines.
    void setEdgeLines(std::span<const engine::Vec2> edges);

    int threshold() const { return threshold_; }
    int width() const { return width_; }
    int height() const { return height_; }
    /// Where the texture's rectangle is anchored: centred on the field, texel (thickness, thickness)
    /// on the field's origin.
    engine::Vec2 anchoredPosition() const { return anchoredPosition_; }
    /// The texels; the renderer uploads dirtyRect() and clears it (every write here is an upload).
    engine::PixelBuffer& texture() { return texture_; }
    const engine::PixelBuffer& texture() const { return texture_; }

private:
    // Union of drawn intervals [start, end) along one strip line, merged.
    using IntervalSet = std::map<int, int>;
    static bool covers(const IntervalSet& set, int start, int end);
    static void add(IntervalSet& set, int start, int end);
    void drawStrip(engine::Vec2 start, engine::Vec2 end);

    engine::PixelBuffer texture_;
    int threshold_ = 0;
    int width_ = 0;
    int height_ = 0;
    engine::Vec2 anchoredPosition_;
    /// Strips drawn since the last Clear, keyed by their fixed coordinate (lower edge of a
    /// horizontal strip, left edge of a vertical one), valid for drawnColour_/drawnThickness_.
    std::map<int, IntervalSet> drawnHorizontal_;
    std::map<int, IntervalSet> drawnVertical_;
    engine::Color32 drawnColour_;
    int drawnThickness_ = -1;
};

} // namespace plonk
