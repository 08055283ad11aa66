#include "enemies/FireballController.h"

#include <algorithm>

#include "data/FieldColourBuffers.h"
#include "playfield/MaskImage.h"

namespace plonk {

void FireballController::move() {
    engine::Vec2 p = getRectPosition() + speed * enemyDeltaTime();
    // A step across the field's edge ends on it: the cell test rounds a point a fraction of a
    // texel outside into the last cell, which would leave the fireball burning outside.
    const engine::Vec2 inside{std::clamp(p.x, 0.0f, static_cast<float>(GAME_AREA_WIDTH)),
                              std::clamp(p.y, 0.0f, static_cast<float>(GAME_AREA_HEIGHT))};
    bool leftField = inside.x != p.x || inside.y != p.y;
    p = inside;
    setRectPosition(p);
    bool free = !leftField && fieldMask() && fieldMask()->isGamePointInsideUnfilledArea(p);
    if (checkCollisionWithBlockObstacles(CollisionCheckType::Centre, p) || !free) {
        handleDeath();
        return;
    }
    zSort(0.0f);
}

} // namespace plonk
