// The four-way direction codes of the walking enemies (ghost, spider): 0 up, 1 right, 2 down,
// 3 left; any other code walks right.
#pragma once

#include "engine/Math.h"

namespace plonk {

/// The velocity of a direction code at speed s (game-area units per second).
inline engine::Vec2 fourWayVelocity(int direction, float s) {
    switch (direction) {
    case 0: return {0.0f, s};
    case 2: return {0.0f, -s};
    case 3: return {-s, 0.0f};
    default: return {s, 0.0f};
    }
}

} // namespace plonk
