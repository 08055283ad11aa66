/*
 * Fills the BossMinionHooks slots with functions that find the minion's real class by dynamic_cast
 * and call its own setter. A minion of another class gets its values through JSON, is moved
 * directly, or is left alone.
 */
#include "enemies/BossMinionWiring.h"

#include "enemies/BossMinions.h"
#include "enemies/EyeballEnemyController.h"
#include "enemies/FlyEnemyController.h"
#include "enemies/SlimeEnemyController.h"

namespace plonk {

void wireBossMinions() {
    BossMinionHooks::setFlySpeed = [](EnemyControllerBase& e, float speed) {
        if (auto* fly = dynamic_cast<FlyEnemyController*>(&e)) fly->setSpeed(speed);
        else e.populateFromJSON({{"speed", speed}});
    };
    // Eyeballs and shurikens take speed and heading together, since setSpeed needs both.
    BossMinionHooks::setBouncerSpeed = [](EnemyControllerBase& e, float speed, float angle) {
        if (auto* eye = dynamic_cast<EyeballEnemyController*>(&e)) eye->setSpeed(speed, angle);
        else if (auto* star = dynamic_cast<ShurikenController*>(&e)) star->setSpeed(speed, angle);
        else e.populateFromJSON({{"speed", speed}, {"angle", angle}});
    };
    // There is no fallback here: other kinds of minion keep the lifetime they have.
    BossMinionHooks::setBouncerLifetime = [](EnemyControllerBase& e, float seconds) {
        if (auto* eye = dynamic_cast<EyeballEnemyController*>(&e)) eye->setLifetime(seconds);
        else if (auto* star = dynamic_cast<ShurikenController*>(&e)) star->setLifetime(seconds);
    };
    BossMinionHooks::throwSlime = [](EnemyControllerBase& e, engine::Vec2 target, float speed) {
        // A slime gets a target to jump to; anything else is put on the target at once and the
        // speed is unused.
        if (auto* slime = dynamic_cast<SlimeEnemyController*>(&e)) slime->setInitialJumpPosition(target, speed);
        else e.setRectPosition(target);
    };
}

} // namespace plonk
