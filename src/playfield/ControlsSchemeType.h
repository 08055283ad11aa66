// The two ways of steering the character: free-style drawing while that booster runs, and the
// standard scheme of steps along the grid.
#pragma once

namespace plonk {

enum class ControlsSchemeType { Swipe = 0, Crossy = 1 };

} // namespace plonk
