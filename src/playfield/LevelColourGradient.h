// The level's free-area colour ramp read from its gradient data: an array of keys with the numbers
// "time", "r", "g", "b", "a". Each key gives a colour key (r, g, b) and an alpha key (a) at its time.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/Gradient.h"

namespace plonk {

/// Tolerant like the rest of the level data: a missing or non-numeric member reads as 0, elements
/// that are not objects are skipped, and anything but an array gives a gradient without keys.
engine::Gradient levelColourGradientFromJson(const nlohmann::json& gradientData);

} // namespace plonk
