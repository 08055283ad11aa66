// Poo left by the maggot boss: the line's tip must keep out of its circle. Touching it plays a
// splat where the template has one.
#pragma once

#include <string>

#include "playfield/EnemyControllerBase.h"

namespace plonk {

class PooObstacleController : public ObstacleController {
public:
    /// Effect template played on contact (per template; empty: none).
    std::string collisionEffectPrefab;
    /// Seconds the contact effect stays.
    static constexpr float HIT_EFFECT_SECONDS = 3.0f;

    void handleEnemyHit() override;
    void playHitEffect();
};

} // namespace plonk
