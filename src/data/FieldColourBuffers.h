// The prepared colour arrays that the field paints whole cells and whole textures with. The
// configuration manager owns one instance and rebuilds it whenever the configured cell size
// changes; the mask, the chunk and the field effects read it.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/Math.h"
#include "geometry/FieldSize.h"

namespace plonk {

constexpr engine::Color32 TRANSPARENT_COLOUR{0, 0, 0, 0};
constexpr engine::Color32 BLACK_COLOUR{0, 0, 0, 255};

/// A square block of side x side colours, bottom row first, written with its lower-left texel at a
/// cell corner.
struct ColourBlock {
    int side = 0;
    std::vector<engine::Color32> colours;

    ColourBlock() = default;
    ColourBlock(int side_, engine::Color32 c);
    /// True when every colour equals the first; such blocks are written as plain rectangles.
    bool isUniform() const;
};

class FieldColourBuffers {
public:
    /// Builds all three arrays for the cell size (texels).
    explicit FieldColourBuffers(int cellSize = 10);

    /// The configuration manager spreads these three steps over frames; rebuild() runs them at once.
    void buildFullGameAreaTransparent();
    void buildCellAreaTransparent(int cellSize);
    void buildCellAreaBlack(int cellSize);
    void rebuild(int cellSize);

    /// Cell size of the cell arrays (texels).
    int cellSize() const { return cellAreaTransparent_.side; }
    /// GAME_AREA_WIDTH x GAME_AREA_HEIGHT transparent colours.
    std::span<const engine::Color32> fullGameAreaTransparent() const { return fullGameAreaTransparent_; }
    const ColourBlock& cellAreaTransparent() const { return cellAreaTransparent_; }
    const ColourBlock& cellAreaBlack() const { return cellAreaBlack_; }

private:
    std::vector<engine::Color32> fullGameAreaTransparent_;
    ColourBlock cellAreaTransparent_;
    ColourBlock cellAreaBlack_;
};

} // namespace plonk
