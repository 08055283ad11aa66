// The pink slime: a slime that flies into a rage when a green slime is caught. While berserk it
// runs faster, drops trails more often and, when its enemy data allows, may run diagonally; a
// rage ends after a few seconds without another green slime caught.
#pragma once

#include <string>
#include <vector>

#include "enemies/EnemyControllerBase.h"

namespace plonk {

class PinkSlimeEnemyController : public EnemyControllerBase {
public:
    static constexpr const char* GREEN_SLIME_ENEMY_ID = "SlimeEnemyGreen";

    std::vector<std::string> sludgePrefabs;
    /// Units per second; switches between the normal and the berserk speed.
    float speed = 150.0f;
    float changeDirectionInterval = 2.0f;
    /// Seconds between trail drops while calm, before variation.
    float sludgesSpawnInterval = 1.0f;
    float sludgesSpawnTimeVariation = 0.5f;
    float sludgesStayDuration = 2.0f;
    float sludgesStayDurationVariationRange = 1.0f;
    float currentSludgesSpawnTime = 0.0f;
    float sludgesSpawnInternalCounter = 0.0f;
    float speedX = 0.0f;
    float speedY = 0.0f;
    float moveTimeCounter = 0.0f;
    bool hadInitialDirection = false;
    bool isJumping = false;
    engine::Vec2 jumpPosition;
    engine::Vec2 initialJumpPosition;
    float jumpSpeed = 0.0f;
    /// Units per second while calm.
    float normalStateSpeed = 150.0f;
    /// Seconds between trail drops while berserk, before variation.
    float berserkSludgesSpawnInterval = 0.7f;
    float berserkSludgesSpawnTimeVariation = 0.4f;
    bool enableDiagonalMovementOnBerserk = false;
    /// Seconds a rage lasts after the last green slime caught.
    float berserkStateDuration = 2.0f;
    /// Units per second while berserk.
    float berserkStateSpeed = 400.0f;
    bool isBerserkState = false;
    float berserkStateCounter = 0.0f;

    ~PinkSlimeEnemyController() override;

    void init() override;
    void move() override;
    void populateFromJSON(const nlohmann::json& json) override;
    void handleDeath() override;
    void respawn() override;
    void onDestroy() override;

    void setDirection4(int direction);
    /// A new heading: four-way, or eight-way while berserk with diagonals enabled.
    void randomiseSpeed();
    void onSlimeKilled(const std::string& killedEnemyId);
    void disableBerserkState();
    void setInitialJumpPosition(engine::Vec2 pos, float js);
    void spawnSludge();

private:
    void listenForKills();
    void stopListeningForKills();
    float nextSpawnTime() const;
    void playLooping(const std::string& state);

    engine::EventHandle killedHandle_ = 0;
};

} // namespace plonk
