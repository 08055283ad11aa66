#include "enemies/AxisWalkerController.h"

#include "data/JsonRead.h"
#include "enemies/EnemyMotion.h"
#include "engine/Random.h"

namespace plonk {

void AxisWalkerController::setDirection(int direction) {
    engine::Vec2 v = motion::fourWayVelocity(direction, speed);
    speedX = v.x;
    speedY = v.y;
}

void AxisWalkerController::randomiseSpeed() { setDirection(random().range(0, 4)); }

void AxisWalkerController::populateFromJSON(const nlohmann::json& json) {
    EnemyControllerBase::populateFromJSON(json);
    if (!json.is_object()) return;
    if (auto v = jsonMemberFloat(json, "speed")) speed = *v;
    if (auto v = jsonMemberFloat(json, "changeDirectionInterval")) changeDirectionInterval = *v;
    // The velocity is fixed now, from the speed known so far: a placement that only changes the
    // speed of a record with a start direction takes effect at the first turn.
    if (auto v = jsonMemberFloat(json, "initialDirection")) {
        setDirection(truncateToInt(*v));
        hadInitialDirection = true;
    }
}

void AxisWalkerController::takeStartHeading() {
    if (!hadInitialDirection) randomiseSpeed();
}

void AxisWalkerController::advanceTurnTimer(float dt) {
    moveTimeCounter += dt;
    if (moveTimeCounter > changeDirectionInterval) {
        randomiseSpeed();
        moveTimeCounter = 0.0f;
    }
}

} // namespace plonk
