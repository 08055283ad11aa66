#include "enemies/FlyEnemyController.h"

#include <cmath>
#include <numbers>

#include "data/JsonRead.h"
#include "engine/Random.h"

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

void FlyEnemyController::randomiseSpeed() {
    constexpr float DEG = std::numbers::pi_v<float> / 180.0f;
    angle += random().range(-tickAngleRange, tickAngleRange) * DEG;
    speedX = speed * std::cos(angle);
    speedY = speed * std::sin(angle);
}

void FlyEnemyController::setSpeed(float sp) {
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
    blocked = !checkUnfilledAreaNoCollision(speedY < 0 ? CollisionCheckType::Bottom : CollisionCheckType::Top, {x, y}) || blocked;
    if (blocked) {
        // Turn right round and step back out of the wall on both axes.
        x -= 2.0f * dt * speedX;
        y -= 2.0f * dt * speedY;
        speedX = -speedX;
        speedY = -speedY;
        angle -= std::numbers::pi_v<float>;
    }
    setRectPosition({x, y});
    zSort(0.0f);
}

} // namespace plonk
