// The maggot, first form of a two-form boss: it crawls on the four axes inside its padded area,
// turning a quarter every few seconds, drops poo from its tail up to a cap, and when defeated its
// body falls apart one piece per second, tail first, before the moth hatches from the head.
#pragma once

#include <string>
#include <vector>

#include "playfield/EnemyControllerBase.h"
#include "engine/Routine.h"

namespace plonk {

/// One body piece of the maggot. It is not in the roster: the head tests it against the line and
/// drags it along; its states always end in its orientation ("MoveS", "HurtS", "DieS").
class MaggotBodyEnemyController : public EnemyControllerBase {
public:
    std::string orientation = "S";
    float internalTimer = 0.0f;
    bool isPlayingHurtAnimation = false;
    /// Longest gap to the piece in front, game-area units.
    float followDistance = 50.0f;
    /// Seconds of catch-up when the gap is exceeded.
    float followLag = 0.05f;

    void init() override;
    void handleDeath() override;
    void playHurtAnimation();
    /// Trails `target` (the piece in front) by followDistance.
    void follow(engine::Vec2 target, float dt);

private:
    engine::EventHandle hurtHandle_ = 0;
};

class MaggotEnemyController : public BossEnemyController {
public:
    static constexpr const char* POO_ENEMY_ID = "PooObstacle";
    static constexpr const char* POO_SFX_ID = "MaggotDropPoo";

    std::string mothPrefab;
    std::string pooPrefab = POO_ENEMY_ID;
    /// Kept for the template; the kill sequence does not use it.
    std::string bodyPieceExplosionEffect;
    /// Game-area units per second.
    float speed = 100.0f;
    /// Seconds between quarter turns.
    float changeDirectionInterval = 2.0f;
    float speedX = 0.0f;
    float speedY = 0.0f;
    float moveTimeCounter = 0.0f;
    /// Name of the template's child holding the body pieces.
    std::string bodyContainer = "body";
    std::vector<MaggotBodyEnemyController*> bodyPieces;
    bool isPlayingDamageAnimation = false;
    std::string orientation = "E";
    int pooAmountCap = 6;
    int poosAmount = 0;
    /// Seconds between drops.
    float pooSpawnInterval = 4.0f;
    float pooSpawnTimer = 0.0f;

    void init() override;
    void move() override;
    void populateFromJSON(const nlohmann::json& json) override;
    bool checkCollisionPlayer(const std::vector<engine::Vec2>& mGridEdges) override;
    void handleDeath() override;
    void onHit(float damage, float hpLeft) override;
    void onDefeated() override;
    void onEnemyKilled(const std::string& killedEnemyId) override;
    void updateAnimation();
    void spawnPoo();

private:
    engine::Routine killSequence();
    void finishDeath();
    engine::EventHandle headCompletion_ = 0;
};

} // namespace plonk
