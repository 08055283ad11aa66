/*
 * Allocates and fills the colour arrays once, so that painting can copy from them instead of
 * building colours each time. The full-area array has a fixed size; only the two cell blocks
 * depend on the cell size.
 */
#include "data/FieldColourBuffers.h"

#include <algorithm>

namespace plonk {

// A negative side becomes 0 and gives an empty block; side 10 gives 100 colours. `side` is
// declared before `colours`, so it is already set when the count is computed.
ColourBlock::ColourBlock(int side_, engine::Color32 c)
    : side(std::max(0, side_)), colours(static_cast<size_t>(side) * side, c) {}

bool ColourBlock::isUniform() const {
    // An empty block counts as uniform, and front() is then never called.
    return std::all_of(colours.begin(), colours.end(), [&](engine::Color32 c) { return c == colours.front(); });
}

FieldColourBuffers::FieldColourBuffers(int cellSize) { rebuild(cellSize); }

void FieldColourBuffers::buildFullGameAreaTransparent() {
    fullGameAreaTransparent_.assign(static_cast<size_t>(GAME_AREA_WIDTH) * GAME_AREA_HEIGHT, TRANSPARENT_COLOUR);
}

void FieldColourBuffers::buildCellAreaTransparent(int cellSize) {
    cellAreaTransparent_ = ColourBlock(cellSize, TRANSPARENT_COLOUR);
}

void FieldColourBuffers::buildCellAreaBlack(int cellSize) { cellAreaBlack_ = ColourBlock(cellSize, BLACK_COLOUR); }

void FieldColourBuffers::rebuild(int cellSize) {
    buildFullGameAreaTransparent();
    buildCellAreaTransparent(cellSize);
    buildCellAreaBlack(cellSize);
}

} // namespace plonk
