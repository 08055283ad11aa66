// The play field's fixed size and the grid cell sizes that tile it: the one place these numbers
// live. Game-area space runs from (0, 0) at the lower-left corner to (GAME_AREA_WIDTH,
// GAME_AREA_HEIGHT), one unit per texel of the field mask.
#pragma once

#include <array>

namespace plonk {

/// Size of the play field, in texels.
constexpr int GAME_AREA_WIDTH = 900;
constexpr int GAME_AREA_HEIGHT = 1350;
/// Cell sizes (texels) whose grid tiles the 900 x 1350 field exactly: the divisors of 450 up to 90.
constexpr std::array<int, 15> ALLOWED_GRID_CELL_SIZE_VALUES = {1, 2, 3, 5, 6, 9, 10, 15, 18, 25, 30, 45, 50, 75, 90};

} // namespace plonk
