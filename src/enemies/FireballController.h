// The fireball: a straight projectile of the fire pit. It dies (and stays in the roster, dead) as
// soon as its centre leaves the free area or enters a living block.
#pragma once

#include <string>

#include "playfield/EnemyControllerBase.h"

namespace plonk {

class FireballController : public EnemyControllerBase {
public:
    /// Velocity, game-area units per second (set by the pit that fires it).
    engine::Vec2 speed;
    /// Effect template of the template's own choosing; the behaviour does not use it.
    std::string despawnEffect;

    void setSpeed(engine::Vec2 s) { speed = s; }
    void move() override;
};

} // namespace plonk
