// The fly: buzzes about on a heading that jitters a little every frame and turns right round when
// it meets captured ground or the field's edge. Moth bosses release them during play.
#pragma once

#include "playfield/EnemyControllerBase.h"

namespace plonk {

class FlyEnemyController : public EnemyControllerBase {
public:
    /// Units per second.
    float speed = 10.0f;
    float speedX = 0.0f;
    float speedY = 0.0f;
    /// Heading, radians.
    float angle = 0.0f;
    /// Largest turn per frame, degrees either way.
    float tickAngleRange = 10.0f;

    void init() override;
    void move() override;
    void populateFromJSON(const nlohmann::json& json) override;

    /// Turns the heading by a random amount and sets the velocity from it.
    void randomiseSpeed();
    void setSpeed(float sp);
};

} // namespace plonk
