// Small motion helpers shared by the enemy kinds: the four-way direction codes of the walkers,
// the random heading of the drifters (fly, moth, skull), stepping toward a point and the clamped
// interpolation of jump arcs.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Math.h"
#include "engine/Random.h"

namespace plonk::motion {

/// Velocity of a four-way direction code at speed s: 0 up, 1 right, 2 down, 3 left; any other
/// code walks right.
inline engine::Vec2 fourWayVelocity(int direction, float s) {
    switch (direction) {
    case 0: return {0.0f, s};
    case 2: return {0.0f, -s};
    case 3: return {-s, 0.0f};
    default: return {s, 0.0f};
    }
}

/// The drifters' heading: turned by a random amount of at most rangeDegrees either way; the
/// velocity at `speed` along the new heading is written to speedX and speedY.
inline void driftTurn(float& angle, float rangeDegrees, float speed, engine::Random& rng, float& speedX, float& speedY) {
    constexpr float DEG = std::numbers::pi_v<float> / 180.0f;
    angle += rng.range(-rangeDegrees, rangeDegrees) * DEG;
    speedX = speed * std::cos(angle);
    speedY = speed * std::sin(angle);
}

/// A drifter turned right round at a wall: `p` stepped back by two frames of its velocity, the
/// velocity reversed and the heading turned by half a circle.
inline engine::Vec2 driftTurnRound(engine::Vec2 p, float dt, float& speedX, float& speedY, float& angle) {
    p.x -= 2.0f * dt * speedX;
    p.y -= 2.0f * dt * speedY;
    speedX = -speedX;
    speedY = -speedY;
    angle -= std::numbers::pi_v<float>;
    return p;
}

/// `from` moved toward `to` by at most maxStep units (never past it).
inline engine::Vec2 moveTowards(engine::Vec2 from, engine::Vec2 to, float maxStep) {
    engine::Vec2 d = to - from;
    float len = d.length();
    if (len <= maxStep || len == 0.0f) return to;
    return from + d * (maxStep / len);
}

/// Linear interpolation whose fraction is clamped to [0, 1].
inline float lerpClamped(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

/// Scale factor of a slime in flight: 1.5 at the middle of the jump, 1 at both ends. h is half the
/// jump's length, d the distance still to go.
inline float jumpArcScale(float h, float d) {
    if (h <= 0.0f) return 1.0f;
    return lerpClamped(1.5f, 1.0f, std::abs(h - d) / h);
}

} // namespace plonk::motion
