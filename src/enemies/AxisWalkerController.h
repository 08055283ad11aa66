// The walk on the four axes that the slimes, the ghost and the spider share: a heading along one
// axis at `speed`, a new heading drawn every `changeDirectionInterval` seconds, and a start heading
// from the enemy data ("initialDirection") or drawn at random. How a step meets walls, captured
// ground and blocks is each kind's own.
#pragma once

#include "playfield/EnemyControllerBase.h"

namespace plonk {

class AxisWalkerController : public EnemyControllerBase {
public:
    /// Game-area units per second.
    float speed;
    /// Seconds between random turns.
    float changeDirectionInterval;
    /// The velocity, game-area units per second.
    float speedX = 0.0f;
    float speedY = 0.0f;
    /// Seconds since the last turn.
    float moveTimeCounter = 0.0f;
    /// The enemy data gave the start heading.
    bool hadInitialDirection = false;

    /// Velocity from a four-way direction code (motion::fourWayVelocity) at the current speed.
    void setDirection(int direction);
    /// A new heading drawn at random; here one of the four axes.
    virtual void randomiseSpeed();
    void populateFromJSON(const nlohmann::json& json) override;

protected:
    AxisWalkerController(float defaultSpeed, float defaultChangeDirectionInterval)
        : speed(defaultSpeed), changeDirectionInterval(defaultChangeDirectionInterval) {}

    /// Draws a heading unless the enemy data gave one. Each kind calls it from its init, at the
    /// point of its own random draws where the heading belongs.
    void takeStartHeading();
    /// Counts `dt` seconds toward the next turn and turns once the interval is passed.
    void advanceTurnTimer(float dt);
};

} // namespace plonk
