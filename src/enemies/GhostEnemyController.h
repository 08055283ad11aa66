// The ghost: walks on the four axes over captured and free ground alike, wobbling across its
// travel. Only the field's outer rectangle turns it back.
#pragma once

#include "enemies/EnemyControllerBase.h"

namespace plonk {

class GhostEnemyController : public EnemyControllerBase {
public:
    /// Game-area units per second.
    float speed = 10.0f;
    /// Seconds between random turns.
    float changeDirectionInterval = 9999.0f;
    /// Size of the wobble added each frame, game-area units (per template).
    float oscillationRange = 20.0f;
    /// Wobble rate, radians per second (per template).
    float oscillationSpeed = 5.0f;
    float speedX = 0.0f;
    float speedY = 0.0f;
    float moveTimeCounter = 0.0f;
    bool hadInitialDirection = false;
    /// Seconds alive, the wobble's phase.
    float counter = 0.0f;

    void setDirection(int direction);
    void populateFromJSON(const nlohmann::json& json) override;
    void init() override;
    void move() override;
};

} // namespace plonk
