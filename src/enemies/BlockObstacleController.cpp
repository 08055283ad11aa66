/*
 * Tests the tip of the player's line against the block's square and adds a sound to the usual
 * obstacle death.
 */
#include "enemies/BlockObstacleController.h"

#include <cmath>

namespace plonk {

bool BlockObstacleController::checkCollisionWithPlayerTip(engine::Vec2 lineTip) const {
    float r = getColliderRadius();
    return std::fabs(lineTip.x - rectPosition_.x) < r && std::fabs(lineTip.y - rectPosition_.y) < r;
}

// Only the last edge counts, as the line's tip; an empty line hits nothing.
bool BlockObstacleController::checkCollisionPlayer(const std::vector<engine::Vec2>& mGridEdges) {
    return !mGridEdges.empty() && checkCollisionWithPlayerTip(mGridEdges.back());
}

void BlockObstacleController::handleDeath() {
    playSound(DESTROY_SFX_ID);
    ObstacleController::handleDeath();
}

} // namespace plonk
