// The moth, the maggot's second form: it flutters on a jittering heading inside its padded area and
// releases flies up to a cap. Hatched by the dying maggot, it restores the level's hit points when
// its birth ends.
#pragma once

#include <string>

#include "playfield/EnemyControllerBase.h"

namespace plonk {

class MothEnemyController : public BossEnemyController {
public:
    std::string flyEnemyPrefab = "FlyEnemy";
    /// Game-area units per second.
    float speed = 10.0f;
    float speedX = 0.0f;
    float speedY = 0.0f;
    /// Heading, radians.
    float angle = 0.0f;
    /// Largest change of heading per frame, degrees.
    float tickAngleRange = 10.0f;
    int fliesAmountCap = 6;
    int fliesAmount = 0;
    /// Seconds between flies.
    float fliesSpawnInterval = 4.0f;
    float fliesSpawnTimer = 0.0f;
    /// Units per second, and the full width of its random spread.
    float fliesSpeed = 250.0f;
    float fliesSpeedVariationRange = 100.0f;
    float fliesScale = 1.0f;
    /// The flies' enemy id, as caught flies report it.
    std::string flyEnemyId = "FlyEnemy";

    void init() override;
    void move() override;
    void populateFromJSON(const nlohmann::json& json) override;
    void handleDeath() override;
    void onHit(float damage, float hpLeft) override;
    void onDefeated() override;
    void onEnemyKilled(const std::string& killedEnemyId) override;
    /// Hatching: still until "Birth" ends, then the second phase starts with full hit points.
    void playBirthAnimation();
    void randomiseSpeed();
    void spawnFly();
};

} // namespace plonk
