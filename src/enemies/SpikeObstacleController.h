// Spikes: standing hazards that hurt the line's tip inside their square. Unlike blocks they are
// no wall for enemies and never stop the line.
#pragma once

#include "enemies/EnemyControllerBase.h"

namespace plonk {

class SpikeObstacleController : public ObstacleController {
public:
    static constexpr const char* DESTROY_SFX_ID = "RockDestroyed";

    /// Kept with the template's data; spikes never turn the line back.
    bool shouldRejectPlayerLine = false;

    /// The tip lies in the spike's square (half-side = effective radius, borders excluded).
    bool checkCollisionWithPlayerTip(engine::Vec2 lineTip) const;
    bool checkCollisionPlayer(const std::vector<engine::Vec2>& mGridEdges) override;
    void handleDeath() override;
};

} // namespace plonk
