/*
 * Tests the line's last point against an axis-aligned square and plays the destroy sound before
 * the base class handles the death.
 */
#include "playfield/SquareObstacleController.h"

#include <cmath>

namespace plonk {

bool SquareObstacleController::checkCollisionWithPlayerTip(engine::Vec2 lineTip) const {
    float r = getColliderRadius();
    return std::fabs(lineTip.x - rectPosition_.x) < r && std::fabs(lineTip.y - rectPosition_.y) < r;
}

bool SquareObstacleController::checkCollisionPlayer(const std::vector<engine::Vec2>& mGridEdges) {
    // An empty line has no tip, and back() on an empty vector is undefined.
    return !mGridEdges.empty() && checkCollisionWithPlayerTip(mGridEdges.back());
}

void SquareObstacleController::handleDeath() {
    playSound(DESTROY_SFX_ID);
    ObstacleController::handleDeath();
}

} // namespace plonk
