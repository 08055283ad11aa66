// The skull's eye, fired as a bouncing eyeball. It flies in a straight line and bounces off
// captured ground and the field's border; its enemy id is the eyeball's, so catching it counts
// as catching an eyeball and the skull gets the eye back.
#pragma once

#include "playfield/EnemyControllerBase.h"

namespace plonk {

class SkullEyeController : public EnemyControllerBase {
public:
    /// Game-area units per second.
    float speed = 300.0f;
    /// Degrees, counter-clockwise from +x.
    float angle = 45.0f;
    engine::Vec2 velocity;

    void init() override;
    void move() override;
    void populateFromJSON(const nlohmann::json& json) override;
    /// Sets the flight: speed in units per second along a heading in degrees.
    void setSpeed(float newSpeed, float angleDegrees);
};

} // namespace plonk
