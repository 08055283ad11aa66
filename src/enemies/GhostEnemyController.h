// The ghost: walks on the four axes over captured and free ground alike, wobbling across its
// travel. Only the field's outer rectangle turns it back.
#pragma once

#include "enemies/AxisWalkerController.h"

namespace plonk {

class GhostEnemyController : public AxisWalkerController {
public:
    /// Until its record says otherwise: 10 units per second, and no turns of its own.
    GhostEnemyController() : AxisWalkerController(10.0f, 9999.0f) {}

    /// Size of the wobble added each frame, game-area units (per template).
    float oscillationRange = 20.0f;
    /// Wobble rate, radians per second (per template).
    float oscillationSpeed = 5.0f;
    /// Seconds alive, the wobble's phase.
    float counter = 0.0f;

    void init() override;
    void move() override;
};

} // namespace plonk
