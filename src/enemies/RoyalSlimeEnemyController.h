// The royal slime: it leaps from one free spot to another, and each landing throws slimes out of
// it (up to a cap of slimes in play), shrinking it; on the ground it grows back to its starting
// size over time.
#pragma once

#include <string>

#include "playfield/EnemyControllerBase.h"

namespace plonk {

class RoyalSlimeEnemyController : public BossEnemyController {
public:
    static constexpr const char* LAND_SFX_ID = "RoyalSlimeLand";
    static constexpr const char* JUMP_SFX_ID = "RoyalSlimeJump";
    /// Speed of a thrown slime, game-area units per second.
    static constexpr float SLIME_THROW_SPEED = 500.0f;

    std::string slimeEnemyPrefab = "SlimeEnemy";
    std::string slimeEnemyId = "SlimeEnemy";
    int slimesAmountCap = 10;
    float slimesInitialScale = 1.0f;
    int spawnPerLanding = 3;
    float scaleLossPerLanding = 0.1f;
    float scaleIncreaseRatePerSecond = 0.05f;
    int activeSlimesAmount = 0;
    /// Seconds on the ground between jumps.
    float jumpInterval = 3.0f;
    float internalTimer = 0.0f;
    bool isJumping = false;
    bool shouldCount = false;
    /// Game-area units per second in the air.
    float speed = 250.0f;
    engine::Vec2 initialJumpPosition;
    engine::Vec2 jumpTargetPosition;
    float currentScale = 1.0f;
    float maxScale = 1.0f;
    float minScale = 0.3f;
    int slimelossCount = 0;

    void init() override;
    void move() override;
    void populateFromJSON(const nlohmann::json& json) override;
    void handleDeath() override;
    void onHit(float damage, float hpLeft) override;
    void onDefeated() override;
    void onEnemyKilled(const std::string& killedEnemyId) override;
    void HandleAnimationEvent(const std::string& name, const std::string& text) override;

    void startJumping();
    void onJumpCompleted();

private:
    void onJumpEvent();
    bool listeningForJump_ = false;
};

} // namespace plonk
