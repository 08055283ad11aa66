/*
 * Runs a boss that alternates between timed rests and leaps. startJumping() picks a target and
 * plays the take-off clip, whose event sets isJumping; move() then flies the slime there and calls
 * onJumpCompleted(), which throws out minions and shrinks the boss. On the ground move() counts
 * toward the next leap and grows it back. currentScale holds the resting size that the flight
 * swells from, and activeSlimesAmount links the landings, which raise it, to onEnemyKilled(),
 * which lowers it.
 */
#include "enemies/RoyalSlimeEnemyController.h"

#include <algorithm>
#include <cmath>

#include "data/JsonRead.h"
#include "enemies/BossMinions.h"
#include "engine/Animator.h"
#include "playfield/LevelFlow.h"
#include "playfield/GameAreaManager.h"
#include "playfield/MaskImage.h"

namespace plonk {

using engine::Vec2;

void RoyalSlimeEnemyController::populateFromJSON(const nlohmann::json& json) {
    BossEnemyController::populateFromJSON(json);
    if (auto v = jsonMemberFloat(json, "speed")) speed = *v;
    if (auto v = jsonMemberFloat(json, "slimesAmountCap")) slimesAmountCap = truncateToInt(*v);
    if (auto v = jsonMemberFloat(json, "minionsScale")) slimesInitialScale = *v;
    if (auto v = jsonMemberFloat(json, "jumpInterval")) jumpInterval = *v;
    if (auto v = jsonMemberFloat(json, "spawnPerLanding")) spawnPerLanding = truncateToInt(*v);
    if (auto v = jsonMemberFloat(json, "scaleLossPerLanding")) scaleLossPerLanding = *v;
    if (auto v = jsonMemberFloat(json, "scaleIncreaseRatePerSecond")) scaleIncreaseRatePerSecond = *v;
    if (auto v = jsonMemberFloat(json, "minimumScale")) minScale = *v;
}

void RoyalSlimeEnemyController::init() {
    BossEnemyController::init();
    isJumping = false;
    internalTimer = 0.0f;
    playLoop("Idle");
    registerBossHandlers(true);
    jumpTargetPosition = rectPosition_;
    shouldCount = true;
    // It never grows beyond the size it starts with.
    currentScale = maxScale = getScale();
    // The first leap starts right away, without a rest on the ground before it.
    startJumping();
}

void RoyalSlimeEnemyController::startJumping() {
    initialJumpPosition = rectPosition_;
    jumpTargetPosition = fieldMask() ? fieldMask()->getRandomPositionOnUnfilledArea(rectPosition_, 0.0f, gameAreaMovementPadding)
                                        : rectPosition_;
    listeningForJump_ = true;
    engine::AnimationPlayer* player = animator_ ? animator_->player() : nullptr;
    if (player && player->hasAnimation("Jump")) playOnce("Jump");
    else onJumpEvent(); // without the clip's take-off event it leaves at once
}

void RoyalSlimeEnemyController::HandleAnimationEvent(const std::string& name, const std::string& text) {
    BossEnemyController::HandleAnimationEvent(name, text);
    // The flag lets one event start the flight; a repeat in the same clip is ignored.
    if (name == "Jump" && listeningForJump_) onJumpEvent();
}

void RoyalSlimeEnemyController::onJumpEvent() {
    listeningForJump_ = false;
    isJumping = true;
    playSound(JUMP_SFX_ID);
}

void RoyalSlimeEnemyController::move() {
    float dt = enemyDeltaTime();
    if (isJumping) {
        Vec2 to = jumpTargetPosition - rectPosition_;
        float left = to.length();
        float stepLength = speed * dt;
        // Snapping when the rest is no longer than the step prevents overshooting and also avoids
        // dividing by a zero distance. At speed 250 and 0.02 seconds the step is 5, so with 20
        // units left it covers a quarter of them.
        setRectPosition(left <= stepLength ? jumpTargetPosition : rectPosition_ + to * (stepLength / left));
        float d = Vec2::distance(rectPosition_, jumpTargetPosition);
        // Anything nearer than 10 units counts as landed, so the slime may rest slightly short of
        // the target.
        if (d < 10.0f) {
            zSort(0.0f);
            onJumpCompleted();
            return;
        }
        // Swells to 1.5 times its size at mid-flight.
        float h = Vec2::distance(initialJumpPosition, jumpTargetPosition) / 2.0f;
        // t is 1 at both ends and 0 halfway. On a leap of 400, h is 200; with 300 left t is 0.5,
        // which gives 1.25 times the resting size.
        float t = h > 0.0f ? std::clamp(std::fabs(h - d) / h, 0.0f, 1.0f) : 1.0f;
        float big = 1.5f * currentScale;
        setScale(big + (currentScale - big) * t);
        zSort(-400.0f);
        return;
    }
    if (!shouldCount) return;
    internalTimer += dt;
    if (internalTimer >= jumpInterval) {
        startJumping();
        internalTimer = 0.0f;
    }
    // At the default rate, growing from 0.8 back to 1.0 takes 4 seconds.
    currentScale = std::min(currentScale + scaleIncreaseRatePerSecond * dt, maxScale);
    setScale(currentScale);
    zSort(0.0f);
}

void RoyalSlimeEnemyController::onJumpCompleted() {
    isJumping = false;
    // Fills up to the cap and no further: with 8 slimes out, a cap of 10 and 3 per landing, n is 2
    // and the size falls by 0.2. The outer max keeps n from going negative when the count exceeds
    // the cap.
    int n = std::max(0, std::min(spawnPerLanding, slimesAmountCap - activeSlimesAmount));
    currentScale = std::max(currentScale - static_cast<float>(n) * scaleLossPerLanding, minScale);
    setScale(currentScale);
    playOnce("Land", [this] { playLoop("Idle"); });
    playSound(LAND_SFX_ID);
    GameAreaManager* f = field();
    if (!f) return;
    for (int i = 0; i < n; ++i) {
        EnemyControllerBase* slime = f->spawnEnemy(slimeEnemyPrefab, rectPosition_);
        if (!slime) break;
        slime->setScale(slimesInitialScale);
        Vec2 target = fieldMask() ? fieldMask()->getRandomPositionOnUnfilledArea() : rectPosition_;
        BossMinionHooks::slimeThrow(*slime, target, SLIME_THROW_SPEED);
        // Only slimes really thrown count toward the cap.
        ++activeSlimesAmount;
    }
}

void RoyalSlimeEnemyController::onEnemyKilled(const std::string& killedEnemyId) {
    if (killedEnemyId != slimeEnemyId) return;
    // Frees a place under the cap for the next landing.
    --activeSlimesAmount;
    ++slimelossCount;
}

void RoyalSlimeEnemyController::onHit(float damage, float hpLeft) {
    // A hit in the air leaves the leap and its clip alone. On the ground it pauses both the jump
    // timer and the growth until the hurt clip ends.
    if (!isJumping) {
        shouldCount = false;
        playOnce("Hurt", [this] {
            shouldCount = true;
            playLoop("Idle");
        });
    }
    BossEnemyController::onHit(damage, hpLeft);
}

void RoyalSlimeEnemyController::onDefeated() {
    unregisterBossHandlers();
    if (LevelFlow* level = levelFlow()) level->bossTriggerLevelComplete();
}

void RoyalSlimeEnemyController::handleDeath() {
    shouldCount = false;
    unregisterBossHandlers();
    BossEnemyController::handleDeath();
}

} // namespace plonk
