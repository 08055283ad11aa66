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
    // Each axis in turn: step, and at a wall of the game area reverse and step back.
    auto walkAxis = [&](float& coord, float& axisSpeed, CollisionCheckType lower, CollisionCheckType upper) {
        if (axisSpeed == 0.0f) return;
        coord += dt * axisSpeed;
        if (checkGameAreaNoCollision(axisSpeed < 0 ? lower : upper, {x, y})) return;
        float old = axisSpeed;
        axisSpeed = -axisSpeed;
        moveTimeCounter = 0.0f;
        coord -= 2.0f * dt * old;
    };
    walkAxis(x, speedX, CollisionCheckType::Left, CollisionCheckType::Right);
    walkAxis(y, speedY, CollisionCheckType::Bottom, CollisionCheckType::Top);
    // The wobble is added to the stored position, so it drifts rather than swinging about a line.
    float w = oscillationRange * std::sin(counter * oscillationSpeed);
    if (speedX != 0.0f) y += w;
    else x += w;
    setRectPosition({x, y});
    zSort(0.0f);
}

} // namespace plonk
