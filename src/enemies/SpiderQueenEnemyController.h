// The spider queen boss: she lays an egg, runs to a new spot, rests, and lays again, keeping at
// most spidersAmountCap eggs and hatched spiders in play. She is drawn in front of whatever
// stands up to 200 units below her, so her own eggs never cover her.
#pragma once

#include "enemies/BossCues.h"

namespace plonk {

class SpiderQueenEnemyController : public CuedBossController {
public:
    /// Depth offset of the queen, always.
    static constexpr float DEPTH_OFFSET = -200.0f;
    /// A run ends closer than this to its target, game-area units.
    static constexpr float ARRIVAL_DISTANCE = 10.0f;
    /// Nearest a new spot may be to the old one, game-area units.
    static constexpr float MIN_RUN_DISTANCE = 100.0f;

    /// Template of the laid eggs.
    std::string eggPrefab = "SpiderEggObstacle";
    /// Caught enemies whose id contains this are her spiders.
    std::string spiderEnemyIdPrefix = "SpiderEnemy";
    std::string spiderEggId = "SpiderEggObstacle";
    int spidersAmountCap = 10;
    /// Eggs and hatched spiders in play.
    int activeSpidersAmount = 0;
    /// Seconds of rest between runs.
    float moveInterval = 3.0f;
    float internalTimer = 0.0f;
    bool isMoving = false;
    bool shouldCount = false;
    /// Running speed, units per second.
    float speed = 400.0f;
    engine::Vec2 initialJumpPosition;
    engine::Vec2 jumpTargetPosition;
    bool isPlayingDamageAnim = false;

    void init() override;
    void move() override;
    void populateFromJSON(const nlohmann::json& json) override;
    void handleDeath() override;

    void layEggAndMove();
    void onSpiderKilled(const std::string& killedEnemyId);
    void onHit(float damage, float hpLeft) override;

private:
    void startRunning();
};

/// A spider egg: it hatches into a spider after waitInterval seconds unless it is caught first.
class SpiderEggController : public EnemyControllerBase {
public:
    /// Template of the hatched spider.
    std::string spiderEnemyPrefab = "SpiderEnemy";
    /// Seconds before hatching.
    float waitInterval = 5.0f;
    float internalTimer = 0.0f;

    void init() override;
    void move() override;
    void populateFromJSON(const nlohmann::json& json) override;
};

} // namespace plonk
