#include "enemies/GhostEnemyController.h"

#include <cmath>

#include "data/JsonRead.h"
#include "enemies/EnemyMotion.h"
#include "engine/Random.h"

namespace plonk {

void GhostEnemyController::setDirection(int direction) {
    engine::Vec2 v = motion::fourWayVelocity(direction, speed);
    speedX = v.x;
    speedY = v.y;
}

void GhostEnemyController::populateFromJSON(const nlohmann::json& json) {
    EnemyControllerBase::populateFromJSON(json);
    if (!json.is_object()) return;
    if (auto v = jsonMemberFloat(json, "speed")) speed = *v;
    if (auto v = jsonMemberFloat(json, "changeDirectionInterval")) changeDirectionInterval = *v;
    if (auto v = jsonMemberFloat(json, "initialDirection")) {
        setDirection(truncateToInt(*v));
        hadInitialDirection = true;
    }
}

void GhostEnemyController::init() {
    EnemyControllerBase::init();
    if (!hadInitialDirection) setDirection(engine::Random::shared().range(0, 4));
}

void GhostEnemyController::move() {
    float dt = enemyDeltaTime();
    counter += dt;
    moveTimeCounter += dt;
    if (moveTimeCounter > changeDirectionInterval) {
        setDirection(engine::Random::shared().range(0, 4));
        moveTimeCounter = 0.0f;
    }
    engine::Vec2 p = getRectPosition();
    float x = p.x;
    float y = p.y;
    if (speedX != 0.0f) {
        x += dt * speedX;
        CollisionCheckType side = speedX < 0 ? CollisionCheckType::Left : CollisionCheckType::Right;
        if (!checkGameAreaNoCollision(side, {x, y})) {
            float old = speedX;
            speedX = -speedX;
            moveTimeCounter = 0.0f;
            x -= 2.0f * dt * old;
        }
    }
    if (speedY != 0.0f) {
        y += dt * speedY;
        CollisionCheckType side = speedY < 0 ? CollisionCheckType::Bottom : CollisionCheckType::Top;
        if (!checkGameAreaNoCollision(side, {x, y})) {
            float old = speedY;
            speedY = -speedY;
            moveTimeCounter = 0.0f;
            y -= 2.0f * dt * old;
        }
    }
    // The wobble is added to the stored position, so it drifts rather than swinging about a line.
    float w = oscillationRange * std::sin(counter * oscillationSpeed);
    if (speedX != 0.0f) y += w;
    else x += w;
    setRectPosition({x, y});
    zSort(0.0f);
}

} // namespace plonk
