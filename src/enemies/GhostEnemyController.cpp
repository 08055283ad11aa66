#include "enemies/GhostEnemyController.h"

#include <cmath>

namespace plonk {

void GhostEnemyController::init() {
    AxisWalkerController::init();
    takeStartHeading();
}

void GhostEnemyController::move() {
    float dt = enemyDeltaTime();
    counter += dt;
    advanceTurnTimer(dt);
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
