/*
 * Passes a boss's wishes on to its minions, through the installed hook or else a plain fallback,
 * and moves the shuriken. The shuriken's speed and angle are its settings, while move uses only
 * the velocity, which setSpeed derives from them.
 */
#include "enemies/BossMinions.h"

#include <cmath>
#include <numbers>

#include "data/JsonRead.h"

namespace plonk {

void BossMinionHooks::flySpeed(EnemyControllerBase& e, float speed) {
    if (setFlySpeed) setFlySpeed(e, speed);
    else e.populateFromJSON({{"speed", speed}});
}

void BossMinionHooks::bouncerSpeed(EnemyControllerBase& e, float speed, float angle) {
    if (setBouncerSpeed) setBouncerSpeed(e, speed, angle);
    else if (auto* s = dynamic_cast<ShurikenController*>(&e)) s->setSpeed(speed, angle);
    else e.populateFromJSON({{"speed", speed}, {"angle", angle}});
}

void BossMinionHooks::bouncerLifetime(EnemyControllerBase& e, float seconds) {
    if (setBouncerLifetime) setBouncerLifetime(e, seconds);
    else if (auto* s = dynamic_cast<ShurikenController*>(&e)) s->setLifetime(seconds);
}

void BossMinionHooks::slimeThrow(EnemyControllerBase& e, engine::Vec2 target, float speed) {
    // Without a slime that can jump the minion simply lands where it was thrown.
    if (throwSlime) throwSlime(e, target, speed);
    else e.setRectPosition(target);
}

void ShurikenController::init() {
    EnemyControllerBase::init();
    internalTimer = 0.0f;
    // Turns the values read from the data into a velocity; populateFromJSON only stores them, so
    // it has to run before init to count.
    setSpeed(currentSpeed, angle);
}

void ShurikenController::setSpeed(float speed, float angleDegrees) {
    currentSpeed = speed;
    angle = angleDegrees;
    // Degrees to radians for cos and sin: speed 10 at 45 degrees gives a velocity of about (7.07,
    // 7.07).
    float a = angle * std::numbers::pi_v<float> / 180.0f;
    velocity = {currentSpeed * std::cos(a), currentSpeed * std::sin(a)};
}

void ShurikenController::populateFromJSON(const nlohmann::json& json) {
    EnemyControllerBase::populateFromJSON(json);
    if (auto v = jsonMemberFloat(json, "speed")) currentSpeed = *v;
    if (auto v = jsonMemberFloat(json, "angle")) angle = *v;
    if (auto v = jsonMemberFloat(json, "lifetime")) lifetime = *v;
}

void ShurikenController::move() {
    float dt = enemyDeltaTime();
    engine::Vec2 before = velocity;
    axisBounce(dt, velocity);
    // axisBounce gets the velocity to change, so a difference from the copy taken before means a
    // wall was met.
    if ((before.x != velocity.x || before.y != velocity.y)) playSound(BOUNCE_SFX_ID);
    zSort(0.0f);
    if (shouldDieAfterTime) {
        internalTimer += dt;
        // A lifetime of 0 ends the star on its first move, so one has to be set before it flies.
        if (internalTimer >= lifetime) handleDeath();
    }
}

} // namespace plonk
