/*
 * Plays a timed contact effect when the obstacle is hit, or nothing when no effect template is
 * set.
 */
#include "enemies/PooObstacleController.h"

#include "enemies/EnemyEffects.h"

namespace plonk {

void PooObstacleController::handleEnemyHit() {
    if (!collisionEffectPrefab.empty()) playHitEffect();
}

void PooObstacleController::playHitEffect() { spawnTimedEffect(*this, collisionEffectPrefab, HIT_EFFECT_SECONDS); }

} // namespace plonk
