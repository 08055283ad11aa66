/*
 * Flies a boss on a randomly turning heading and releases smaller enemies on a timer, up to a cap.
 * When it hatches from an earlier form, playBirthAnimation() holds it still until the clip ends,
 * then starts the level's second phase and lets it move. spawnFly() and onEnemyKilled() keep the
 * count of living flies between them. Defeat completes the level directly.
 */
#include "enemies/MothEnemyController.h"


#include "data/JsonRead.h"
#include "enemies/BossMinions.h"
#include "enemies/EnemyMotion.h"
#include "engine/Random.h"
#include "playfield/LevelFlow.h"
#include "playfield/GameAreaManager.h"

namespace plonk {

using engine::Vec2;

void MothEnemyController::populateFromJSON(const nlohmann::json& json) {
    BossEnemyController::populateFromJSON(json);
    if (auto v = jsonMemberFloat(json, "speed")) {
        speed = *v;
        // Only a starting value: the first randomiseSpeed() replaces both components from the
        // heading.
        speedX = speed;
    }
    if (auto v = jsonMemberFloat(json, "fliesAmountCap")) fliesAmountCap = truncateToInt(*v);
    if (auto v = jsonMemberFloat(json, "fliesSpawnInterval")) fliesSpawnInterval = *v;
    if (auto v = jsonMemberFloat(json, "fliesSpeed")) fliesSpeed = *v;
    if (auto v = jsonMemberFloat(json, "fliesSpeedVariationRange")) fliesSpeedVariationRange = *v;
    if (auto v = jsonMemberFloat(json, "fliesScale")) fliesScale = *v;
}

void MothEnemyController::init() {
    BossEnemyController::init();
    registerBossHandlers(true);
    fliesSpawnTimer = 0.0f;
}

void MothEnemyController::playBirthAnimation() {
    // Movement stops before the clip starts, and the callback gives it back last, once the second
    // phase has begun and a velocity is set.
    stopMovement();
    playOnce("Birth", [this] {
        playLoop("Idle");
        if (LevelFlow* level = levelFlow()) level->startBossSecondPhase();
        randomiseSpeed();
        resumeMovement();
    });
}

void MothEnemyController::randomiseSpeed() { motion::driftTurn(angle, tickAngleRange, speed, random(), speedX, speedY); }

void MothEnemyController::move() {
    float dt = enemyDeltaTime();
    randomiseSpeed();
    Vec2 p = rectPosition_ + Vec2{speedX, speedY} * dt;
    // The test is on where the moth is, not where it goes: it may drift a step into the margin.
    if (!isInsideAreaWithPadding()) p = motion::driftTurnRound(p, dt, speedX, speedY, angle);
    setRectPosition(p);
    zSort(0.0f);
    fliesSpawnTimer += dt;
    if (fliesSpawnTimer > fliesSpawnInterval) {
        // Restarted even at the cap, so after a fly is caught the next may come at any time up to
        // a full interval.
        fliesSpawnTimer = 0.0f;
        spawnFly();
    }
}

void MothEnemyController::spawnFly() {
    // The count rises only after a fly has really been spawned, so a failed spawn does not use up
    // a place.
    if (fliesAmount >= fliesAmountCap) return;
    GameAreaManager* f = field();
    EnemyControllerBase* fly = f ? f->spawnEnemy(flyEnemyPrefab, rectPosition_) : nullptr;
    if (!fly) return;
    fly->setScale(fliesScale);
    // The range is the full width, so half goes each way: 250 with a range of 100 gives speeds
    // from 200 to 300.
    float half = fliesSpeedVariationRange / 2.0f;
    BossMinionHooks::flySpeed(*fly, fliesSpeed + random().range(-half, half));
    ++fliesAmount;
}

void MothEnemyController::onEnemyKilled(const std::string& killedEnemyId) {
    // flyEnemyId is separate from flyEnemyPrefab; if the template is changed the id must match
    // what its flies report, or the count never falls and the releases stop at the cap.
    if (killedEnemyId == flyEnemyId) --fliesAmount;
}

void MothEnemyController::onHit(float damage, float hpLeft) {
    playOnce("Hurt", [this] { playLoop("Idle"); });
    BossEnemyController::onHit(damage, hpLeft);
}

void MothEnemyController::onDefeated() {
    unregisterBossHandlers();
    if (LevelFlow* level = levelFlow()) level->bossTriggerLevelComplete();
}

void MothEnemyController::handleDeath() {
    // Covers a death that does not come through onDefeated(), which releases the same handlers.
    unregisterBossHandlers();
    BossEnemyController::handleDeath();
}

} // namespace plonk
