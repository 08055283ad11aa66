/*
 * Drives the queen through a cycle of laying, running and resting, and drives the egg that turns
 * into a spider. layEggAndMove() starts an animation whose completion spawns the egg and calls
 * startRunning(); move() then carries the run to its end, counts the rest and calls
 * layEggAndMove() again. The flags isMoving, shouldCount and isPlayingDamageAnim decide which part
 * of move() works in a frame, and onHit() uses the last two to suspend it. Eggs and spiders report
 * back through the killed cue, which lowers the count that limits laying.
 */
#include "enemies/SpiderQueenEnemyController.h"

#include "data/JsonRead.h"
#include "engine/Animator.h"
#include "engine/Trace.h"
#include "playfield/GameAreaManager.h"
#include "playfield/MaskImage.h"

namespace plonk {

void SpiderQueenEnemyController::populateFromJSON(const nlohmann::json& json) {
    CuedBossController::populateFromJSON(json);
    if (auto v = jsonMemberFloat(json, "speed")) speed = *v;
    // The cap is read as a float like the other settings, then made a whole number.
    if (auto v = jsonMemberFloat(json, "spidersAmountCap")) spidersAmountCap = truncateToInt(*v);
    if (auto v = jsonMemberFloat(json, "moveInterval")) moveInterval = *v;
}

void SpiderQueenEnemyController::init() {
    CuedBossController::init();
    cues_.attach(animator_);
    isMoving = false;
    internalTimer = 0.0f;
    cues_.playLoop("Idle");
    cues_.linkEnemyKilled([this](const std::string& id) { onSpiderKilled(id); });
    cues_.linkHit([this](float damage, float hpLeft) { onHit(damage, hpLeft); });
    cues_.linkDefeated([this] { onDefeated(); });
    jumpTargetPosition = rectPosition_;
    layEggAndMove();
    shouldCount = true;
    zSort(DEPTH_OFFSET);
}

void SpiderQueenEnemyController::layEggAndMove() {
    // At the cap she skips the egg and only changes place. The count rises when the animation
    // completes, not when it starts.
    if (activeSpidersAmount >= spidersAmountCap) {
        startRunning();
        return;
    }
    engine::Trace::emit("boss_phase", {{"boss", enemyID}, {"phase", "lay_egg"}, {"active", activeSpidersAmount}});
    // A hurt animation that replaces "LayEgg" completes in its place: the egg then comes at the
    // end of the hurt animation.
    cues_.playOnce("LayEgg", [this] {
        if (GameAreaManager* area = field()) area->spawnEnemy(eggPrefab, rectPosition_);
        ++activeSpidersAmount;
        startRunning();
    });
}

void SpiderQueenEnemyController::startRunning() {
    initialJumpPosition = rectPosition_;
    // (0, 0) when no free point turns up: she then runs to the lower-left corner.
    jumpTargetPosition = fieldMask() ? fieldMask()->getRandomPositionOnUnfilledArea(rectPosition_, MIN_RUN_DISTANCE, gameAreaMovementPadding)
                                        : engine::Vec2{0.0f, 0.0f};
    cues_.playLoop("Move");
    isMoving = true;
    engine::Trace::emit("boss_phase", {{"boss", enemyID}, {"phase", "run"}, {"x", jumpTargetPosition.x}, {"y", jumpTargetPosition.y}});
}

void SpiderQueenEnemyController::move() {
    float dt = enemyDeltaTime();
    // A hit during a run leaves isMoving set, so neither branch works until "Hurt" ends; the run
    // then goes on to the same target.
    if (isMoving && !isPlayingDamageAnim) {
        engine::Vec2 p = rectPosition_;
        engine::Vec2 d{jumpTargetPosition.x - p.x, jumpTargetPosition.y - p.y};
        float len = engine::Vec2::distance(p, jumpTargetPosition);
        // Limiting the step to the distance left prevents overshoot. At speed 400 and dt 0.05 the
        // step is 20 units; from 25 units away that leaves 5, which counts as arrived.
        float step = std::min(speed * dt, len);
        // A target equal to her position would divide by zero here; the check below then ends the
        // run in the same frame.
        if (len > 0.0f) setRectPosition({p.x + d.x / len * step, p.y + d.y / len * step});
        if (engine::Vec2::distance(rectPosition_, jumpTargetPosition) < ARRIVAL_DISTANCE) {
            isMoving = false;
            cues_.playLoop("Idle");
        }
    } else if (!isMoving && shouldCount) {
        // Also runs while "LayEgg" plays.
        internalTimer += dt;
        // The timer keeps its value during a run. If "LayEgg" took 1 second, a moveInterval of 3
        // leaves 2 seconds of rest after arrival.
        if (internalTimer >= moveInterval) {
            layEggAndMove();
            internalTimer = 0.0f;
        }
    }
    zSort(DEPTH_OFFSET);
}

void SpiderQueenEnemyController::onSpiderKilled(const std::string& killedEnemyId) {
    // An egg and the spider hatched from it share one count: up when laid, down when either is
    // caught. The egg id needs its own test because the default prefix "SpiderEnemy" is not part
    // of "SpiderEggObstacle".
    if (killedEnemyId.find(spiderEnemyIdPrefix) != std::string::npos || killedEnemyId == spiderEggId) --activeSpidersAmount;
}

void SpiderQueenEnemyController::onHit(float damage, float /*hpLeft*/) {
    shouldCount = false;
    isPlayingDamageAnim = true;
    cues_.playOnce("Hurt", [this] {
        shouldCount = true;
        isPlayingDamageAnim = false;
        // The loop is chosen when "Hurt" ends, by the value isMoving has then.
        cues_.playLoop(isMoving ? "Move" : "Idle");
    });
    spawnHPLostEffect(damage);
}

void SpiderQueenEnemyController::handleDeath() {
    // With shouldCount off, the rest branch of move() starts no further egg.
    shouldCount = false;
    cues_.releaseOnDeath();
    CuedBossController::handleDeath();
}

void SpiderEggController::populateFromJSON(const nlohmann::json& json) {
    EnemyControllerBase::populateFromJSON(json);
    if (auto v = jsonMemberFloat(json, "waitInterval")) waitInterval = *v;
}

void SpiderEggController::init() {
    EnemyControllerBase::init();
    internalTimer = 0.0f;
    // An egg lacking an animator, a player or an "Idle" animation skips the loop and still
    // hatches.
    if (animator_ && animator_->player() && animator_->player()->hasAnimation("Idle")) animator_->player()->setAnimation(0, "Idle", true);
}

void SpiderEggController::move() {
    zSort(0.0f);
    internalTimer += enemyDeltaTime();
    if (internalTimer <= waitInterval) return;
    GameAreaManager* field = playField;
    if (field) {
        field->spawnEnemy(spiderEnemyPrefab, rectPosition_);
        // The egg's own members are still used below, so removeEnemy() must leave this object
        // alive.
        field->removeEnemy(this);
    }
    // Hatching is no catch: no event (the queen's count falls when the spider is caught), and
    // the player earns nothing for it.
    scoreValue = 0;
    deathAnimationName = "Hatch";
    handleDeath();
}

} // namespace plonk
