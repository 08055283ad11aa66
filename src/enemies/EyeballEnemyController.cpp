/*
 * Moves an eyeball at a fixed speed and keeps its velocity, heading and roll animation in step.
 * The heading is stored as an angle and turned into speedX and speedY by applyHeading(); from then
 * on move() changes only the velocity, so after a bounce the angle still holds the launch heading.
 */
#include "enemies/EyeballEnemyController.h"

#include <cmath>
#include <numbers>

#include "data/JsonRead.h"
#include "enemies/EnemyEffects.h"
#include "engine/Animator.h"

namespace plonk {

void EyeballEnemyController::populateFromJSON(const nlohmann::json& json) {
    EnemyControllerBase::populateFromJSON(json);
    if (!json.is_object()) return;
    // Read first, so that the keys below can refine it: speed 8 with maxSpeed 12 leaves the other
    // three at 8 and the maximum at 12.
    if (auto v = jsonMemberFloat(json, "speed")) initialSpeed = currentSpeed = maxSpeed = minSpeed = *v;
    if (auto v = jsonMemberFloat(json, "maxSpeed")) maxSpeed = *v;
    if (auto v = jsonMemberFloat(json, "minSpeed")) minSpeed = *v;
    if (auto v = jsonMemberFloat(json, "acceleration")) acceleration = *v;
    if (auto v = jsonMemberFloat(json, "speedLossPerCollision")) speedLossPerCollision = *v;
    if (auto v = jsonMemberFloat(json, "angle")) angle = *v;
    if (auto v = jsonMemberFloat(json, "lifetime")) lifetime = *v;
}

// Must run after any change of angle or currentSpeed. Speed 10 at 45 degrees gives about 7.07 on
// each axis.
void EyeballEnemyController::applyHeading() {
    float a = angle * std::numbers::pi_v<float> / 180.0f;
    speedX = currentSpeed * std::cos(a);
    speedY = currentSpeed * std::sin(a);
}

void EyeballEnemyController::init() {
    EnemyControllerBase::init();
    internalTimer = 0.0f;
    applyHeading();
    updateAnimation();
}

void EyeballEnemyController::setSpeed(float eyeSpeed, float eyeAngle) {
    initialSpeed = currentSpeed = maxSpeed = minSpeed = eyeSpeed;
    angle = eyeAngle;
    applyHeading();
    updateAnimation();
}

std::string EyeballEnemyController::rollStateFor(float vx, float vy) {
    int sx = (vx > 0) - (vx < 0);
    int sy = (vy > 0) - (vy < 0);
    // Indexed by (sx + 1) * 3 + (sy + 1).
    static const char* const names[9] = {"Roll_SW", "Roll_W", "Roll_NW", "Roll_S", "", "Roll_N", "Roll_SE", "Roll_E", "Roll_NE"};
    // A velocity of (3, -2) has the signs 1 and -1, so the index is 2 * 3 + 0 = 6, "Roll_SE".
    return names[(sx + 1) * 3 + (sy + 1)];
}

void EyeballEnemyController::updateAnimation() {
    if (!shouldLookAtMovementDirection || !animator_ || !animator_->player()) return;
    animator_->player()->setAnimationName(rollStateFor(speedX, speedY));
}

void EyeballEnemyController::playWallHit() {
    spawnTimedEffect(*this, wallHitEffectPrefab, WALL_HIT_EFFECT_SECONDS);
    playSound(BOUNCE_SFX_ID);
    updateAnimation();
}

void EyeballEnemyController::move() {
    float dt = enemyDeltaTime();
    engine::Vec2 v{speedX, speedY};
    axisBounce(dt, v);
    // One wall hit per reversed axis: a corner plays two.
    if ((v.x > 0) != (speedX > 0) && speedX != 0.0f) {
        // Stored before the hit is played, because playWallHit() picks the roll state from speedX
        // and speedY.
        speedX = v.x;
        playWallHit();
    }
    if ((v.y > 0) != (speedY > 0) && speedY != 0.0f) {
        speedY = v.y;
        playWallHit();
    }
    speedX = v.x;
    speedY = v.y;
    zSort(0.0f);
    if (shouldDieAfterTime) {
        internalTimer += dt;
        if (internalTimer >= lifetime) handleDeath();
    }
}

} // namespace plonk
