// What an enemy fires that flies for a moment and then lies still for a while (the spider's
// webs): the class on the web's template implements it, the shooter only needs this much.
#pragma once

#include "engine/Math.h"

namespace plonk {

class Launchable {
public:
    virtual ~Launchable() = default;
    /// Velocity while it flies, game-area units per second.
    virtual void setSpeed(engine::Vec2 s) = 0;
    /// Seconds from spawning until it goes.
    virtual void setStayDuration(float s) = 0;
};

} // namespace plonk
