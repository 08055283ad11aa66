// The text colours the modal screens and their caught-enemies row share (used only inside screens/).
#pragma once

#include "engine/Math.h"

namespace plonk::modal_colours {

/// Body text and figures.
inline constexpr engine::Color32 INK{255, 250, 240, 255};
/// Captions and secondary text.
inline constexpr engine::Color32 MUTED{196, 188, 228, 255};
/// Titles and bonuses.
inline constexpr engine::Color32 GOLD{255, 201, 60, 255};

} // namespace plonk::modal_colours
