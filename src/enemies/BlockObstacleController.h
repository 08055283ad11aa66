// Rock blocks: they stop the player's line (or turn it back, when they reject it) and serve as
// walls for enemies. Tagged "BlockObstacle" so the play field collects them at level start.
#pragma once

#include "enemies/EnemyControllerBase.h"

namespace plonk {

class BlockObstacleController : public ObstacleController {
public:
    static constexpr const char* DESTROY_SFX_ID = "RockDestroyed";

    /// The line turns back instead of stopping when it runs into the block.
    bool shouldRejectPlayerLine = false;

    /// The tip lies in the block's square (half-side = effective radius, borders excluded).
    bool checkCollisionWithPlayerTip(engine::Vec2 lineTip) const;
    bool checkCollisionPlayer(const std::vector<engine::Vec2>& mGridEdges) override;
    void handleDeath() override;
};

} // namespace plonk
