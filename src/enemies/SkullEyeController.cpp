/*
 * Turns a speed and a heading in degrees into a velocity, then flies by it each frame while
 * axisBounce() redirects it.
 */
#include "enemies/SkullEyeController.h"

#include <cmath>
#include <numbers>

#include "data/JsonRead.h"
#include "engine/Animator.h"

namespace plonk {

void SkullEyeController::init() {
    EnemyControllerBase::init();
    // Needed because populateFromJSON() stores speed and angle without touching the velocity.
    setSpeed(speed, angle);
    if (animator_ && animator_->player() && animator_->player()->hasAnimation("Move")) animator_->player()->setAnimation(0, "Move", true);
}

void SkullEyeController::populateFromJSON(const nlohmann::json& json) {
    EnemyControllerBase::populateFromJSON(json);
    if (auto v = jsonMemberFloat(json, "speed")) speed = *v;
    if (auto v = jsonMemberFloat(json, "angle")) angle = *v;
}

void SkullEyeController::setSpeed(float newSpeed, float angleDegrees) {
    speed = newSpeed;
    angle = angleDegrees;
    float a = angleDegrees * std::numbers::pi_v<float> / 180.0f;
    // A speed of 300 at -70 degrees gives about (103, -282).
    velocity = {speed * std::cos(a), speed * std::sin(a)};
}

void SkullEyeController::move() {
    axisBounce(enemyDeltaTime(), velocity);
    zSort(0.0f);
}

} // namespace plonk
