#include "enemies/FireballController.h"

#include "playfield/MaskImage.h"

namespace plonk {

void FireballController::move() {
    engine::Vec2 p = getRectPosition() + speed * enemyDeltaTime();
    setRectPosition(p);
    bool free = MaskImage::ins && MaskImage::ins->isGamePointInsideUnfilledArea(p);
    if (checkCollisionWithBlockObstacles(CollisionCheckType::Centre, p) || !free) {
        handleDeath();
        return;
    }
    zSort(0.0f);
}

} // namespace plonk
