/*
 * Steers a small enemy by taking a new random turn of its heading each frame, testing the step one
 * axis at a time and turning round when either test fails.
 */
#include "enemies/FlyEnemyController.h"

#include "data/JsonRead.h"
#include "enemies/EnemyMotion.h"

namespace plonk {

void FlyEnemyController::populateFromJSON(const nlohmann::json& json) {
    EnemyControllerBase::populateFromJSON(json);
    if (!json.is_object()) return;
    if (auto v = jsonMemberFloat(json, "speed")) speed = *v;
}

void FlyEnemyController::init() {
    EnemyControllerBase::init();
    randomiseSpeed();
}

void FlyEnemyController::randomiseSpeed() { motion::driftTurn(angle, tickAngleRange, speed, random(), speedX, speedY); }

void FlyEnemyController::setSpeed(float sp) {
    // speedX and speedY are derived from speed, so they are worked out again here; the heading
    // takes one more random turn with them.
    speed = sp;
    randomiseSpeed();
}

void FlyEnemyController::move() {
    randomiseSpeed();
    float dt = enemyDeltaTime();
    engine::Vec2 p = rectPosition_;
    float x = p.x + dt * speedX;
    bool blocked = !checkUnfilledAreaNoCollision(speedX < 0 ? CollisionCheckType::Left : CollisionCheckType::Right, {x, p.y});
    float y = p.y + dt * speedY;
    // The y test uses the x already stepped, and it stands left of the || so that it runs even
    // when x was blocked.
    blocked = !checkUnfilledAreaNoCollision(speedY < 0 ? CollisionCheckType::Bottom : CollisionCheckType::Top, {x, y}) || blocked;
    engine::Vec2 next{x, y};
    // Turn right round and step back out of the wall on both axes.
    if (blocked) next = motion::driftTurnRound(next, dt, speedX, speedY, angle);
    setRectPosition(next);
    zSort(0.0f);
}

} // namespace plonk
