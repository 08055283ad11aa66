// What the block and the spike share: a square of half-side the effective radius that only the
// line's tip touches (its borders excluded), and the rock sound when it is destroyed.
#pragma once

#include "playfield/EnemyControllerBase.h"

namespace plonk {

class SquareObstacleController : public ObstacleController {
public:
    static constexpr const char* DESTROY_SFX_ID = "RockDestroyed";

    /// Blocks: the line turns back instead of stopping when it runs into the block. Spikes keep it
    /// with their template's data and never turn the line back.
    bool shouldRejectPlayerLine = false;

    /// The tip lies in the square (half-side = effective radius, borders excluded).
    bool checkCollisionWithPlayerTip(engine::Vec2 lineTip) const;
    bool checkCollisionPlayer(const std::vector<engine::Vec2>& mGridEdges) override;
    void handleDeath() override;
};

} // namespace plonk
